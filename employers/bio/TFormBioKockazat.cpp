/*
 * Runs the editing window of the biological risk assessments, whose three pages hold the master
 * data, the agent groups and the assessed agents. Two declarations, one for the assessment and one
 * for its agent list, give the base window and the detail list their queries and editors, and the
 * constructor adds the lookups, the survey picker and the event handlers. The current assessment
 * row steers the rest: scrolling to it or saving it moves the survey query to its survey and makes
 * the agent list follow. New assessments and new agents are not plain inserts, as the first needs
 * a survey of the site and the second a template row. The lookups are opened when the window is
 * shown, before the first full sync.
 */
#include "employers/bio/TFormBioKockazat.h"

#include "core/templates/RecordSave.h"
#include "core/controls/NameEdit.h"
#include "core/PreviewReport.h"
#include "core/SplashProgress.h"
#include "core/TDM.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/controls/ShowOnlyColumns.h"
#include "core/controls/TDBSelectData.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/TemplateTexts.h"
#include "core/users/CurrentUser.h"
#include "employers/codes/TFormFixdata_BioMinta.h"
#include "core/users/CurrentUser.h"
#include "employers/survey/SurveyCopy.h"
#include "employers/partners/PartnerData.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/UiErrors.h"
#include "platform/ui/TextButton.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

// ">>" while the assessment itself is typed ("<<" shows the general editing guard).
const QString kAssessmentTypedText = QStringLiteral("A törzsadatok még szerkesztés alatt vannak. Először rögzítsük!");

// Later code reaches the pages by position: buildMainPage extends page 0, while makeAgents and
// buildAgentPage use page 2. A page added or moved here needs those indexes changed too.
RecordWindowDecl bioDecl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormBioKockazat");
    s.caption = QStringLiteral("Biológiai kockázatok");
    s.datasetName = QStringLiteral("ZQueryBioKockazat");
    // prepareQueries fills both parameters with the working partner and site, so the window lists
    // the assessments of one site only.
    s.sql = {QStringLiteral("select *"), QStringLiteral("from biokockazat"),
             QStringLiteral("where (biokockazat_pkod=:pkod) and (biokockazat_tkod=:tkod)"),
             QStringLiteral("order by technologia")};
    s.table = QStringLiteral("biokockazat");
    s.key = QStringLiteral("biokockazat_kod");
    s.ownedRows = {{QStringLiteral("biokockazat_pont"), QStringLiteral("biokockazat_pont_bkod")}};   // its agents
    s.fields = {{QStringLiteral("technologia"), QStringLiteral("Technológia")}};
    s.gridColumns = {{QStringLiteral("technologia"), QStringLiteral("Technológia"), 500}};
    EditorPageDecl main{QStringLiteral("TabSheet1"), QStringLiteral("Törzsadatok <F9>"),
                        {edit("technologia", "Technológia:").named("DBEditTechnologia").span(2),
                         edit("tevekenyeg", "Értékelendő tevékenység, munka:").span(2),
                         edit("ertekelte", "Értékelést végezte:").named("DBEditErtekeles"),
                         dateEdit("datum_kelt", "Értékelés időpontja:").named("DBDateEditKelt"),
                         edit("nyszam", "Nyilvántartási szám:"), edit("adatszolgaltato", "Adatokat szolgáltatta:")},
                        {}};
    EditorPageDecl factors{QStringLiteral("TabSheet2"), QStringLiteral("Kockázati tényezők <F9>"), {}, {}, 4};
    // Each group suffix yields two columns, a check on e_ and a likelihood combo on k_: "virus"
    // gives e_virus and k_virus. The sixteen groups make 32 editors, in the order of
    // BioAgentGroups.
    for (const auto &[group, caption] : BioAgentGroups()) {
        factors.editors.push_back(check(QStringLiteral("e_") + group, caption));
        factors.editors.push_back(combo(QStringLiteral("k_") + group, {}, BioGroupLikelihoods()));
    }
    // Declared without editors, because the agent list and the template grid are put on this page
    // by makeAgents and buildAgentPage.
    EditorPageDecl agents{QStringLiteral("TabSheet3"), QStringLiteral("Biológiai  kockázatok <F9>")};
    s.editorPages = {main, factors, agents};
    s.firstEditor = QStringLiteral("technologia");
    s.searchField = QStringLiteral("technologia");
    s.routines = RoutineOptions::noReloadAfterDelete();
    s.helpTopic = 512;
    s.clientSize = QSize(900, 560);
    return s;
}

