#include "employees/register/EmployeeJobsPage.h"

#include "core/AppSettings.h"
#include "core/controls/NameEdit.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/TemplateTexts.h"
#include "core/templates/TypedRows.h"
#include "employees/register/TFormDolgozok.h"
#include "employers/codes/TFormFeor.h"
#include "employers/codes/TForm_Web_Feor.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/UiErrors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

const QString kNoEmployeeText = QStringLiteral("Amíg nincs felvéve Dolgozó, addig nem lehet a FEOR-t felvenni!");
constexpr int kListHeight = 183;
constexpr int kListHeightFinding = 151;

// The jobs list: the current employee's FEOR codes with their titles. A row
// is saved and cancelled by the buttons under it; the delete button deletes
// at once, without a question; no explicit transaction (one row each).
DetailListDecl jobsDecl()
{
    using namespace editors;
    DetailListDecl d;
    ListDecl &l = d.list;
    l.datasetName = QStringLiteral("ZQueryDolgozo_Feor");
    l.sql = {QStringLiteral("select *"), QStringLiteral("from dolgozo_feor"),
             QStringLiteral("where (dolgozo_feor_dkod=:dkod)"), QStringLiteral("order by feor")};
    l.table = QStringLiteral("dolgozo_feor");
    l.key = QStringLiteral("dolgozo_feor_kod");
    l.gridColumns = {{QStringLiteral("feor"), QStringLiteral("FEOR szám"), 80},
                     {QStringLiteral("beosztas"), QStringLiteral("Megnevezés"), 300}};
    l.editors = {edit("feor", "FEOR szám:").named("DBEditFeor").minWidth(60),
                 edit("beosztas", "Megnevezés:").named("DBEditBeosztas").minWidth(120)};
    // One under the other, so that the code list beside keeps its room.
    l.editorColumns = 1;
    l.firstEditor = QStringLiteral("beosztas");
    l.routines = RoutineOptions::innerList();
    l.routines.transactions.post = false;
    l.routines.transactions.remove = false;
    d.gridName = QStringLiteral("DBGridFEORDolgozo");
    d.link = {.linkParam = QStringLiteral("dkod"), .linkField = QStringLiteral("dolgozo_feor_dkod"),
              .noMasterText = kNoEmployeeText, .noMasterTitle = kUserWarningTitle};
    d.insertButton = {.name = QStringLiteral("SpeedButtonFEORInsert2"), .caption = QStringLiteral("Új"),
                      .hint = QStringLiteral("Új tétel")};
    d.postButton = {.name = QStringLiteral("SpeedButtonFEORPost"), .caption = QStringLiteral("Rögzít"),
                    .hint = QStringLiteral("Rögzítés")};
    d.cancelButton = {.name = QStringLiteral("SpeedButtonFEORCancel"), .caption = QStringLiteral("Mégsem"),
                      .hint = QStringLiteral("Mégsem")};
    d.deleteButton = {.name = QStringLiteral("SpeedButtonFEORDelete"), .caption = QStringLiteral("Törlés >>"),
                      .hint = QStringLiteral("Törlés")};
    d.deleteAsks = false;
    return d;
}

} // namespace

EmployeeJobsPage::EmployeeJobsPage(TFormDolgozok &window)
    : window_(window),
      jobs_(std::make_unique<DetailList>(window, window.list(), jobsDecl(), window.editorPages()->widget(2))),
      ZQueryDolgozo_Feor(jobs_->dataset())
{
    ZQueryFixdata_Feor.setObjectName(QStringLiteral("ZQueryFixdata_Feor"));
    ZQueryFixdata_Feor.setConnection(window.dataset().connection());
    ZQueryFixdata_Feor.readOnly = true;
    ZQueryFixdata_Feor.sql = {QStringLiteral("select *"), QStringLiteral("from fixdata_feor"), QStringLiteral("order by szam")};
    window.addDataset(&ZQueryFixdata_Feor);
    build();
}

EmployeeJobsPage::~EmployeeJobsPage() = default;

