/*
 * Builds the window for employability opinions together with its two printouts. opinionDecl
 * describes the record to the base class, and the constructor adds what the declaration leaves
 * open: the place of issue, the restriction boxes and the job slots. Both printouts are laid out
 * once, while the window is built; their values are functions that read the record, the employee
 * and the user when they are called. The print panel's choices and F6 go through printDocument,
 * which notes the wanted document in clientCopy_, and printChosen reads that flag. One list of
 * restriction items feeds the window's boxes, the detailed pages and the client copy.
 */
#include "employees/employability/TFormDolgozo_Foglalkoz.h"

#include "core/TextRoutines.h"
#include "core/PreviewReport.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/PrintPanel.h"
#include "core/users/CurrentUser.h"
#include "core/users/CurrentUser.h"
#include "employees/CurrentEmployee.h"
#include "employees/FormTexts.h"
#include "employees/boatcrew/BoatCrewRegulationWindows.h"
#include "employees/employability/RestrictionItems.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/PageControl.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace zenka {

namespace {
// The captions are UTF-8 literals with accented letters, so they need this decoding; reading them
// as Latin-1 would turn each accented letter into two wrong characters. row() can use Latin-1
// because it is given plain ASCII column names.
QString u(const char *text) { return QString::fromUtf8(text); }
// The left edge shared by both printouts; columns and indents are written as offsets from it, so a
// change here moves the text block but not the signature lines, which start at a fixed 105.
constexpr double kLeft = 18;

// The column names given to the editors are the same ones that buildOpinion and buildClientCopy
// read by name at print time, so renaming a column means changing it in both places.
EmployeeRecordDecl opinionDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_foglalkoz"), QStringLiteral("ZQueryDolgozo_Foglalkoz"));
    s.name = QStringLiteral("FormDolgozo_Foglalkoz");
    s.caption = QStringLiteral("Szakvélemény a foglalkoztathatóságról");
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Kelt"), 100},
                     {QStringLiteral("datum_ervenyes"), QStringLiteral("Érvényes"), 100}};
    // The first row's first pair is kept for the place of issue, which the
    // window puts before the date of issue.
    s.editors = {
        dateEdit("datum_kelt", "Kelt:").at(0, 1),
        dateEdit("datum_ervenyes", "Érvényes:").at(1, 0),
        suggestCombo("szakvelemeny", "Szakvéleményt kiállító :", {"szakellátó hely orvosa", "szolgáltató hely orvosa"})
            .at(1, 1),
    };
    // The chances and the verdict under their captions.
    s.editorGroups = {{QStringLiteral("GroupBoxEselyek"),
                       QStringLiteral("Munkavállalási és munkahely-megtartási esélyei:"),
                       {check("csokken", "csökkentek"), check("nemcsokken", "nem csökkentek")},
                       2},
                      {QStringLiteral("GroupBoxNevezett"),
                       QStringLiteral("A nevezett :"),
                       {check("foglalkozhat", "Foglalkoztatható"), check("idegfoglkozhat", "ideiglenesen nem foglalkoztatható"),
                        check("nemfoglalkozhat", "nem foglalkoztatható"),
                        check("egfoglalkozhat", "megfelelő munkafeltételeklel foglalkoztatható"),
                        edit("kovvizsg", "legközelebbi vizsgálat ").minWidth(30).followedBy("hét múlva")},
                       2}};
    // Both pages are declared without editors and are filled later by the constructor and
    // buildRestrictionPage, which look them up by these object names. A name changed only here
    // would make findChild return null there.
    s.editorPages = {{QStringLiteral("TabSheetKorlatozasok"), QStringLiteral("Foglalkoztatási korlátozások"), {}, {}, 2},
                     {QStringLiteral("TabSheetMunkakor"), QStringLiteral("Munkakör megadása"), {}, {}, 2}};
    s.helpTopic = 423;
    s.longDeleteQuestion = true;
    s.showsJournalNumber = true;
    s.signingDoctorDefault = true;
    s.baselinePick.enabled = true;
    // The condition opens with "and", so it only makes sense after another condition. It names the
    // same kind as neededKinds below, and the two have to change together.
    s.baselinePick.kindFilter = {QStringLiteral("and (vizsgalatfajta='Foglalkoztathatóság')")};
    s.baselinePick.neededKinds = {QStringLiteral("Foglalkoztathatóság")};
    // The slot stores the job's number and its text in two columns; header() prints the text
    // column as "Munkaköre:" on both documents.
    s.jobSlots = {{QStringLiteral("feorszam"), QStringLiteral("feorszoveg"),
                   QStringLiteral("Dolgozó beosztásának felvétele (ENTER a listán)")}};
    s.jobCopySavesAtOnce = true;
    s.clientSize = QSize(900, 700);   // with its title bar within a 1366 x 768 screen
    return s;
}
} // namespace

