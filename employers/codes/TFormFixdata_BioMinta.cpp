/*
 * Edits the templates of biological agents in a record window whose layout comes from
 * bioMintaDecl, and prints the current one. The table kQuestions drives both the question editors
 * and the list of clearable columns, so the two stay in step. The constructor hooks this window
 * into the drop-down lists as an event filter; a Delete key there goes through eventFilter to
 * ClearList, which changes the row and may save it. The report is put together once in the
 * constructor and previewed on demand.
 */
#include "employers/codes/TFormFixdata_BioMinta.h"

#include "core/templates/TypedRows.h"
#include "core/PreviewReport.h"
#include "core/SplashProgress.h"
#include "employers/codes/BioMintaReport.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QGroupBox>
#include <QKeyEvent>

namespace zenka {

namespace {

// The seven questions: the yes/no column and its rating column.
const std::pair<const char *, const char *> kQuestions[] = {
    {"biologiai", "Biológiai kóroki tényező, ha van:"},
    {"e_megbetegedes", "Emberi megbetegedést okozhat?"},
    {"e_terjedes", "Emberi közösségben való elterjedéssel számolni kell?"},
    {"e_megelozes", "A megbetegedés megelőzhető?"},
    {"e_kezeles", "A hatásos kezelés rendelkezésre áll?"},
    {"e_csoportositas", "A biológiai tényezők csoportosítása ismert? "},
    {"e_intezkedes", "A csoportosításnak megfelelő védelmi intézkedés megtörtént (2-4 csoport)?"},
};

// The rating column of a question column: "k_" and the question's suffix.
QString ratingField(const QString &question)
{
    // "e_terjedes" has its underscore at index 1, so mid(2) gives "k_terjedes". "biologiai" has
    // none and is used whole, giving "k_biologiai".
    const int underscore = int(question.indexOf(QLatin1Char('_')));
    return QStringLiteral("k_") + (underscore < 0 ? question : question.mid(underscore + 1));
}

RecordWindowDecl bioMintaDecl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormFixdata_BioMinta");
    s.caption = QStringLiteral("Biológiai minta kockázatok");
    s.datasetName = QStringLiteral("ZQueryFixdata_BioMinta");
    s.sql = {QStringLiteral("select *"), QStringLiteral("from fixdata_biominta"), QStringLiteral("order by nev")};
    s.table = QStringLiteral("fixdata_biominta");
    s.key = QStringLiteral("fixdata_biominta_kod");
    s.fields = {{QStringLiteral("nev"), QStringLiteral("Megnevezés")}};
    s.gridColumns = {{QStringLiteral("nev"), QStringLiteral("Megnevezés")}};
    s.editors = {
        edit("nev", "Kórokozó (betegség) megnevezése:").named("DBEdit1").span(2),
        edit("bnokod", "BNO kód:"),
        combo("kovetkezmeny", "Következmény:", BioKovetkezmenyItems()).span(2),
        combo("valoszinuseg", "Valószínűség:", BioValoszinusegItems()).span(2),
        memo("forras", "Fertőzés forrása, terjedési módja:", 2).span(2),
        memo("intezkedes", "Megelőzésre javasolt intézkedések:", 2).span(2),
    };
    // The questions with their ratings, in their group box.
    EditorGroupDecl questions{QStringLiteral("GroupBoxKerdesek"),
                              QStringLiteral(" A kockázat veszélyeire utaló kérdések "), {}, 2};
    // Each question adds two editors, the check box and then its rating list without a caption of
    // its own, so in the group's two columns they form one line. The captions are read as UTF-8
    // because they hold accented letters; the column names are plain ASCII.
    for (const auto &[field, caption] : kQuestions) {
        const QString f = QString::fromLatin1(field);
        questions.editors.push_back(check(f, QString::fromUtf8(caption)));
        questions.editors.push_back(combo(ratingField(f), {}, BioRatingItems()));
    }
    s.editorGroups = {questions};
    s.firstEditor = QStringLiteral("nev");
    s.searchField = QStringLiteral("nev");
    s.findCapitalizeFirst = true;
    s.routines = RoutineOptions::noReloadAfterDelete();
    s.clientSize = QSize(900, 464);
    return s;
}

} // namespace

const QStringList &BioKovetkezmenyItems()
{
    // The rows hold these texts themselves, not an index, so rewording an item leaves the rows
    // already saved with the old wording. The list is built at the first call and the same object
    // is returned afterwards.
    static const QStringList items = {
        QStringLiteral("1.) Figyelmeztető esemény bekövetkezése"),
        QStringLiteral("2.) Jelentéktelen sérülések"),
        QStringLiteral("3.) Enyhe lefolyású, de 8 napon túl gyógyuló"),
        QStringLiteral("4.) Súlyos, nem életveszélyes megbetegedés"),
        QStringLiteral("5.) Súlyos, életveszélyes kimenetelű megbetegedés"),
        QStringLiteral("6.) Tömeges, halálos, megbetegedés, mérgezés"),
    };
    return items;
}

