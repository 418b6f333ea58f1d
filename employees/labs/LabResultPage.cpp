#include "employees/labs/LabResultPage.h"

#include "core/templates/RecordSave.h"
#include "core/controls/NameEdit.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/TemplateTexts.h"
#include "employees/CurrentEmployee.h"
#include "employees/EmployeeRecordWindow.h"
#include "employees/labs/LabRules.h"
#include "core/users/CurrentUser.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/UiErrors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace zenka {

namespace {
const QString kName = QStringLiteral("megnevezes");
const QString kCopied[] = {QStringLiteral("megnevezes"), QStringLiteral("rovidites"), QStringLiteral("egyseg"),
                           QStringLiteral("refalso"), QStringLiteral("reffelso")};

DetailListDecl linesDecl(const LabResultPageDecl &p)
{
    using namespace editors;
    DetailListDecl d;
    ListDecl &l = d.list;
    l.datasetName = QStringLiteral("ZQueryDolgozo_Labor_") + p.suffix;
    l.sql = {QStringLiteral("select *"), QStringLiteral("from ") + p.table,
             QStringLiteral("where (") + p.table + QStringLiteral("_lkod=:lkod)"), QStringLiteral("order by megnevezes")};
    l.table = p.table;
    l.key = p.table + QStringLiteral("_kod");
    l.gridColumns = {{kName, QStringLiteral("Megnevezés"), 115},  {QStringLiteral("rovidites"), QStringLiteral("Rövidítés"), 60},
                     {QStringLiteral("egyseg"), QStringLiteral("Egység"), 50}, {QStringLiteral("refalso"), QStringLiteral("Alsó"), 40},
                     {QStringLiteral("reffelso"), QStringLiteral("Felső"), 40}, {QStringLiteral("mert"), QStringLiteral("Mért"), 45},
                     {QStringLiteral("elteres"), QStringLiteral("Eltérés"), 50}};
    l.editors = {edit("mert", "Labor eredmény:").named(QStringLiteral("DBEditMert") + p.suffix).minWidth(80)};
    l.routines = RoutineOptions::innerList();
    d.gridName = QStringLiteral("DBGridLabor") + p.suffix;
    d.panelName = QStringLiteral("PanelEredmeny") + p.suffix;
    d.link = {.linkParam = QStringLiteral("lkod"), .linkField = p.table + QStringLiteral("_lkod")};
    d.cancelButton = {.name = QStringLiteral("SpeedButtonCancel") + p.suffix, .caption = QStringLiteral("Mégsem"),
                      .hint = QStringLiteral("Mégsem")};
    d.postButton = {.name = QStringLiteral("SpeedButtonPost") + p.suffix, .caption = QStringLiteral("Rögzítés"),
                    .hint = QStringLiteral("Rögzítés")};
    d.deleteButton = {.name = QStringLiteral("SpeedButtonDelete") + p.suffix, .caption = p.deleteCaption,
                      .hint = p.deleteCaption};
    return d;
}
} // namespace

const QString LabResultPage::NoRequestText =
    QStringLiteral("Előbb fel kell venni a vizsgálat okát!\nÚj tétel-re kattintva, majd rögzíteni!");
const QString LabResultPage::NotANumberText =
    QStringLiteral("Az eltérés nem számolható: a mért vagy a referencia érték nem szám!");

