// Window code changes the row a user stands on only through
// ChangeCurrentRow (the guard asked, the value into the edit, the save left
// to the save path). A direct edit(), insert() or post() on a dataset is
// found here; the places where a direct call is right are listed with the
// number of calls they make and why.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct Allowed {
    const char *file;
    int calls;
    const char *reason;
};

const Allowed kAllowed[] = {
    {"core/templates/RecordRoutines.cpp", 4, "the routines' own insert, edit and save: the save path itself"},
    {"core/templates/RecordSave.cpp", 2, "PostNow and PostInTransaction, the save steps the save paths use"},
    {"core/templates/TypedRows.cpp", 2, "the one way of changing the current row, and a memory table's save"},
    {"core/templates/SharedRowWrite.cpp", 2, "the one write of a shared row the program itself changes, read again by key"},
    {"core/mainwindow/FomenuCommands.cpp", 2, "the patients' partner and site the program makes"},
    {"core/mainwindow/FomenuLifecycle.cpp", 1, "the first owner row, written by the program"},
    {"core/login/TFormConnect.cpp", 4, "the login's own writes of the user row"},
    {"core/login/DefaultAdmin.cpp", 1, "the default administrator the first start makes"},
    {"core/SchemaScripts.cpp", 3, "the schema version and the owner row of an upgrade"},
    {"employers/survey/SurveyCopy.cpp", 1, "the rows of a survey copied from another"},
    {"employers/survey/SurveyItems.cpp", 4, "the items a survey builds from its picks, saved as they are made"},
    {"employers/survey/TFormKockazat_Zenka.cpp", 1, "a survey copied from another, made and saved at once"},
    {"employers/partners/HeadOffice.cpp", 2, "the head office, written inside the partner's save"},
    {"employers/partners/PartnerImporting.cpp", 2, "the partners of an imported workbook"},
    {"employers/partners/PartnerReports.cpp", 1, "the memory table of a printout"},
    {"employees/registerprints/CollectExaminations.cpp", 1, "the memory table of a printout"},
    {"employees/register/EmployeeTransfer.cpp", 3, "employees moved or copied to another site by the transfer"},
    {"employees/register/EmployeeWorkbook.cpp", 1, "the buffer of an imported workbook"},
    {"journals/imports/TFormAdminImport.cpp", 7, "the memory tables of an import"},
    {"journals/imports/TFormAdminImport_Visual.cpp", 1, "the rows of an import"},
    {"journals/migration/CopyRun.cpp", 2, "the rows a data migration copies"},
};

// Direct calls per source file of the program (the platform layer and the
// tests are not window code).
QMap<QString, int> directCalls()
{
    static const QRegularExpression call(QStringLiteral(R"((\.|->)(edit|insert|post)\(\))"));
    const QDir root(QStringLiteral(ZENKA_SOURCE_DIR));
    QMap<QString, int> found;
    for (const char *folder : {"app", "core", "employers", "employees", "journals", "shared", "restore", "backup_system"}) {
        QDirIterator it(root.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            int n = 0;
            for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
                const QString code = line.section(QStringLiteral("//"), 0, 0);
                n += int(code.count(call));
            }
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
    ASSERT_FALSE(found.isEmpty()) << "the sources were not found under " << ZENKA_SOURCE_DIR;
    QStringList faults;
    for (const Allowed &a : kAllowed) {
        const int n = found.take(QString::fromLatin1(a.file));
        if (n != a.calls)
            faults << QStringLiteral("%1: %2 direct calls, %3 allowed (%4)")
                          .arg(QString::fromLatin1(a.file))
                          .arg(n)
                          .arg(a.calls)
                          .arg(QString::fromLatin1(a.reason));
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        faults << QStringLiteral("%1: %2 direct edit()/insert()/post(); use ChangeCurrentRow "
                                 "(core/templates/TypedRows.h) or the list's routines")
                      .arg(it.key())
                      .arg(it.value());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