void EmployeeJobsPage::build()
{
    QWidget *page = window_.editorPages()->widget(2);
    auto *box = new QWidget(page);
    auto *row = new QHBoxLayout(box);

    // The employee's jobs with the small edit panel under them.
    DBGridFEORDolgozo = jobs_->grid();
    // Both lists give their titles the width they have and wrap the long ones.
    DBGridFEORDolgozo->setLastColumnFits(true);
    DBEditFeor = qobject_cast<ui::DBEdit *>(jobs_->editor(QStringLiteral("feor")));
    DBEditFeor->setMaximumWidth(80);
    DBEditBeosztas = qobject_cast<ui::DBEdit *>(jobs_->editor(QStringLiteral("beosztas")));
    SpeedButtonFEORInsert2 = jobs_->insertButton();
    SpeedButtonFEORPost = jobs_->postButton();
    SpeedButtonFEORCancel = jobs_->cancelButton();
    jobs_->widget()->setParent(box);
    // The two lists share the page's width alike, so that a job title has as
    // much room as a code's title.
    row->addWidget(jobs_->widget(), 1);

    // Delete and add between the two lists.
    auto *middle = new QVBoxLayout;
    // The list's delete button stands here, between the two lists.
    SpeedButtonFEORDelete = jobs_->takeButton(jobs_->deleteButton());
    SpeedButtonFEORInsert = ui::textButton(box, QStringLiteral("SpeedButtonFEORInsert"), QStringLiteral("<< Hozzáadás"),
                                      QStringLiteral("A kijelölt FEOR hozzáadása (ENTER a listán)"));
    pickFeorButton = ui::textButton(box, QStringLiteral("SpeedButton32"), QStringLiteral("FEOR hozzáadása\n(alternatív lehetőség)"),
                              QStringLiteral("FEOR hozzáadása (alternatív lehetőség)"));
    webFeorButton = ui::textButton(box, QStringLiteral("SpeedButton35"), QStringLiteral("Netes FEOR kereső"),
                              QStringLiteral("Élő internet kapcsolat szükséges"));
    for (QWidget *w : {SpeedButtonFEORInsert, SpeedButtonFEORDelete, pickFeorButton, webFeorButton})
        middle->addWidget(w);
    middle->addStretch();
    row->addLayout(middle);

    // The code list with its find panel.
    auto *codes = new QVBoxLayout;
    PanelFEORFind = new QFrame(box);
    PanelFEORFind->setObjectName(QStringLiteral("PanelFEORFind"));
    auto *find = new QHBoxLayout(PanelFEORFind);
    find->setContentsMargins(2, 2, 2, 2);
    LabelFEORFind = new QLabel(QStringLiteral("Keresés szövegre:"), PanelFEORFind);
    EditFEORFind = new QLineEdit(PanelFEORFind);
    EditFEORFind->setObjectName(QStringLiteral("EditFEORFind"));
    auto *closeFind = ui::textButton(PanelFEORFind, "SpeedButtonFEORFindClose", QStringLiteral("X"), QString());
    find->addWidget(LabelFEORFind);
    find->addWidget(EditFEORFind, 1);
    find->addWidget(closeFind);
    PanelFEORFind->hide();
    codes->addWidget(PanelFEORFind);
    DBGridFEOR = new ui::DBGrid(box);
    DBGridFEOR->setObjectName(QStringLiteral("DBGridFEOR"));
    DBGridFEOR->setDataset(&ZQueryFixdata_Feor);
    DBGridFEOR->setFixedHeight(kListHeight);
    DBGridFEOR->setLastColumnFits(true);
    codes->addWidget(DBGridFEOR);
    codes->addStretch();
    row->addLayout(codes, 1);
    AddPanelWidget(page, box, true);

    // Colours of the code tree's levels.
    DBGridFEOR->tableModel().rowColor = [grid = DBGridFEOR](int r) -> QColor {
        switch (grid->tableModel().value(r, QStringLiteral("szam")).toString().size()) {
        case 1:
            return ui::colorFromBgr(0x003D97F1);
        case 2:
            return ui::colorFromBgr(0x0076C8F3);
        case 3:
            return ui::colorFromBgr(0x00A8D9F7);
        default:
            return {};
        }
    };

    connect(SpeedButtonFEORInsert, &QToolButton::clicked, this, &EmployeeJobsPage::AddFeorFromList);
    connect(DBGridFEOR, &ui::DBGrid::enterPressed, this, &EmployeeJobsPage::AddFeorFromList);
    connect(pickFeorButton, &QToolButton::clicked, this, &EmployeeJobsPage::AddFeorFromPicker);
    connect(webFeorButton, &QToolButton::clicked, this, [this] { openWebFeor(); });
    connect(DBGridFEOR, &ui::DBGrid::keyTyped, this, &EmployeeJobsPage::ShowFeorFind);
    connect(DBGridFEOR, &ui::DBGrid::titleClicked, this, [this](int column, const QString &) { FeorTitleClicked(column); });
    connect(EditFEORFind, &QLineEdit::textChanged, this, &EmployeeJobsPage::FeorFindChanged);
    connect(EditFEORFind, &QLineEdit::editingFinished, this, &EmployeeJobsPage::HideFeorFind);
    connect(closeFind, &QToolButton::clicked, PanelFEORFind, &QWidget::hide);
    // A typed job is kept when the jobs list is entered: a move to another
    // job saves it, "Mégsem" or Esc drops it.
}

void EmployeeJobsPage::follow() { jobs_->link().follow(); }

void EmployeeJobsPage::reopen() { jobs_->link().reopen(); }

void EmployeeJobsPage::showCodes()
{
    ui::guarded([this] {
        ZQueryFixdata_Feor.close();
        ZQueryFixdata_Feor.open();
        ZQueryFixdata_Feor.first();
    });
    DBGridFEOR->resetColumns();
    DBGridFEOR->setColumns(
        {{QStringLiteral("szam"), QStringLiteral("Feor szám"), 60}, {QStringLiteral("szoveg"), QStringLiteral("Megnevezés"), 380}});
    FeorTitleClicked(1);
    HideFeorFind();
}

