/*
 * Describes and runs the window of the bacteriology requests, and prints the chosen one.
 * bacteriologyDecl() hands the base class the table, grid, editors and pick rules; the constructor
 * then adds what a declaration doesn't cover: the place of issue, read-only labels and job slots.
 * FormShow() binds the employee's labels at each showing. For a print, SheetValues() gathers the
 * texts of several queries into one plain structure, from which Sheet is filled before its preview
 * opens.
 */
#include "employees/labs/TFormDolgozo_Bakteriologia.h"

#include "core/PreviewReport.h"
#include "core/TDM.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/templates/EditorPanel.h"
#include "core/users/CurrentUser.h"
#include "core/users/CurrentUser.h"
#include "employees/CurrentEmployee.h"
#include "employees/FormTexts.h"
#include "employees/labs/BacteriologyBoxes.h"
#include "platform/ui/DBInfoLabel.h"

#include <QHBoxLayout>

namespace zenka {

namespace {
// Builds the declaration by value before the base class is constructed, so nothing here can use
// the window or its widgets. The column names in gridColumns and editors must match those of the
// request query, since fields are looked up by name.
EmployeeRecordDecl bacteriologyDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_bakter"), QStringLiteral("ZQueryDolgozo_Bakter"));
    s.name = QStringLiteral("FormDolgozo_Bakteriologia");
    s.caption = QStringLiteral("Bakteriológiai vizsgálat");
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 100},
                     {QStringLiteral("naploszam"), QStringLiteral("Naplószám"), 120},
                     {QStringLiteral("ellatastipusa"), QStringLiteral("Ellátás típusa"), 250}};
    s.editors = {dateEdit("datum_kelt", "Dátum:"),
                 suggestCombo("ellatastipusa", "Ellátás típusa, térítési kat.:", bakter::CareTypes()).minWidth(260)};
    s.helpTopic = 425;
    s.longDeleteQuestion = true;
    s.showsJournalNumber = true;
    s.baselinePick.enabled = true;
    s.baselinePick.datesToday = true;   // the request is dated today, not by the examination
    // The kind of examination is named twice, here as an SQL condition and below as a plain value.
    // Change the two together, or the filter and the needed kind no longer agree.
    s.baselinePick.kindFilter = {QStringLiteral("and"), QStringLiteral("(vizsgalatfajta='Vizsgálatkérés')")};
    s.baselinePick.neededKinds = {QStringLiteral("Vizsgálatkérés")};
    s.partnerList = true;
    s.jobSlots = {{QStringLiteral("feorszam"), QStringLiteral("feorszoveg"),
                   QStringLiteral("Dolgozó beosztásának felvétele (ENTER a listán)")}};
    s.jobCopySavesAtOnce = true;
    s.jobCopyNeedsJobs = true;
    s.clientSize = QSize(860, 640);
    return s;
}

} // namespace

TFormDolgozo_Bakteriologia::TFormDolgozo_Bakteriologia(QWidget *parent) : EmployeeRecordWindow(bacteriologyDecl(), parent)
{
    DBEditKeltHely = addPlaceOfIssue(PanelAlap, QStringLiteral("Kelt helye:"));
    routines().setFirstEditor(DBEditKeltHely->edit);

    // The employee's data beside the request, read-only.
    auto info = [this](const char *name, int width = 0) {
        // A width of 0, the default, leaves the label free to grow; any other value fixes it. The
        // panel is the first parent, so Qt deletes the label with it.
        auto *l = new ui::DBInfoLabel(PanelAlap);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrame(ui::FrameType::Single);
        l->setMinimumHeight(21);
        if (width)
            l->setFixedWidth(width);
        return l;
    };
    DBInfoLabelTaj = info("DBInfoLabelTaj", 110);
    DBInfoLabelSzulDatum = info("DBInfoLabelSzulDatum", 110);
    AddCaptionedWidget(PanelAlap, QStringLiteral("TAJ szám:"), DBInfoLabelTaj);
    AddCaptionedWidget(PanelAlap, QStringLiteral("Születési idő:"), DBInfoLabelSzulDatum);
    DBInfoLabelIsz = info("DBInfoLabelIsz", 50);
    DBInfoLabelTelepules = info("DBInfoLabelTelepules", 150);
    DBInfoLabelCim = info("DBInfoLabelCim");
    auto *address = new QWidget(PanelAlap);
    auto *row = new QHBoxLayout(address);
    row->setContentsMargins(0, 0, 0, 0);
    // The three address labels were made on the panel and move here into one row under a single
    // caption. Only DBInfoLabelCim has stretch 1 and no fixed width, so it takes the space left by
    // the 50 and 150 pixel labels.
    for (QWidget *w : {static_cast<QWidget *>(DBInfoLabelIsz), static_cast<QWidget *>(DBInfoLabelTelepules),
                       static_cast<QWidget *>(DBInfoLabelCim)}) {
        w->setParent(address);
        row->addWidget(w, w == DBInfoLabelCim ? 1 : 0);
    }
    AddCaptionedWidget(PanelAlap, QStringLiteral("Lakcím:"), address);
    DBInfoLabelMhely = info("DBInfoLabelMhely");
    // The partner query is a member of this window's base, so this label can be bound once here,
    // while the employee's labels wait for FormShow().
    DBInfoLabelMhely->bind(&ZQueryPartner, QStringLiteral("nev"));
    AddCaptionedWidget(PanelAlap, QStringLiteral("Mhely:"), DBInfoLabelMhely);
    addJobSlots(PanelAlap, QStringLiteral("Tevékenységi kör:"));

    routines().setPrintHandler([this] { PrintRequestSheet(); });
}