// The base constructor receives the whole declaration first, so the body can already ask for the
// "datum_kelt" editor and for the two pages by name.
TFormDolgozo_Foglalkoz::TFormDolgozo_Foglalkoz(QWidget *parent) : EmployeeRecordWindow(opinionDecl(), parent)
{
    // The place of issue has to exist before the next line, which makes its edit field the
    // window's first editor in place of a declared one.
    DBEditKeltHely = addPlaceOfIssue(PanelAlap, QStringLiteral("Kelt helye:"), editor(QStringLiteral("datum_kelt")), true);
    routines().setFirstEditor(DBEditKeltHely->edit);
    addSigningDoctor(PanelAlap);
    buildRestrictionPage();
    addJobSlots(editorPages()->findChild<QWidget *>(QStringLiteral("TabSheetMunkakor")), QStringLiteral("Tevékenységi kör:"));
    // The two pages are shown as buttons; the window has no page key.
    editorPages()->pageTabBar()->buttonStyle = true;
    keys->unbind(Qt::Key_F9);

    PanelPrinterCenter = new PrintPanel(*this);
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButtonReszletes"),
                                    QStringLiteral("Részletes szakvélemény nyomtatása <F5>"), [this] { DoPrintOpinion(); });
    // The radio button is kept because the note button is placed beside it.
    QRadioButton *client = PanelPrinterCenter->addPrintout(
        QStringLiteral("RadioButtonUgyfel"), QStringLiteral("Ügyfélpéldány nyomtatása <F6>"), [this] { DoPrintClientCopy(); });
    SpeedButtonMegjegyzes = PanelPrinterCenter->addButtonBeside(client, QStringLiteral("SpeedButtonMegjegyzes"),
                                                                QStringLiteral("?"), QStringLiteral("Megjegyzés"));
    connect(SpeedButtonMegjegyzes, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp12>(); });
    PanelPrinterCenter->setPlacement(785, 500, 240, 80);
    PanelPrinterCenter->takeOverPrintButton(routines());
    PanelPrinterCenter->showOnKey(Qt::Key_F12);
    SpeedButtonPrint->setText(QStringLiteral("Nyomtatás <F12>"));

    buildOpinion();
    buildClientCopy();
    // Sets the handler that picks the document from clientCopy_. The panel's choices and F6 call
    // printDocument instead, which sets that flag before it starts the print.
    routines().setPrintHandler([this] { printChosen(); });
    keys->bind(Qt::Key_F6, [this] { DoPrintClientCopy(); });
}

// Members are destroyed in reverse order of declaration, so forms_ goes before OpinionSecondPage
// and ClientCopy, the reports its forms were made on. Keep forms_ declared after them.
TFormDolgozo_Foglalkoz::~TFormDolgozo_Foglalkoz() = default;

// Fills the restrictions page with one grid row per item: the exclusion box, the restriction box
// and the caption. The boxes are ordinary editors on the window's dataset, bound through the
// column names the item derives from its code; code "1_31" gives "_1_31_ki" and "_1_31_ko".
void TFormDolgozo_Foglalkoz::buildRestrictionPage()
{
    QWidget *page = editorPages()->findChild<QWidget *>(QStringLiteral("TabSheetKorlatozasok"));
    auto *scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("ScrollBoxKorlatozasok"));
    // Lets the box follow the width of the scroll area, so the long captions wrap to the visible
    // width and the list scrolls downwards.
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(220);
    auto *box = new QWidget(scroll);
    auto *grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("kizáró"), box), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("korlátozó"), box), 0, 1);
    // Row 0 holds the two headings, so the items start at row 1.
    int r = 1;
    for (const employability::RestrictionItem &item : employability::RestrictionItems()) {
        // The check boxes get an empty caption, because the item's text stands once in the third
        // column and serves both boxes.
        grid->addWidget(CreateEditor(editors::check(item.exclusionColumn(), {}), dataset(), box), r, 0, Qt::AlignHCenter);
        grid->addWidget(CreateEditor(editors::check(item.restrictionColumn(), {}), dataset(), box), r, 1, Qt::AlignHCenter);
        auto *caption = new QLabel(item.caption, box);
        caption->setWordWrap(true);
        grid->addWidget(caption, r, 2);
        ++r;
    }
    // The caption column takes all the spare width, which keeps the two box columns narrow and
    // next to each other.
    grid->setColumnStretch(2, 1);
    scroll->setWidget(box);
    AddPanelWidget(page, scroll, true);
}

