// Window code changes the row a user stands on only through
// ChangeCurrentRow (the guard asked, the value into the edit, the save left
// to the save path). A direct edit(), insert(), append(), post() or
// cancel() on a dataset, or a PostNow past the save path, is found here; the places where a direct call is right are listed with the
// number of calls they make and why.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Reads the program's sources as text and counts, by regular expression, the places that write a
// dataset row directly; no window or database is involved. directCalls walks the source folders
// and maps each file, by its path under the source root, to its number of matches. The test then
// takes the listed files out of that map one by one and compares counts, so whatever is left in
// the map belongs to files the list does not name. Both kinds of difference are gathered and
// reported together at the end.
struct Allowed {
    // Relative to the source root with forward slashes, since it must equal the key directCalls
    // makes with relativeFilePath; a moved or renamed file needs its row changed too.
    const char *file;
    // The exact number of matches, not an upper limit. A declaration or definition of PostNow
    // counts as well as a call, which is why RecordSave.h has 1.
    int calls;
    // Not checked, only printed beside the counts when they differ.
    const char *reason;
};

// One row per file: the test removes a file's count when it meets its row, so a second row for the
// same file would compare against 0 and fail.
const Allowed kAllowed[] = {
    {"core/templates/RecordRoutines.cpp", 4, "the routines' own insert, edit, save and cancel (after the question): the save path itself"},
    {"core/templates/RecordSave.cpp", 5, "PostNow and PostInTransaction, the save steps the save paths use"},
    {"core/templates/RecordSave.h", 1, "PostNow's declaration"},
    {"core/templates/TypedRows.cpp", 4, "the one way of changing the current row, and a memory table's save"},
    {"core/templates/SharedRowWrite.cpp", 3, "the one write of a shared row the program itself changes, read again by key"},
    {"core/templates/DetailList.cpp", 3, "a picked detail row stored at once, dropped when refused (nothing typed)"},
    {"core/templates/SingleRowEditor.cpp", 2, "the edit dropped after the close question"},
    {"core/controls/TFormSelectData.cpp", 1, "a pick whose save was refused leaves the row as before the pick"},
    {"core/diary/TFormNaptar.cpp", 1, "the edit the pick button started, dropped when nothing was picked"},
    {"core/options/TFormOptions.cpp", 2, "the shared owner row's switch, written again by key; its edit dropped on close"},
    {"core/owner/TFormTulajdonos.cpp", 1, "the first owner row, made when the window finds none"},
    {"core/mainwindow/FomenuCommands.cpp", 4, "the patients' partner and site the program makes"},
    {"core/mainwindow/FomenuLifecycle.cpp", 2, "the first owner row, written by the program"},
    {"core/login/TFormConnect.cpp", 4, "the login's own writes of the user row"},
    {"core/login/DefaultAdmin.cpp", 5, "the default administrator the first start makes"},
    {"core/SchemaScripts.cpp", 5, "the schema version and the owner row of an upgrade"},
    {"employers/bio/TFormBioKockazat.cpp", 1, "the new assessment dropped when no template was picked (nothing typed)"},
    {"employers/contract/TFormEgyeb_Szerzodes.cpp", 2, "the contract the window makes for a partner without one; Esc's "
                                                      "drop of an edit without typed values, after the editing box"},
    {"employers/survey/SurveyCopy.cpp", 2, "the rows of a survey copied from another"},
    {"employers/survey/SurveyItems.cpp", 5, "the items a survey builds from its picks, saved as they are made"},
    {"employers/survey/TFormKockazat_Zenka.cpp", 5,
     "a survey copied from another, made and saved at once or dropped; the item lists read again for another survey"},
    {"employers/partners/HeadOffice.cpp", 3, "the head office, written inside the partner's save"},
    {"employers/partners/PartnerImporting.cpp", 5, "the partners of an imported workbook"},
    {"employers/partners/PartnerReports.cpp", 2, "the memory table of a printout"},
    {"employers/partners/PartnerRules.cpp", 2,
     "a site or contact dropped after the question; the lists read again for another partner once its typed row was saved"},
    {"employees/EmployeeRecordWindow.cpp", 1, "a browsed row's value stored at once (nothing typed in it)"},
    {"employees/baseline/TFormDolgozo_Alapstatusz.cpp", 1, "a stored examination's BMI, a bookkeeping write"},
    {"employees/labs/LabResultPage.cpp", 4, "a catalogue test stored at once as a line, dropped when refused; the line deleted"},
    {"employees/referrals/TFormBeutalok.cpp", 1, "the referral dropped after its own close question"},
    {"employees/register/EmployeeJobsPage.cpp", 2, "a picked job stored at once, dropped when refused; the jobs' cancel"},
    {"employees/register/TFormDolgozok.cpp", 1, "a stored employee's document kind, filled in by the program"},
    {"employees/registerprints/CollectExaminations.cpp", 2, "the memory table of a printout"},
    {"employees/register/EmployeeTransfer.cpp", 9, "employees moved or copied to another site by the transfer"},
    {"employees/register/EmployeeWorkbook.cpp", 3, "the buffer of an imported workbook"},
    {"journals/imports/TFormAdminImport.cpp", 8, "the memory tables of an import"},
    {"journals/imports/TFormAdminImport_Visual.cpp", 4, "the rows of an import"},
    {"journals/migration/CopyRun.cpp", 6, "the rows a data migration copies"},
    {"journals/statistics/TFormNaplo_Statisztika.cpp", 1, "the statistics row the collection started, dropped when it failed"},
};