void TFormDolgozo_Bakteriologia::FormShow()
{
    // Without a current employee the five labels are not bound here and CurrentEmployee() is not
    // called. The binding comes before the base class's FormShow(), so the labels already have
    // their source when that runs.
    if (HasCurrentEmployee()) {
        db::Query &e = CurrentEmployee();
        DBInfoLabelTaj->bind(&e, QStringLiteral("taj"));
        DBInfoLabelSzulDatum->bind(&e, QStringLiteral("datum_szuletes"));
        DBInfoLabelIsz->bind(&e, QStringLiteral("isz"));
        DBInfoLabelTelepules->bind(&e, QStringLiteral("telepules"));
        DBInfoLabelCim->bind(&e, QStringLiteral("cim"));
    }
    EmployeeRecordWindow::FormShow();
}

// Reads the request from the current row of dataset(), so the row to be printed must be the
// current one. Texts go through RowText(), while the two dates are taken as dates and leave their
// formatting to the sheet.
BacteriologyValues TFormDolgozo_Bakteriologia::SheetValues()
{
    TDM &dm = DM();
    // The owner query is shared through TDM: it is opened only when nobody has done so yet, and it
    // stays open afterwards for other users.
    if (!dm.ZQueryTulajdonos.active())
        dm.ZQueryTulajdonos.open();
    db::Query &owner = dm.ZQueryTulajdonos;
    db::Query &row = dataset();
    BacteriologyValues v;
    v.senderName = CurrentUserText(QStringLiteral("alairas_nev"));
    v.ownerIsz = RowText(owner, "isz");
    v.ownerTelepules = RowText(owner, "telepules");
    v.ownerCim = RowText(owner, "cim");
    v.ownerTelefon = RowText(owner, "telefon");
    v.ownerFax = RowText(owner, "fax");
    v.alairasAntsz = CurrentUserText(QStringLiteral("alairas_antsz"));
    v.alairasPecsetszam = CurrentUserText(QStringLiteral("alairas_pecsetszam"));
    // With no current employee, the fields set in this block keep the defaults of
    // BacteriologyValues; the rest of the sheet is filled all the same.
    if (HasCurrentEmployee()) {
        db::Query &e = CurrentEmployee();
        v.nev = RowText(e, "nev");
        v.taj = RowText(e, "taj");
        v.birth = e.fieldByName(QStringLiteral("datum_szuletes")).asDate();
        v.isz = RowText(e, "isz");
        v.telepules = RowText(e, "telepules");
        v.cim = RowText(e, "cim");
    }
    v.workplace = WorkplaceText();
    v.feorszam = RowText(row, "feorszam");
    v.feorszoveg = RowText(row, "feorszoveg");
    v.naploszam = RowText(row, "naploszam");
    v.ellatastipusa = RowText(row, "ellatastipusa");
    v.kelthely = RowText(row, "kelthely");
    v.datumKelt = row.fieldByName(QStringLiteral("datum_kelt")).asDate();
    return v;
}

void TFormDolgozo_Bakteriologia::PrintRequestSheet()
{
    // Every print collects the values anew, so the sheet follows the row as it stands now and not
    // as it was at the last print.
    Sheet.Fill(SheetValues());
    PreviewReport(Sheet.Printout, this);
}

} // namespace zenka