// Brings the window to the same starting state at every showing: print panel hidden, first page in
// front and the restriction list at its top, however it was left before.
void TFormDolgozo_Foglalkoz::FormShow()
{
    PanelPrinterCenter->hide();
    EmployeeRecordWindow::FormShow();
    editorPages()->setCurrentIndex(0);
    if (auto *scroll = findChild<QScrollArea *>(QStringLiteral("ScrollBoxKorlatozasok")))
        scroll->verticalScrollBar()->setValue(0);
}

// Text of one column of the record the dataset stands on at the moment of the call. The printouts
// call it from inside their value functions, so they show the record being printed and not the one
// present when the window was built.
QString TFormDolgozo_Foglalkoz::row(const char *field) { return PrintedForm::text(dataset(), QString::fromLatin1(field)); }

// The choice travels to printChosen through clientCopy_, since the print handler takes no
// argument. The flag is put back to false afterwards, so a print started without this method gives
// the detailed opinion.
void TFormDolgozo_Foglalkoz::printDocument(bool clientCopy)
{
    clientCopy_ = clientCopy;
    DoPrint();
    clientCopy_ = false;
    PanelPrinterCenter->hide();
}

void TFormDolgozo_Foglalkoz::printChosen()
{
    // The baseline examination belonging to this opinion is looked up by the record's key first;
    // when it is not found, nothing is previewed.
    if (!baselinePick()->Locate(dataset().fieldByName(QStringLiteral("dolgozo_foglalkoz_akod")).value()))
        return;
    PreviewReport(clientCopy_ ? ClientCopyPrintout : RecordPrintout, this);
}

// ------------------------------------------------------------------ printouts

// The owner's header, the title and the client's data; gives the y under them.
double TFormDolgozo_Foglalkoz::header(PrintedForm &f, bool addressAlways, const QString &title)
{
    // The owner's and user's lines are functions too, so later changes in those data reach the
    // next print without a new layout.
    f.value(kLeft, 10, 120, [] { return PrintedForm::owner("nev"); }).caption = OwnerCaption();
    f.value(kLeft, 15, 120, [addressAlways] { return PrintedForm::ownerAddress(addressAlways); }, 10, false).caption =
        OwnerCaption();
    f.value(kLeft, 20, 120, [] { return PrintedForm::owner("telefon"); }, 10, false).caption = OwnerCaption();
    f.value(kLeft, 25, 120, [] { return u("Kilencjegyű azonosító: ") + CurrentUserText(QStringLiteral("alairas_antsz")); },
            10, false)
        .caption = OwnerCaption();
    f.label(kLeft, 36, title, 13, true);
    double y = 48;
    const std::pair<const char *, const char *> client[] = {
        {"Az ügyfél neve:", "nev"}, {"TAJ száma:", "taj"}, {"Szül. hely:", "szuletes_hely"}, {"Szül. idő:", "datum_szuletes"}};
    // The caption and the column name stand side by side here; a further line of client data needs
    // only a new pair, and the "Munkaköre:" line and the returned y move down by 6 with it.
    for (const auto &[caption, column] : client) {
        f.label(kLeft, y, u(caption));
        // The column pointer is copied into the function, which outlives this loop; it points to a
        // string literal, so it stays valid. Without a current employee the value is empty.
        f.value(kLeft + 35, y, 120, [c = column] {
             return HasCurrentEmployee() ? PrintedForm::text(CurrentEmployee(), QString::fromLatin1(c)) : QString();
         }).caption = u(caption);
        y += 6;
    }
    f.label(kLeft, y, u("Munkaköre:"));
    f.value(kLeft + 35, y, 140, [this] { return row("feorszoveg"); }).caption = u("Munkaköre:");
    // The four client lines start at 48 and step by 6, so "Munkaköre:" stands at 72 and the caller
    // goes on at 81.
    return y + 9;
}