// Direct calls per source file of the program (the platform layer and the
// tests are not window code).
QMap<QString, int> directCalls()
{
    // The dataset names match only after a dot or arrow and with empty parentheses, so a
    // container's list.insert(x) is not counted. PostNow matches with arguments and without an
    // object before it.
    static const QRegularExpression call(QStringLiteral(R"((\.|->)(edit|insert|post|append|cancel)\(\)|\bPostNow\()"));
    const QDir root(QStringLiteral(ZENKA_SOURCE_DIR));
    QMap<QString, int> found;
    // Only these folders are searched, with their subfolders; code in a new top-level folder goes
    // uncounted until it is named here.
    for (const char *folder : {"app", "core", "employers", "employees", "journals", "shared", "restore", "backup_system"}) {
        QDirIterator it(root.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // A skipped file gets no entry, so if it is listed its row compares against 0 and
            // fails.
            if (!f.open(QIODevice::ReadOnly))
                continue;
            int n = 0;
            for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
                // Keeps what stands before the first // so that a comment mentioning post() adds
                // nothing. Block comments are not cut, and a call spelled out in one counts.
                const QString code = line.section(QStringLiteral("//"), 0, 0);
                // Counts matches, not lines: "q.edit(); q.post();" on one line adds 2.
                n += int(code.count(call));
            }
            // Files without a match stay out of the map, because the test reports each entry left
            // over as a fault.
            if (n)
                found[root.relativeFilePath(f.fileName())] = n;
        }
    }
    return found;
}

} // namespace

TEST(DirectRowEditsTest, WindowCodeChangesRowsOnlyThroughTheGuardedWay)
{
    QMap<QString, int> found = directCalls();
    // Stops here on an empty map, as otherwise each row of the list would be reported with 0 calls
    // and hide the real cause, a wrong source path.
    ASSERT_FALSE(found.isEmpty()) << "the sources were not found under " << ZENKA_SOURCE_DIR;
    QStringList faults;
    for (const Allowed &a : kAllowed) {
        // take() returns the count and removes the entry; for a file that is gone or has no
        // matches it gives 0.
        const int n = found.take(QString::fromLatin1(a.file));
        // Fewer calls fail too: a file allowed 4 that now has 3 must have its row lowered, or a
        // new direct call could later fill the gap unnoticed.
        if (n != a.calls)
            faults << QStringLiteral("%1: %2 direct calls, %3 allowed (%4)")
                          .arg(QString::fromLatin1(a.file))
                          .arg(n)
                          .arg(a.calls)
                          .arg(QString::fromLatin1(a.reason));
    }
    // Must run after the loop above, when only unlisted files remain in the map.
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        faults << QStringLiteral("%1: %2 direct edit()/insert()/append()/post()/cancel()/PostNow(); use ChangeCurrentRow "
                                 "(core/templates/TypedRows.h) or the list's routines")
                      .arg(it.key())
                      .arg(it.value());
    // A single check over the collected list, so one run names all differing files.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