// The columns of a template that an agent takes: its contents, not its key
// nor its audit stamps.
bool notContent(const QString &column)
{
    static const QStringList audit = {"c_userid", "c_date", "c_time", "m_userid", "m_date", "m_time"};
    // The underscore in "_kod" matters: "bnokod" does not end in it, so the BNO code counts as
    // content and is copied. "biokockazat_pont_bkod" is caught by its prefix, which keeps the
    // agent's own link columns out of the copy.
    return column.endsWith(QLatin1String("_kod")) || column.startsWith(QLatin1String("biokockazat_pont_")) ||
           audit.contains(column);
}

// The assessment's agents: copied from the templates by "<<", taken out by
// ">>" at once (no question), their consequence and likelihood saved by
// "Rögzítés <F3>". They follow the current assessment and are edited only
// while it stands saved.
DetailListDecl agentsDecl()
{
    DetailListDecl d;
    ListDecl &l = d.list;
    l.datasetName = QStringLiteral("ZQueryBioKockazat_Pont");
    l.sql = {QStringLiteral("select *"), QStringLiteral("from biokockazat_pont"),
             QStringLiteral("where biokockazat_pont_bkod=:bkod"), QStringLiteral("order by nev")};
    l.table = QStringLiteral("biokockazat_pont");
    l.key = QStringLiteral("biokockazat_pont_kod");
    l.gridColumns = {{QStringLiteral("nev"), QStringLiteral("Értékelt biológiai kockázatok"), 320}};
    l.editors = {editors::combo(QStringLiteral("kovetkezmeny"), QStringLiteral("Következmény:"), BioKovetkezmenyItems()),
                 editors::combo(QStringLiteral("valoszinuseg"), QStringLiteral("Valószínűség:"), BioValoszinusegItems())};
    // One list a row: side by side the two cut their items.
    l.editorColumns = 1;
    // This assignment replaces the whole set of options, so pickFirst has to be set after it or it
    // would be lost.
    l.routines = RoutineOptions::innerList();
    l.routines.inserts.pickFirst = true;   // an agent row is made and stored from the chosen template
    d.gridName = QStringLiteral("DBGridBIO");
    // Names both ends of the link: the query parameter that narrows the list to one assessment,
    // and the column in which each agent row holds that assessment's key.
    d.link = {.linkParam = QStringLiteral("bkod"), .linkField = QStringLiteral("biokockazat_pont_bkod")};
    d.insertButton = {.name = QStringLiteral("SpeedButton1"), .caption = QStringLiteral("<<"),
                      .hint = QStringLiteral("Ártalom felvétele az adott munkakörhöz")};
    d.postButton = {.name = QStringLiteral("SpeedButtonMintaPost"), .caption = QStringLiteral("Rögzítés <F3>")};
    d.deleteButton = {.name = QStringLiteral("SpeedButton2"), .caption = QStringLiteral(">>"),
                      .hint = QStringLiteral("Ártalom törlése az adott munkakörből")};
    d.deleteAsks = false;
    d.masterTypedText = kAssessmentTypedText;
    d.masterTypedTitle = kUserWarningTitleBang;
    return d;
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. The suffixes are parts of column names and must match the table, while the captions
// are only shown.
const std::vector<std::pair<QString, QString>> &BioAgentGroups()
{
    static const std::vector<std::pair<QString, QString>> groups = {
        {"bakterium", "Baktériumok hatásai"}, {"virus", "Vírusok hatásai"}, {"gomba", "Gombák hatásai"},
        {"makroorg", "Makro organizmusok (növény, állat)"}, {"ragcsalo", "Rágcsálók"}, {"eger", "Házi egér"},
        {"patkany", "Házi patkány"}, {"rovar", "Ízeltlábúak (rovarok)"}, {"atka", "Atkák"},
        {"bogar", "Bogarak (pl.: csótányok)"}, {"moly", "Molyok"}, {"fereg", "Férgek"}, {"galandfereg", "Galandféreg"},
        {"orsosfereg", "Orsóféreg"}, {"trichina", "Trichina"}, {"egyeb", "Egyéb zoonózisok"}};
    return groups;
}

// One list serves the k_ combos of all the groups; like the groups, it is built once and handed
// out by reference.
const QStringList &BioGroupLikelihoods()
{
    static const QStringList items = {"lehetséges", "nem lehetséges", "van", "nincs", "előfordulhat",
                                      "nem fordulhat elő", "megjelenése kizárt"};
    return items;
}

// Members are initialised in the order the class declares them, and that order carries weight: the
// base window must have its pages before makeAgents asks for page 2, agents must exist before the
// reference to its dataset is bound, and the report comes last because it takes the queries by
// reference.
TFormBioKockazat::TFormBioKockazat(QWidget *parent)
    : RecordWindow(bioDecl(), parent), agents(makeAgents()), ZQueryBioKockazat_Pont(agents->dataset()),
      report(dataset(), ZQueryBioKockazat_Pont, ZQueryKockazat_Felmero, ZQueryTelephely)
{
    StepSplashPrintProgress(5);

    // This text is only the starting one: reopenSurveys writes the statement anew before each
    // opening and may add the partner scope to it.
    addQuery(ZQueryKockazat_Felmero, QStringLiteral("ZQueryKockazat_Felmero"),
               {QStringLiteral("select *"), QStringLiteral("from kockazat_felmero"),
                QStringLiteral("where (kockazat_felmero_pkod=:pkod) and (kockazat_felmero_tkod=:tkod)"),
                QStringLiteral("order by technologia")});
    addQuery(ZQueryFixdata_BioMinta, QStringLiteral("ZQueryFixdata_BioMinta"),
               {QStringLiteral("select *"), QStringLiteral("from fixdata_biominta"), QStringLiteral("order by nev")});
    // Reads all the sites of the partner, not just the working one; FormShow then moves to the
    // working site, so that the report finds it as the current row.
    addQuery(ZQueryTelephely, QStringLiteral("ZQueryTelephely"),
               {QStringLiteral("select * "), QStringLiteral("from telephely"),
                QStringLiteral("where telephely_pkod=:parampkod"), QStringLiteral("order by telephely_kod asc")});
    ZQueryKockazat_Felmero.readOnly = true;
    ZQueryFixdata_BioMinta.readOnly = true;
    ZQueryTelephely.readOnly = true;
    // The technology pick shows the surveys by their technology alone; the
    // other columns serve the framed labels.
    ShowOnlyColumns(ZQueryKockazat_Felmero, {QStringLiteral("technologia")}, {QStringLiteral("Technológia")});

    buildMainPage();
    buildAgentPage();

    // The picker lists the site's surveys and puts the chosen technologia into the assessment's
    // field of the same name. Its key is the technology text, so the numeric key of the survey is
    // not carried over here; NewAssessment stores it after the pick.
    templatePicker = new TDBSelectData(this);
    templatePicker->setObjectName(QStringLiteral("DBSelectData1"));
    templatePicker->DialogCaption = QStringLiteral("Technológia kiválasztása");
    templatePicker->ListSource = &ZQueryKockazat_Felmero;
    templatePicker->KeyField = QStringLiteral("technologia");
    templatePicker->ListField = QStringLiteral("technologia");
    templatePicker->DataSource = &dataset();
    templatePicker->DataField = QStringLiteral("technologia");
    templatePicker->WriteField = FWriteFieldType::wfClear;
    templatePicker->FindOptions = FFindType::CaseInsensitive;
    templatePicker->AutoComplete = false;

    db::Query &d = dataset();
    // Gives a new row its owner before anything is typed: without the partner and site keys the
    // row would not match the window's own query and would be missing from the list when next
    // read.
    d.afterInsert.add([](db::Dataset &row) {
        row.fieldByName(QStringLiteral("biokockazat_pkod")).setAsInteger(WorkingPartner());
        row.fieldByName(QStringLiteral("biokockazat_tkod")).setAsInteger(WorkingSite());
        row.fieldByName(QStringLiteral("ertekelte")).setAsString(CurrentUserText(QStringLiteral("nev")));
        // Each Boolean column starts as false instead of null, so a group that nobody ticks is
        // stored as a plain no.
        for (int i = 0; i < row.fieldCount(); ++i)
            if (row.fieldAt(i).dataType() == db::FieldType::Boolean)
                row.fieldAt(i).setAsBoolean(false);
    }, this);
    // Rows being typed are passed over: a new assessment has no survey key until the technology is
    // picked, so a sync at that point would search for an unset key.
    d.afterScroll.add([this](db::Dataset &row) {
        if (!row.isEditing())
            SyncSurveyAndAgents();
    }, this);
    routines().beforeSave.add([this] { editorPages()->setCurrentIndex(0); }, this);
    // The scroll handler skips a row while it is typed, so the survey and the agents are brought
    // into line here once the row is stored.
    routines().afterSave.add([this] { SyncSurveyAndAgents(); }, this);
    // Insertion is routed through NewAssessment, which checks for surveys and asks for the
    // technology, so that a row is tied to its survey from the start.
    routines().insertAction.add([this](const auto &) { NewAssessment(); }, this);
    routines().deleteRefused.add(RecordRoutines::referencedRowRefusal(QStringLiteral("Dolgozóhoz")), this);
    routines().setPrintHandler([this] { printAssessment(); });
    // The cast gives null if the editor is missing or of another class, and the name handling is
    // then simply not attached.
    if (auto *name = qobject_cast<ui::DBEdit *>(editor(QStringLiteral("ertekelte"))))
        NormalizeNameOnExit(*name);
    keys->bind(Qt::Key_F3, [this] { PostAgent(); });

    // "<<" copies the template chosen on the right instead of an empty row.
    agents->routines().insertAction.add([this](const auto &) { AddTemplateAgent(); }, this);
}

std::unique_ptr<DetailList> TFormBioKockazat::makeAgents()
{
    // Called from the constructor's initialiser list, so it may rely only on what the base window
    // has already built: its list and its pages. Page 2 is the agents' page of bioDecl.
    return std::make_unique<DetailList>(*this, list(), agentsDecl(), editorPages()->widget(2));
}

TFormBioKockazat::~TFormBioKockazat() = default;

void TFormBioKockazat::buildMainPage()
{
    // Adds to page 0 what the declaration does not cover: the place of issue, which is stored with
    // the assessment, and the headcount box, which only displays the survey.
    QWidget *page = editorPages()->widget(0);
    DBEditKeltHely = new PlaceOfIssueEdit(QStringLiteral("DBEditKeltHely"), QStringLiteral("DBGridHelyseg"), page);
    DBEditKeltHely->bind(&dataset(), QStringLiteral("kelthely"));
    AddCaptionedWidget(page, QStringLiteral("Hely:"), DBEditKeltHely);

    auto *box = new QGroupBox(QStringLiteral(" Expozicíóban foglalkoztatott dolgozók száma "), page);
    box->setObjectName(QStringLiteral("GroupBoxLetszam"));
    auto *grid = new QGridLayout(box);
    // The labels are bound to the survey query and not to the assessment. They show whichever
    // survey row is current, so they are right only after SyncSurveyAndAgents has moved it.
    auto info = [&](const char *field, int r, int c) {
        auto *l = new ui::DBInfoLabel(box);
        l->setObjectName(QStringLiteral("DBInfoLabel_") + QString::fromLatin1(field));
        l->bind(&ZQueryKockazat_Felmero, QString::fromLatin1(field));
        l->setMinimumWidth(60);
        grid->addWidget(l, r, c);
    };
    const QStringList heads = {QStringLiteral("Nő"), QStringLiteral("Férfi"), QStringLiteral("Fiatalkorú")};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(new QLabel(heads[c], box), 0, c + 1);
    grid->addWidget(new QLabel(QStringLiteral("Közvetve:"), box), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Közvetlenül:"), box), 2, 0);
    // The first row holds the indirectly exposed, the second the directly exposed, each in the
    // column order of the heads. Row and column are shifted by one to leave room for the captions:
    // bio_klno, at [1][0], lands in grid row 2, column 1, beside "Közvetlenül:" and under "Nő".
    const char *fields[2][3] = {{"bio_kno", "bio_kferfi", "bio_kfiatal"}, {"bio_klno", "bio_klferfi", "bio_klfiatal"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            info(fields[r][c], r + 1, c + 1);
    // The shift data use columns 4 and 5, to the right of the headcounts in columns 1 to 3.
    grid->addWidget(new QLabel(QStringLiteral("Műszakszám:"), box), 0, 4);
    info("bio_muszak", 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Munkaidő:"), box), 1, 4);
    info("bio_munkaido", 1, 5);
    AddPanelWidget(page, box);
}

void TFormBioKockazat::buildAgentPage()
{
    QWidget *page = editorPages()->widget(2);
    auto *area = new QWidget(page);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    // The agents with their editors and save button; the add and remove
    // buttons stand between them and the templates.
    DBGridBIO = agents->grid();
    SpeedButtonMintaPost = agents->postButton();
    // Both buttons are taken out of the detail list so that they can stand in the middle column;
    // they remain the list's own insert and delete buttons.
    addAgentButton = agents->takeButton(agents->insertButton());
    removeAgentButton = agents->takeButton(agents->deleteButton());
    // makeAgents gave the list the whole page as its parent. It moves under area, whose grid sets
    // out the agents, the buttons and the templates in columns 0, 1 and 2.
    agents->widget()->setParent(area);
    DBGridBIOMinta = new ui::DBGrid(area);
    DBGridBIOMinta->setObjectName(QStringLiteral("DBGridBIOMinta"));
    // The grid shares its dataset with AddTemplateAgent, so the row selected here is the one that
    // "<<" copies.
    DBGridBIOMinta->setDataset(&ZQueryFixdata_BioMinta);
    DBGridBIOMinta->setColumns({{QStringLiteral("nev"), QStringLiteral("Minta kockázatok"), 320}});
    DBGridBIOMinta->setLastColumnFits(true);
    // Equal stretches above and below keep the two buttons halfway up the page.
    auto *mid = new QVBoxLayout;
    mid->addStretch(1);
    mid->addWidget(addAgentButton);
    mid->addWidget(removeAgentButton);
    mid->addStretch(1);
    grid->addWidget(agents->widget(), 0, 0);
    grid->addLayout(mid, 0, 1);
    grid->addWidget(DBGridBIOMinta, 0, 2);
    AddPanelWidget(page, area, true);
}

void TFormBioKockazat::prepareQueries()
{
    // Supplies the two parameters of the query declared in bioDecl; the names must stay the same
    // in both places.
    dataset().setParam(QStringLiteral("pkod"), WorkingPartner());
    dataset().setParam(QStringLiteral("tkod"), WorkingSite());
}

// Closing each lookup before opening it reads its rows afresh on every showing, and lets the
// partner and site parameters follow a change of the working partner or site.
void TFormBioKockazat::FormShow()
{
    RecordWindow::FormShow();
    ui::guarded([this] {
        ZQueryFixdata_BioMinta.close();
        ZQueryFixdata_BioMinta.open();
        reopenSurveys();
        ZQueryTelephely.close();
        ZQueryTelephely.setParam(QStringLiteral("parampkod"), WorkingPartner());
        ZQueryTelephely.open();
        // The query holds every site of the partner, so the working one has to be made current for
        // the report.
        ZQueryTelephely.locate(QStringLiteral("telephely_kod"), WorkingSite());
    });
    // Comes after the lookups are open, because the sync leaves out a survey query that is not
    // active. A scroll during the base class's FormShow may have come too early for it.
    SyncSurveyAndAgents();
    editorPages()->setCurrentIndex(0);
}

void TFormBioKockazat::reopenSurveys()
{
    // The working site's surveys, of a partner this login sees.
    const PartnerScope scope = CurrentPartnerScope();
    // The condition is text for the statement only; the values it refers to are bound further down
    // from the same scope object, so the two always agree.
    const QString reach = PartnerScopeCondition(QStringLiteral("kockazat_felmero_pkod"), scope);
    db::Query &q = ZQueryKockazat_Felmero;
    q.close();
    q.sql = {QStringLiteral("select *"), QStringLiteral("from kockazat_felmero"),
             QStringLiteral("where (kockazat_felmero_pkod=:pkod) and (kockazat_felmero_tkod=:tkod)")};
    // An empty condition means no narrowing by login, and the statement then filters by partner
    // and site alone.
    if (!reach.isEmpty())
        q.sql << QStringLiteral("and ") + reach;
    q.sql << QStringLiteral("order by technologia");
    q.setParam(QStringLiteral("pkod"), WorkingPartner());
    q.setParam(QStringLiteral("tkod"), WorkingSite());
    // Binding waits until the statement is complete, since the scope's parameters belong to the
    // text that was just put together.
    BindPartnerScope(q, scope);
    q.open();
}

void TFormBioKockazat::SyncSurveyAndAgents()
{
    db::Query &d = dataset();
    // A first assessment being inserted into an empty list counts as present, hence the test for
    // editing beside the one for emptiness.
    const bool has = d.active() && (!d.isEmpty() || d.isEditing());
    ui::guarded([&] {
        if (has && ZQueryKockazat_Felmero.active())
            ZQueryKockazat_Felmero.locate(QStringLiteral("kockazat_felmero_kod"),
                                          d.fieldByName(QStringLiteral("biokockazat_felm_kod")).asInteger());
    });
    // Stands outside the condition on purpose of order: with no assessment at hand the agent list
    // must still follow, or it would keep showing the agents of the previous one.
    agents->link().follow();
}

// Works in a fixed order: refuse while something is typed, reread the surveys, stop if there are
// none, insert the row, then pick the technology. The row must exist before the pick because the
// picker writes into it.
void TFormBioKockazat::NewAssessment()
{
    // The editing guard: the assessment or one of its agents being typed.
    if (routines().IsEditing())
        return;
    // An assessment starts from a survey of the site: without one it says why.
    if (!ui::guarded([this] { reopenSurveys(); }))
        return;
    if (ZQueryKockazat_Felmero.isEmpty()) {
        ui::showMessage(QStringLiteral("Ennél a telephelynél nincs munkahelyi kockázatértékelés!"));
        return;
    }
    editorPages()->setCurrentIndex(0);
    routines().DoInsert();
    db::Query &d = dataset();
    // The insert may not have taken place; going on would let the picker write the technology into
    // an existing assessment.
    if (d.state() != db::DatasetState::Insert)
        return;
    // Leaving the picker without a choice cancels the new row, and the sync then returns the
    // survey and the agents to the assessment that is current again.
    if (!templatePicker->ExecuteSelectData()) {
        d.cancel();
        SyncSurveyAndAgents();
        return;
    }
    // The pick leaves the survey query on the chosen row, so its key is read from there. This key,
    // not the technology text, is what SyncSurveyAndAgents later searches by.
    d.fieldByName(QStringLiteral("biokockazat_felm_kod"))
        .setAsInteger(ZQueryKockazat_Felmero.fieldByName(QStringLiteral("kockazat_felmero_kod")).asInteger());
    if (QWidget *e = editor(QStringLiteral("technologia")))
        e->setFocus(Qt::OtherFocusReason);
    // The place of issue is filled in advance only for users whose settings ask for it; otherwise
    // it stays empty for typing.
    if (CurrentUserFlag(QStringLiteral("kelthely_van")))
        d.fieldByName(QStringLiteral("kelthely")).setAsString(CurrentUserText(QStringLiteral("kelthely")));
}

// Shows the warning itself, so a caller that gets true only has to return.
bool TFormBioKockazat::AssessmentTyped()
{
    if (!dataset().isEditing())
        return false;
    ui::showWarning(kEditGuardText, kUserWarningTitleBang);
    return true;
}

void TFormBioKockazat::AddTemplateAgent()
{
    // The tests below run from left to right: a closed or empty list ends the call silently, and
    // only then can AssessmentTyped show its warning.
    db::Query &d = dataset();
    // The editing guard: the assessment or an agent being typed holds the copy.
    if (!d.active() || d.isEmpty() || AssessmentTyped() || agents->routines().IsEditing())
        return;
    db::Query &rows = ZQueryBioKockazat_Pont;
    db::Query &templates = ZQueryFixdata_BioMinta;
    if (!templates.active() || templates.isEmpty())
        return;
    // The same agent only once: a name equal to the template's.
    const QString name = templates.fieldByName(QStringLiteral("nev")).asString();
    bool present = false;
    // The names are compared exactly, letter case included, so "Influenza" and "influenza" would
    // count as two agents. Once a match is found, the remaining rows no longer change the result.
    rows.forEachRow([&] { present = present || rows.fieldByName(QStringLiteral("nev")).asString() == name; });
    if (present)
        return;
    // The contents come from the template, but partner and site come from the assessment row, so
    // an agent belongs to the same site as its assessment. notContent holds the prefixed columns
    // back from the copy, which is why these two are set by hand.
    agents->addPickedRow([&] {
        CopyRowColumns(templates, rows, notContent);
        rows.fieldByName(QStringLiteral("biokockazat_pont_pkod")).setAsInteger(d.fieldByName(QStringLiteral("biokockazat_pkod")).asInteger());
        rows.fieldByName(QStringLiteral("biokockazat_pont_tkod")).setAsInteger(d.fieldByName(QStringLiteral("biokockazat_tkod")).asInteger());
    });
}

// F3 is bound for the whole window, so without an agent being edited the key has to do nothing.
void TFormBioKockazat::PostAgent()
{
    if (ZQueryBioKockazat_Pont.isEditing())
        agents->routines().runPost();
}

void TFormBioKockazat::printAssessment() { PreviewReport(report.Assessment, this); }

} // namespace zenka