const QStringList &BioValoszinusegItems()
{
    static const QStringList items = {
        QStringLiteral("A. Elkerülhetetlen, Elfogadhatatlan kockázat"),
        QStringLiteral("B. Valószínű, Lényeges kockázat"),
        QStringLiteral("C. Bekövetkezhet, Mérsékelt kockázat"),
        QStringLiteral("D. Lehetséges, Elviselhető kockázat"),
        QStringLiteral("E. Nem valószínű, Kis (triviális) kockázat"),
    };
    return items;
}

const QStringList &BioRatingItems()
{
    static const QStringList items = {QStringLiteral("Lényeges"), QStringLiteral("Lényegtelen"),
                                      QStringLiteral("Kell foglalkozni vele"), QStringLiteral("Sürgős intézkedés")};
    return items;
}

const QStringList &TFormFixdata_BioMinta::ClearableLists()
{
    // Two fixed columns and one rating column for each of the seven questions make nine. A
    // question added to kQuestions joins the list without a change here. The list is built once,
    // at the first call, which matters because eventFilter asks for it at key presses.
    static const QStringList fields = [] {
        QStringList f = {QStringLiteral("kovetkezmeny"), QStringLiteral("valoszinuseg")};
        for (const auto &q : kQuestions)
            f << ratingField(QString::fromLatin1(q.first));
        return f;
    }();
    return fields;
}

TFormFixdata_BioMinta::TFormFixdata_BioMinta(QWidget *parent) : RecordWindow(bioMintaDecl(), parent)
{
    StepSplashPrintProgress(1);

    GroupBoxKerdesek = editorGroup(QStringLiteral("GroupBoxKerdesek"));
    // The filter has to sit on the list widgets themselves, since eventFilter finds the column by
    // comparing the watched object with editor(field). A column without an editor is passed over.
    for (const QString &field : ClearableLists())
        if (QWidget *list = editor(field))
            list->installEventFilter(this);

    // A refused delete names the table whose rows still refer to the template.
    routines().deleteRefused.add(RecordRoutines::referencedRowRefusal(QStringLiteral("Dolgozóhoz")), this);

    // The page and the composite report are members because the print handler uses them long after
    // the constructor has ended. The page gets its margins and content first and then joins the
    // composite.
    agentPageReport.name = QStringLiteral("QuickRep1");
    agentPageReport.margins = {15, 15, 15, 15};
    AddBioAgentPage(agentPageReport, dataset(), kBioTemplateQuestionsTitle);
    TemplatePrintout.name = QStringLiteral("QRCompositeReport1");
    TemplatePrintout.add(agentPageReport);
    routines().setPrintHandler([this] { printTemplate(); });
}

TFormFixdata_BioMinta::~TFormFixdata_BioMinta() = default;

bool TFormFixdata_BioMinta::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested before the cast, as only key events may be treated as QKeyEvent.
    // Modifier keys are not looked at, so Delete together with Shift or Ctrl clears the list too.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        for (const QString &field : ClearableLists())
            if (editor(field) == watched) {
                ClearList(field);
                // Returning true ends the event here, so the drop-down list does not handle the
                // key as well. Other keys and other widgets go on to the base class.
                return true;
            }
    }
    return RecordWindow::eventFilter(watched, event);
}

void TFormFixdata_BioMinta::ClearList(const QString &field)
{
    db::Query &d = dataset();
    // An empty dataset is no obstacle while a row is being edited: the first row of an empty
    // register can have its lists cleared before it is saved.
    if (!d.active() || (d.isEmpty() && !d.isEditing()))
        return;
    // The state has to be read before ChangeCurrentRow, which puts a browsed row into editing. If
    // the user was already editing, the cleared column stays unsaved with the other changes until
    // that edit is saved or cancelled.
    const bool wasBrowsing = d.state() == db::DatasetState::Browse;
    if (!ChangeCurrentRow(d, [&] { d.fieldByName(field).setAsString(QStringLiteral("")); }))
        return;
    // A browsed row is saved as the key was pressed, through its save path.
    if (wasBrowsing)
        SaveChangedRow(d);
}

void TFormFixdata_BioMinta::printTemplate() { PreviewReport(TemplatePrintout, this); }

} // namespace zenka