void EmployeeJobsPage::AddFeorFromList()
{
    if (!ZQueryFixdata_Feor.active() || ZQueryFixdata_Feor.isEmpty())
        return;
    const QString code = ZQueryFixdata_Feor.fieldByName(QStringLiteral("szam")).asString();
    if (code.size() != 4)
        return;
    AddJob(code, ZQueryFixdata_Feor.fieldByName(QStringLiteral("szoveg")).asString());
    DBGridFEOR->setFocus(Qt::OtherFocusReason);
}

void EmployeeJobsPage::AddFeorFromPicker()
{
    if (!window_.dataset().active() || window_.dataset().isEmpty()) {
        ui::showWarning(kNoEmployeeText, kUserWarningTitle);
        return;
    }
    if (!openFeorPicker())
        return;
    // The picker's text: the code in its first four characters, the title
    // after the blank that follows it.
    const QString text = programState().SelectedFeorText;
    QString title = text.mid(4);
    while (!title.isEmpty() && title.front().isSpace())
        title.remove(0, 1);
    AddJob(text.left(4), title);
    DBGridFEORDolgozo->setFocus(Qt::OtherFocusReason);
}

// The FEOR picker of the code tables: gives true when the user picked a
// node; the choice is then in programState().SelectedFeorText.
bool EmployeeJobsPage::openFeorPicker()
{
    auto *picker = programWindow<TFormFeor>();
    if (!picker)
        return false;
    ui::Dialogs::current().exec(*picker);
    return !picker->Cancelled;
}

void EmployeeJobsPage::openWebFeor()
{
    if (auto *d = programWindow<TForm_Web_Feor>())
        ui::Dialogs::current().exec(*d);
}

// Adds a job unless the employee has one whose code begins with this code.
// A job being typed takes the code and title into its edit, left to the
// job's save path (a move, "Rögzít", F2); otherwise a new job is started
// (the jobs' guard asked, as for typing) and saved at once through that
// path. A refused new job is dropped (nothing was typed into it).
void EmployeeJobsPage::AddJob(const QString &code, const QString &title)
{
    db::Query &j = ZQueryDolgozo_Feor;
    bool known = false;
    if (!ui::guarded([&] {
            if (!j.active())
                reopen();
            j.forEachRow([&] {
                if (j.fieldByName(QStringLiteral("feor")).asString().startsWith(code))
                    known = true;
            });
        }) || known)
        return;
    const bool typing = j.isEditing();
    const bool written = ChangeCurrentRow(j, [&] {
        j.fieldByName(QStringLiteral("feor")).setAsString(code);
        j.fieldByName(QStringLiteral("beosztas")).setAsString(title);
    }, typing ? NewRow::Never : NewRow::Always);
    if (!written || typing)
        return;
    if (!SaveChangedRow(j) && j.isEditing())
        ui::guarded([&j] { j.cancel(); });
}

void EmployeeJobsPage::NewJob() { jobs_->routines().runInsert(); }

void EmployeeJobsPage::PostJob() { jobs_->routines().runPost(); }

void EmployeeJobsPage::CancelJob()
{
    if (editing())
        ui::guarded([this] { ZQueryDolgozo_Feor.cancel(); });
}

void EmployeeJobsPage::DeleteJob() { jobs_->routines().runDelete(); }

void EmployeeJobsPage::ShowFeorFind(const QString &typed)
{
    if (typed.isEmpty())
        return;
    const QChar c = typed.at(0);
    if (c.unicode() <= 64 && !c.isDigit())
        return;
    DBGridFEOR->setFixedHeight(kListHeightFinding);
    LabelFEORFind->setText(FeorSearchColumn == 0 ? QStringLiteral("Keresés számra:") : QStringLiteral("Keresés szövegre:"));
    PanelFEORFind->show();
    EditFEORFind->setText(typed);
    EditFEORFind->setCursorPosition(int(EditFEORFind->text().size()));
    EditFEORFind->setFocus(Qt::OtherFocusReason);
}

void EmployeeJobsPage::FeorFindChanged(const QString &)
{
    const QString capitalized = CapitalizeFindEdit(*EditFEORFind);
    if (!ZQueryFixdata_Feor.active())
        return;
    const bool byTitle = DBGridFEOR->tableModel().titleBold(1);
    ui::guarded([&] {
        ZQueryFixdata_Feor.locate(byTitle ? QStringLiteral("szoveg") : QStringLiteral("szam"), capitalized,
                                  db::LocatePartialKey);
    });
}

void EmployeeJobsPage::HideFeorFind()
{
    if (PanelFEORFind->isHidden())
        return;
    PanelFEORFind->hide();
    DBGridFEOR->setFixedHeight(kListHeight);
    DBGridFEOR->setFocus(Qt::OtherFocusReason);
}

void EmployeeJobsPage::FeorTitleClicked(int column)
{
    if (column < 0 || column > 1)
        return;
    FeorSearchColumn = column;
    DBGridFEOR->tableModel().setTitleBold(0, column == 0);
    DBGridFEOR->tableModel().setTitleBold(1, column == 1);
}

} // namespace zenka