LabResultPage::LabResultPage(EmployeeRecordWindow &window, LabResultPageDecl decl, QWidget *page)
    : QObject(&window), window_(window), decl_(std::move(decl))
{
    window.addQuery(Catalogue, QStringLiteral("ZQueryFixdata_") + decl_.suffix,
                    {QStringLiteral("select *"), QStringLiteral("from ") + decl_.catalogue, QStringLiteral("order by megnevezes")});
    Catalogue.readOnly = true;

    auto *box = new QWidget(page);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const auto lineList = linesDecl(decl_);
    lines_ = std::make_unique<DetailList>(window, window.list(), lineList, box);
    DBGridLines = lines_->grid();
    // The lines show every column, the deviation last, without scrolling
    // sideways: the deviation takes the width the others leave, and the grid
    // asks its layout for all of them. The catalogue shares the rest.
    DBGridLines->setLastColumnFits(true);
    DBEditMert = qobject_cast<ui::DBEdit *>(lines_->editor(QStringLiteral("mert")));
    SpeedButtonPost = lines_->postButton();
    SpeedButtonCancel = lines_->cancelButton();
    // The delete button stays in the lines' own button bar, and the add
    // button stands over the catalogue, so that both lists have the page's
    // width between them.
    SpeedButtonDelete = lines_->deleteButton();
    row->addWidget(lines_->widget(), 1);

    // The catalogue with the add button and its find field.
    auto *codes = new QVBoxLayout;
    auto *adding = new QHBoxLayout;
    SpeedButtonAdd = ui::textButton(box, QStringLiteral("SpeedButtonAdd") + decl_.suffix, QStringLiteral("<< Hozzáadás"),
                                    QStringLiteral("A kijelölt vizsgálat hozzáadása"));
    adding->addWidget(SpeedButtonAdd);
    adding->addStretch();
    codes->addLayout(adding);
    PanelFind = new QFrame(box);
    PanelFind->setObjectName(QStringLiteral("PanelFind") + decl_.suffix);
    auto *find = new QHBoxLayout(PanelFind);
    find->setContentsMargins(2, 2, 2, 2);
    find->addWidget(new QLabel(QStringLiteral("Keresés:"), PanelFind));
    EditFind = new QLineEdit(PanelFind);
    EditFind->setObjectName(QStringLiteral("EditFind") + decl_.suffix);
    find->addWidget(EditFind, 1);
    auto *closeFind = ui::textButton(PanelFind, QStringLiteral("SpeedButtonFindClose") + decl_.suffix, QStringLiteral("X"), QString());
    find->addWidget(closeFind);
    PanelFind->hide();
    codes->addWidget(PanelFind);
    DBGridCatalogue = new ui::DBGrid(box);
    DBGridCatalogue->setObjectName(QStringLiteral("DBGridFixdata_") + decl_.suffix);
    DBGridCatalogue->setDataset(&Catalogue);
    DBGridCatalogue->setColumns({{kName, QStringLiteral("Megnevezés"), 170}, {QStringLiteral("rovidites"), QStringLiteral("Rövidítés"), 65}});
    // The abbreviation takes the width the name leaves, so that the catalogue
    // never scrolls sideways; the list asks its layout for both columns.
    DBGridCatalogue->setLastColumnFits(true);
    codes->addWidget(DBGridCatalogue, 1);
    row->addLayout(codes, 1);
    AddPanelWidget(page, box, true);

    connect(SpeedButtonAdd, &QToolButton::clicked, this, &LabResultPage::AddTest);
    // The delete button deletes at once, without the question.
    lines_->routines().deleteAction.add([this](const auto &) { DeleteLine(); }, this);
    // The deviation goes with the measured value in the line's own post,
    // whichever way the line is saved (the button, F2, a click on another line).
    Lines().beforePost.add([this](db::Dataset &l) { setDeviation(l); }, this);
    lines_->routines().afterSave.add([this] {
        if (std::exchange(deviationUnknown_, false))
            ui::showMessage(NotANumberText);
    }, this);
    connect(DBGridCatalogue, &ui::DBGrid::keyTyped, this, &LabResultPage::showFind);
    connect(EditFind, &QLineEdit::textChanged, this, &LabResultPage::findChanged);
    connect(EditFind, &QLineEdit::editingFinished, this, &LabResultPage::hideFind);
    connect(closeFind, &QToolButton::clicked, this, &LabResultPage::hideFind);
    // A typed result is kept when the line list is entered: a click on
    // another line saves it, "Mégsem" or Esc drops it.
}

LabResultPage::~LabResultPage() = default;

void LabResultPage::Open()
{
    ui::guarded([this] {
        Catalogue.close();
        Catalogue.open();
    });
    // The lines follow the request list, which the show has just opened:
    // they are read only when they do not hold the current request's yet.
    lines_->link().follow();
}