// Lays out the two pages of the detailed opinion. A running y is handed from block to block, so a
// change in one block's height shifts what follows it on the same page.
void TFormDolgozo_Foglalkoz::buildOpinion()
{
    RecordPage.title = OpinionSecondPage.title = QStringLiteral("Részletes szakvélemény");
    // The printout is emptied before the two pages are added, so it holds just these, in this
    // order.
    RecordPrintout.clear();
    RecordPrintout.add(RecordPage);
    RecordPrintout.add(OpinionSecondPage);
    // Returns a function that reads the column when called. It holds its own copy of the column
    // name, because the item helpers below work with names that are gone once the line is laid
    // out.
    const auto flag = [this](const QString &c) { return [this, c] { return PrintedForm::flag(dataset(), c); }; };
    const auto &items = employability::RestrictionItems();
    const auto headings = [](PrintedForm &f, double y) {
        f.label(kLeft, y, u("kizáró"), 8, true);
        f.label(kLeft + 13, y, u("korlátozó"), 8, true);
        f.label(kLeft + 30, y, u("tényezők"), 8, true);
        return y + 5;
    };
    // Places one item and returns the y for the next. It captures by reference and may only be
    // used within this method; the functions it leaves in the form hold copies.
    const auto itemLine = [&](PrintedForm &f, const employability::RestrictionItem &item, double y) {
        f.box(kLeft + 2, y, flag(item.exclusionColumn()));
        f.box(kLeft + 16, y, flag(item.restrictionColumn()));
        f.memo(kLeft + 30, y, 145, 8, [c = employability::DetailedCaption(item)] { return c; }, 8);
        // The row height follows the length of the caption: up to 95 characters count as one line
        // and take 4.8, from 96 on the item gets 8.5 for two lines.
        return y + (item.caption.size() > 95 ? 8.5 : 4.8);
    };

    // The forms are held by pointer, so p1 stays valid when the second form is added to the
    // vector.
    auto &p1 = *forms_.emplace_back(std::make_unique<PrintedForm>(RecordPage));
    double y = header(p1, false, u("Foglalkozás-egészségügyi szakvélemény a foglalkoztathatóságról"));
    p1.label(kLeft, y, u("I. Munkavállalási és munkahely-megtartási esélyei egészségkárosodás miatt"), 10, true);
    y += 6;
    p1.box(kLeft, y, flag(QStringLiteral("csokken")));
    p1.label(kLeft + 5, y, u("csökkentek"));
    p1.box(kLeft + 50, y, flag(QStringLiteral("nemcsokken")));
    p1.label(kLeft + 55, y, u("nemcsökkentek"));
    y += 8;
    p1.label(kLeft, y, u("II. Foglalkoztatási korlátozások"), 10, true);
    y = headings(p1, y + 6);
    // The index is shared by both loops: the first page stops before item "5_5" and the second
    // page goes on from there, so no item is lost or printed twice. If that code disappeared from
    // the list, all items would land on the first page.
    std::size_t i = 0;
    for (; i < items.size() && items[i].code != QLatin1String("5_5"); ++i)
        y = itemLine(p1, items[i], y);

    auto &p2 = *forms_.emplace_back(std::make_unique<PrintedForm>(OpinionSecondPage));
    y = headings(p2, 12);
    for (; i < items.size(); ++i)
        y = itemLine(p2, items[i], y);
    y += 5;
    p2.box(kLeft, y, flag(QStringLiteral("foglalkozhat")));
    p2.label(kLeft + 5, y, u(" III. A nevezett foglalkoztatható"), 10, true);
    y += 6;
    p2.box(kLeft, y, flag(QStringLiteral("idegfoglkozhat")));
    p2.label(kLeft + 5, y, u("ideiglenesen nem foglalkoztatható"));
    // The weeks are set into the sentence at print time: with 6 in kovvizsg it reads "a
    // legközelebbi vizsgálat 6 hét múlva".
    p2.value(kLeft + 70, y, 100, [this] { return u("a legközelebbi vizsgálat ") + row("kovvizsg") + u(" hét múlva"); }, 10, false)
        .caption = u("ideiglenesen nem foglalkoztatható");
    y += 6;
    p2.box(kLeft, y, flag(QStringLiteral("egfoglalkozhat")));
    p2.label(kLeft + 5, y, u("egészségi állapotának megfelelő munkafeltételeket biztosító munkahelyen foglalkoztatható"));
    y += 6;
    p2.box(kLeft, y, flag(QStringLiteral("nemfoglalkozhat")));
    p2.label(kLeft + 5, y, u(" nem foglalkoztatható"));
    y += 10;
    p2.label(kLeft, y, u("Kelt:"));
    p2.value(kLeft + 12, y, 100, [this] { return JoinedParts({row("kelthely"), row("datum_kelt")}); }).caption = u("Kelt:");
    p2.label(kLeft + 10, y + 12, u("P. H."));
    p2.line(105, y + 14, 75);
    // The doctor's name and the kind of practice come from the opinion's row, the stamp number
    // from the current user's data.
    p2.value(105, y + 15, 75, [this] { return row("alairas_nev"); }).caption = u("a szakvéleményt kiállító orvos");
    p2.value(105, y + 20, 90, [this] { return u("foglalkozás-egészségügyi ") + row("szakvelemeny"); }, 10, false).caption =
        u("a szakvéleményt kiállító orvos");
    p2.value(105, y + 25, 75, [] { return u("pecsétszáma: ") + CurrentUserText(QStringLiteral("alairas_pecsetszam")); }, 10,
             false)
        .caption = u("a szakvéleményt kiállító orvos");
}