void LabResultPage::Reread() { lines_->link().reopen(); }

bool LabResultPage::lineEditing() const { return Lines().isEditing(); }

void LabResultPage::CancelLine()
{
    if (lineEditing())
        ui::guarded([this] { Lines().cancel(); });
}

void LabResultPage::AddTest()
{
    db::Query &request = window_.dataset();
    if (!request.active() || request.isEmpty()) {
        ui::showMessage(NoRequestText);
        return;
    }
    if (window_.routines().IsEditing())
        return;
    window_.routines().RefreshAndLocate(false);
    if (!request.active() || request.isEmpty() || !Catalogue.active() || Catalogue.isEmpty())
        return;
    Reread();
    db::Query &l = Lines();
    // Only a line of exactly this name keeps the test out ("Glükóz" may
    // stand beside "Glükóz terheléses").
    const QString name = Catalogue.fieldByName(kName).asString();
    bool known = false;
    l.forEachRow([&] {
        if (l.fieldByName(kName).asString() == name)
            known = true;
    });
    if (known)
        return;
    const bool added = ui::guarded([&] { l.append(); }) && PostNow(l, [&] {
        l.fieldByName(decl_.table + QStringLiteral("_pkod")).setAsInteger(WorkingPartner());
        l.fieldByName(decl_.table + QStringLiteral("_tkod")).setAsInteger(WorkingSite());
        l.fieldByName(decl_.table + QStringLiteral("_dkod")).setAsInteger(CurrentEmployeeKod());
        l.fieldByName(decl_.table + QStringLiteral("_lkod")).setValue(request.fieldByName(window_.decl().key).value());
        for (const QString &c : kCopied)
            l.fieldByName(c).setAsString(Catalogue.fieldByName(c).asString());
    });
    if (!added) {
        // Nothing was typed: the refused line goes, the user has read why.
        if (l.isEditing())
            ui::guarded([&l] { l.cancel(); });
        return;
    }
    Reread();
    DBGridCatalogue->setFocus(Qt::OtherFocusReason);
}

void LabResultPage::DeleteLine()
{
    db::Query &l = Lines();
    if (!l.active() || l.isEmpty())
        return;
    CancelLine();
    DeleteNow(l);
    DBGridLines->setFocus(Qt::OtherFocusReason);
}

// The deviation of an edited line from its limits, set in the line's post
// (a new line appended from the catalogue is not evaluated). A value that is
// no number keeps the measured value, leaves no stale deviation beside it,
// and is told after the save.
void LabResultPage::setDeviation(db::Dataset &l)
{
    deviationUnknown_ = false;
    if (l.state() != db::DatasetState::Edit)
        return;
    auto text = [&l](const char *c) { return l.fieldByName(QString::fromLatin1(c)).asString(); };
    const std::optional<QString> deviation = lab::Deviation(text("mert"), text("refalso"), text("reffelso"));
    if (deviation)
        l.fieldByName(QStringLiteral("elteres")).setAsString(*deviation);
    else
        l.fieldByName(QStringLiteral("elteres")).clear();
    deviationUnknown_ = !deviation;
}

void LabResultPage::showFind(const QString &typed)
{
    if (typed.isEmpty() || typed.at(0).unicode() < u'A')
        return;
    PanelFind->show();
    EditFind->setText(typed);
    EditFind->setCursorPosition(int(EditFind->text().size()));
    EditFind->setFocus(Qt::OtherFocusReason);
}

void LabResultPage::findChanged()
{
    const QString text = CapitalizeFindEdit(*EditFind);
    db::Query &l = Lines();
    if (!l.active() || text.isEmpty())
        return;
    ui::guarded([&] { l.locate(kName, text, db::LocatePartialKey); });
}

void LabResultPage::hideFind()
{
    if (PanelFind->isHidden())
        return;
    PanelFind->hide();
    DBGridCatalogue->setFocus(Qt::OtherFocusReason);
}

} // namespace zenka