// Lays out the one-page copy for the client, which names only the items that are ticked instead of
// showing every box. The two lists are joined with line breaks into memos of fixed height.
void TFormDolgozo_Foglalkoz::buildClientCopy()
{
    ClientCopy.title = QStringLiteral("Ügyfélpéldány");
    ClientCopyPrintout.add(ClientCopy);
    auto &f = *forms_.emplace_back(std::make_unique<PrintedForm>(ClientCopy));
    double y = header(f, true, u("Szakvélemény a foglalkoztathatóságról"));
    // Both lists are made anew from the row at every print.
    const auto lists = [this] {
        return employability::ClientCopyLists([this](const QString &c) { return PrintedForm::flag(dataset(), c); });
    };
    f.label(kLeft, y, u("Foglalkoztatási korlátozások:"), 10, true);
    f.memo(kLeft + 5, y + 6, 170, 80, [lists] { return lists().restrictions.join(QLatin1Char('\n')); }, 9).caption =
        u("Foglalkoztatási korlátozások:");
    // Each list has a block of 90: its heading, then a memo of 80 that starts 6 lower. From 81 the
    // blocks start at 81 and 171, the validity line stands at 261 and the stamp number at 291, so
    // there is little room to enlarge a block.
    y += 90;
    f.label(kLeft, y, u("Foglalkoztatási kizárások:"), 10, true);
    f.memo(kLeft + 5, y + 6, 170, 80, [lists] { return lists().exclusions.join(QLatin1Char('\n')); }, 9).caption =
        u("Foglalkoztatási kizárások:");
    y += 90;
    f.label(kLeft, y, u("A foglalkoztathatósági szakvélemény érvényes:"));
    f.value(kLeft + 80, y, 40, [this] { return row("datum_ervenyes"); }).caption =
        u("A foglalkoztathatósági szakvélemény érvényes:");
    y += 7;
    f.label(kLeft, y, u("Kelt:"));
    f.value(kLeft + 12, y, 100, [this] { return JoinedParts({row("kelthely"), row("datum_kelt")}); }).caption = u("Kelt:");
    f.label(kLeft + 10, y + 10, u("P. H."));
    f.line(105, y + 12, 75);
    f.value(105, y + 13, 75, [this] { return row("alairas_nev"); }).caption = u("a szakvéleményt kiállító orvos");
    f.label(105, y + 18, u("a szakvéleményt kiállító orvos"));
    f.value(105, y + 23, 75, [] { return u("pecsétszáma: ") + CurrentUserText(QStringLiteral("alairas_pecsetszam")); }, 10,
            false)
        .caption = u("a szakvéleményt kiállító orvos");
}

} // namespace zenka
