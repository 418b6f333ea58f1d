/*
 * Edits the single contract row of the working partner and prints it. When the window opens,
 * FormShow loads the partner and its sites, and a partner without a contract gets a row that is
 * filled, counted and stored at once. The recount and emblem buttons write through storeContract,
 * which saves straight away and flags the save as the window's own, while typed values wait for
 * the ordinary save. The report layout is built once in the constructor; before a preview
 * prepareReport reloads both text parts, the formula switch and the emblem, and the other values
 * are read through callbacks.
 */
#include "employers/contract/TFormEgyeb_Szerzodes.h"
#include "core/users/CurrentUser.h"

#include "employers/contract/EmblemFile.h"

#include "core/templates/RecordSave.h"
#include "core/AppSettings.h"
#include "core/PreviewReport.h"
#include "core/SplashProgress.h"
#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/TemplateTexts.h"
#include "core/templates/TypedRows.h"
#include "core/startup/ProgramWindow.h"
#include "employers/contract/ContractPlaceholders.h"
#include "employers/texts/TFormWords.h"
#include "platform/db/DbError.h"
#include "platform/files/PathCase.h"
#include "platform/files/RtfDocument.h"
#include "platform/system/ProgramLog.h"
#include "platform/report/Units.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/UiErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {


namespace {

// Declares the dataset, the editor pages and the side panel that the constructor then completes
// with its own widgets.
RecordWindowDecl contractDecl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormEgyeb_Szerzodes");
    s.caption = QStringLiteral("Foglalkozás-egészségügyi szerződés");
    s.datasetName = QStringLiteral("ZQueryEgyeb_Szerzodes");
    // The :pkod parameter is filled by prepareQueries with the working partner, so the window
    // holds the rows of that partner alone.
    s.sql = {QStringLiteral("select * "), QStringLiteral("from egyeb_szerzodes"),
             QStringLiteral("where (egyeb_szerzodes_pkod=:pkod) ")};
    s.table = QStringLiteral("egyeb_szerzodes");
    s.key = QStringLiteral("egyeb_szerzodes_kod");
    s.gridHidden = true;
    s.clientSize = QSize(900, 560);
    // The order of the pages matters: the constructor adds its widgets by index (0 basic data, 1
    // headcounts, 2 emblem), and showing or saving goes back to index 0. Field names must match
    // the table's columns letter for letter, so letszem_c is spelled here just as Recount writes
    // it.
    s.editorPages = {
        {"TabSheetAlap", "Alapadatok <F9>",
         {edit("birosag", "Eljáró biróság:"),
          suggestCombo("fizetes", "Fizetési mód:", {"készpénzben", "átutalással"}),
          suggestCombo("fizetesido", "Fizetés ideje:", {"havonta", "negyedévente", "félévente", "évente"}),
          dateEdit("datum_kelt", "Szerződéskötés ideje:"), dateEdit("datum_hataly", "Szerződés hatálya:"),
          check("keplet", "Képlet megjelenítése a szövegben")},
         {}},
        {"TabSheetLetszam", "Létszám adatok <F9>",
         {edit("letszam", "Teljes létszám:"), edit("letszam_a", "A osztály:"), edit("letszam_b", "B osztály:"),
          edit("letszem_c", "C osztály:"), edit("letszam_d", "D osztály:"), edit("ft_a", "A kategória/Forint/Fő:"),
          edit("ft_b", "B kategória/Forint/Fő:"), edit("ft_c", "C kategória/Forint/Fő:"),
          edit("ft_d", "D kategória/Forint/Fő:")},
         {}},
        {"TabSheetEmblema", "Embléma <F9>", {infoLabel("emblema", "Kép:").span(3)}, {}},
    };
    s.besideGrid = {.name = QStringLiteral("PanelAdatok"), .alignTop = true};
    s.routines = RoutineOptions::noReloadAfterDelete();
    return s;
}

} // namespace

TFormEgyeb_Szerzodes::TFormEgyeb_Szerzodes(QWidget *parent) : RecordWindow(contractDecl(), parent)
{
    // Gives a lookup query its name, the connection of the main dataset and its SQL, makes it
    // read-only and registers it with the window. Opening is left to FormShow, which knows the
    // working partner by then.
    auto setup = [this](db::Query &q, const char *name, QStringList sql) {
        q.setObjectName(QString::fromLatin1(name));
        q.setConnection(dataset().connection());
        q.readOnly = true;
        q.sql = std::move(sql);
        addDataset(&q);
    };
    setup(ZQueryPartner, "ZQueryPartner", {"select *", "from partner", "order by nev"});
    setup(ZQueryTelephely, "ZQueryTelephely",
          {"select *", "from telephely", "where telephely_pkod=:parampkod", "order by telephely_kod asc"});
    // The headcount query is set up by hand, without SQL and without addDataset, because Recount
    // writes its text, opens it and closes it again within one call.
    ZQueryFEOsztaly.setObjectName(QStringLiteral("ZQueryFEOsztaly"));
    ZQueryFEOsztaly.setConnection(dataset().connection());
    ZQueryFEOsztaly.readOnly = true;

    SpeedButtonInsert->hide();   // a contract row is made only by the window

    ui::PageControl *pages = editorPages();
    // The place of signing with the town lookup; its town list is the one the
    // placeholders name "fixdata_helyseg".
    DBEditKeltHely = new PlaceOfIssueEdit(QStringLiteral("DBEditKeltHely"), QStringLiteral("DBGridHelyseg"), pages->widget(0));
    DBEditKeltHely->ZQueryHelyseg.setObjectName(QStringLiteral("ZQueryFixData_Helyseg"));
    DBEditKeltHely->ZQueryHelyseg.setConnection(dataset().connection());
    DBEditKeltHely->bind(&dataset(), QStringLiteral("kelthely"));
    AddCaptionedWidget(pages->widget(0), QStringLiteral("Kelt helye:"), DBEditKeltHely);
    routines().setFirstEditor(DBEditKeltHely->edit);
    editPartOneButton = new QPushButton(QStringLiteral("Szerződés szövegének szerkesztése I. rész"), pages->widget(0));
    editPartOneButton->setObjectName(QStringLiteral("Button2"));
    editPartTwoButton = new QPushButton(QStringLiteral("Szerződés szövegének szerkesztése II. rész"), pages->widget(0));
    editPartTwoButton->setObjectName(QStringLiteral("Button1"));
    AddWidgetRow(pages->widget(0), {editPartOneButton, editPartTwoButton});
    recountButton = ui::textButton(pages->widget(1), QStringLiteral("SpeedButton1"), QStringLiteral("Újra számol"));
    AddWidgetRow(pages->widget(1), {recountButton});

    QWidget *emblemPage = pages->widget(2);
    auto *notice = new QLabel(QStringLiteral("A kép mérete maximum 80x80 pixel nagyságú lehet és a kiterjeszté-\n"
                                             "sének BMP típusúnak kell lenni.\n\n"
                                             "A képeket a program PICTURE alkönyvtárába kell elhelyezni."),
                              emblemPage);
    ImageHelyszin = new QLabel(emblemPage);
    ImageHelyszin->setObjectName(QStringLiteral("ImageHelyszin"));
    ImageHelyszin->setFixedSize(80, 80);
    // The label scales whatever it is given to its fixed 80x80 size, so a picture of 160x80 would
    // appear squeezed to half its width.
    ImageHelyszin->setScaledContents(true);
    ImageHelyszin->setFrameShape(QFrame::Box);
    FileListBoxPicture = new QListWidget(emblemPage);
    FileListBoxPicture->setObjectName(QStringLiteral("FileListBoxPicture"));
    FileListBoxPicture->setFixedSize(200, 100);
    SpeedButtonPictureInsert = ui::textButton(emblemPage, QStringLiteral("SpeedButtonPictureInsert"), QStringLiteral("<"));
    SpeedButtonPictureInsert->setToolTip(QStringLiteral("Embléma beállítása"));
    SpeedButtonPictureDelete = ui::textButton(emblemPage, QStringLiteral("SpeedButtonPictureDelete"), QStringLiteral("X"));
    SpeedButtonPictureDelete->setToolTip(QStringLiteral("Embléma törlése"));
    AddWidgetRow(emblemPage, {notice, ImageHelyszin, SpeedButtonPictureInsert, SpeedButtonPictureDelete, FileListBoxPicture});

    fillPartyGroups(besideGrid());

    // Wraps a handler so that it runs inside ui::guarded. The inner lambda keeps its own copy of
    // f, because the connection outlives the temporary passed in here.
    auto guarded = [](auto f) { return [f] { ui::guarded(f); }; };
    connect(editPartOneButton, &QPushButton::clicked, this, guarded([this] { EditPart(1); }));
    connect(editPartTwoButton, &QPushButton::clicked, this, guarded([this] { EditPart(2); }));
    connect(recountButton, &QToolButton::clicked, this, guarded([this] { Recount(); }));
    connect(SpeedButtonPictureInsert, &QToolButton::clicked, this, guarded([this] { SetEmblem(); }));
    connect(SpeedButtonPictureDelete, &QToolButton::clicked, this, guarded([this] { ClearEmblem(); }));
    // While there is no contract every page change returns to the first page.
    connect(pages, &QTabWidget::currentChanged, this, [this, pages](int index) {
        // Setting the index emits currentChanged again, this time with 0, and the first test ends
        // that second call, so the handler cannot loop.
        if (index != 0 && dataset().active() && dataset().isEmpty())
            pages->setCurrentIndex(0);
    });

    // Esc while the contract is edited drops its changes: typed values
    // through the routines' cancel, which asks "Elvetjük azokat?" first (Nem
    // keeps them); an edit without typed values after the editing box, the
    // window staying open. Otherwise it closes the window.
    routines().cancelAction.add(
        [this](const auto &next) {
            // Three cases follow: no row in edit closes the window, typed values go on to the next
            // handler, and an edit without typed values is cancelled here after the warning.
            db::Query &d = dataset();
            if (!d.active() || !d.isEditing()) {
                if (!IsEditing())   // the guard has said so
                    close();
                return;
            }
            if (d.holdsTyped())
                return next();
            ui::showWarning(kEditGuardText, kUserWarningTitleBang);
            ui::guarded([&d] { d.cancel(); });
        },
        this);
    // The next handler is not called, so printing from this action goes through PrintContract and
    // its checks.
    routines().printAction.add([this](const auto &) { PrintContract(); }, this);
    routines().beforeSave.add(
        [this] {
            // A save started by storeContract leaves the user on the page whose button was
            // pressed. Other saves go to the first page and put the focus in the place of signing.
            if (storingOwnChange_)
                return;
            editorPages()->setCurrentIndex(0);
            DBEditKeltHely->edit->setFocus(Qt::OtherFocusReason);
        },
        this);
    routines().setPrintHandler([this] {
        if (prepareReport())
            PreviewReport(composite_, this);
    });
    routines().deleteRefused.add(
        [](const std::exception &e) {
            // The table name is known only when the refusal is a DbError; for another exception
            // the pointer is null and the message shows an empty name.
            const auto *dbe = dynamic_cast<const db::DbError *>(&e);
            ui::showMessage(QStringLiteral("Tartoznak még adatok a Dolgozóhoz!\n\nA ") +
                            (dbe ? dbe->table : QString()) + QStringLiteral(" táblában vannak adatok!"));
            return true;
        },
        this);
    // This is how the emblem buttons refresh the picture: they only store the field, and the post
    // that follows redraws it from the stored value.
    dataset().afterPost.add([this](db::Dataset &) { showEmblem(); }, this);
    buildReport();
    StepSplashPrintProgress(1);
}

TFormEgyeb_Szerzodes::~TFormEgyeb_Szerzodes() = default;

// Builds two group boxes of bound labels, one for the partner and one for the provider. The labels
// follow their datasets, so nothing here has to be refilled when the current row changes.
void TFormEgyeb_Szerzodes::fillPartyGroups(QWidget *besidePanel)
{
    // The two groups side by side, so the pages keep their room.
    auto *panel = new QWidget(besidePanel);
    panel->setLayout(new QHBoxLayout);
    panel->layout()->setContentsMargins(0, 0, 0, 0);
    besidePanel->layout()->addWidget(panel);
    auto group = [panel](const QString &name, const QString &caption, db::Dataset *ds,
                         std::initializer_list<std::pair<const char *, const char *>> fields) {
        auto *box = new QGroupBox(caption, panel);
        box->setObjectName(name);
        auto *grid = new QGridLayout(box);
        grid->setVerticalSpacing(1);
        grid->setContentsMargins(4, 2, 4, 2);
        int row = 0;
        for (const auto &[names, label] : fields) {
            grid->addWidget(new QLabel(QString::fromUtf8(label), box), row, 0);
            // A row names one field, or several shown side by side (the address).
            auto *line = new QHBoxLayout;
            line->setSpacing(2);
            // A space in the names separates fields: "isz telepules cim" gives three labels on one
            // line, while "nev" gives one.
            const QStringList rowFields = QString::fromLatin1(names).split(u' ');
            for (const QString &field : rowFields) {
                auto *info = new ui::DBInfoLabel(box);
                info->setObjectName(QStringLiteral("DBInfoLabel_") + field);
                info->bind(ds, field);
                // For the address line the minimum widths come out as 40 for isz and 90 each for
                // telepules and cim, with only cim stretching. A field alone on its line gets 180
                // and stretches as well.
                info->setMinimumWidth(rowFields.size() == 1 ? 180 : field == QLatin1String("isz") ? 40 : 90);
                // Each part asks for its text's width; the street takes the spare room.
                line->addWidget(info, field == QLatin1String("cim") || rowFields.size() == 1 ? 1 : 0);
            }
            grid->addLayout(line, row++, 1);
        }
        panel->layout()->addWidget(box);
    };
    // Both groups contain fields such as nev and adoszam, so label names like DBInfoLabel_nev
    // occur twice in the window. A search by object name has to start from the group box.
    group(QStringLiteral("GroupBoxCeg"), QStringLiteral(" Cégadatok "), &ZQueryPartner,
          {{"nev", "Partner neve:"}, {"isz telepules cim", "Címe:"}, {"vezeto", "Vezető:"}, {"adoszam", "Adószám:"},
           {"bankszamla", "Bankszámlaszám:"}, {"telefon", "Telefon:"}, {"email", "E-mail:"}});
    group(QStringLiteral("GroupBoxFesz"), QStringLiteral(" Foglalkozás-egészségügyi szolgáltató adatai "),
          &DM().ZQueryTulajdonos,
          {{"nev", "Fesz. neve:"}, {"isz telepules cim", "Címe:"}, {"antszengedely", "ANTSZ eng. szám:"}, {"adoszam", "Adószám:"},
           {"bankszamla", "Bankszámlaszám:"}, {"telefon", "Telefon:"}, {"email", "E-mail:"},
           {"cegjegyzek", "Cégjegyzék:"}});
}

int TFormEgyeb_Szerzodes::workingPartner() const { return WorkingPartner(); }

int TFormEgyeb_Szerzodes::workingSite() const { return WorkingSite(); }

// Sets the parameter of the contract query; changing the working partner has no effect on the rows
// until this has run and the query is opened again.
void TFormEgyeb_Szerzodes::prepareQueries() { dataset().setParam(QStringLiteral("pkod"), workingPartner()); }

// The order counts: the shared datasets must be open before the base class shows the window, and
// the partner must be loaded before a new contract is made or its emblem looked for.
void TFormEgyeb_Szerzodes::FormShow()
{
    TDM &dm = DM();
    // These datasets belong to the data module, not to this window, so they are opened only if
    // closed and are not closed in FormClose.
    if (!dm.ZQueryTulajdonos.active())
        dm.ZQueryTulajdonos.open();
    if (!dm.ZQueryUser.active())
        dm.ZQueryUser.open();   // the template's show positions it on the user
    RecordWindow::FormShow();
    const int partner = workingPartner();
    // Closing first makes the open read the table again, so changes made to partners since the
    // last show are seen. The locate then picks the row that the group box, the placeholders and
    // the printed party data all use.
    ZQueryPartner.close();
    ZQueryPartner.open();
    ZQueryPartner.locate(QStringLiteral("partner_kod"), partner);
    ZQueryTelephely.close();
    // The parameter is set while the query is closed, so that the open below runs with the current
    // partner.
    ZQueryTelephely.setParam(QStringLiteral("parampkod"), partner);
    ZQueryTelephely.open();
    DBEditKeltHely->closeTowns();
    DBEditKeltHely->openTowns();
    editorPages()->setCurrentIndex(0);
    // Without a working partner (the main window refuses to open it then)
    // there is no one to make a contract for.
    if (dataset().isEmpty() && partner != 0) {
        // The new row is already saved when this returns, since newContract ends in Recount, which
        // stores it. Only then can the refresh find it in the table.
        newContract();
        RefreshAndLocate(false);   // the counts with the new row
    }
    FileListBoxPicture->clear();
    const QDir pictures(EmblemPictureFolder());
    // QDir matches name filters without regard to letter case unless told otherwise, so LOGO.BMP
    // is listed along with logo.bmp. The list is rebuilt at each show, which picks up pictures
    // added meanwhile.
    FileListBoxPicture->addItems(pictures.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name));
    // Opening a dataset posts nothing, so the afterPost handler does not cover this first display.
    showEmblem();
    reportMissingEmblem();
}

void TFormEgyeb_Szerzodes::FormClose()
{
    DBEditKeltHely->closeTowns();
    RecordWindow::FormClose();
}

// Gives an empty string when the dataset is closed or has no row, which callers treat as having no
// emblem. The const_cast is there because dataset() is called on a non-const object; the row is
// only read.
QString TFormEgyeb_Szerzodes::emblemPath() const
{
    const db::Query &d = const_cast<TFormEgyeb_Szerzodes *>(this)->dataset();
    return d.active() && !d.isEmpty() ? EmblemFilePath(d.fieldByName(QStringLiteral("emblema")).asString()) : QString();
}

void TFormEgyeb_Szerzodes::reportMissingEmblem()
{
    const QString path = emblemPath();
    if (!path.isEmpty() && !QFileInfo::exists(path))
        ui::showMessage(QStringLiteral("Az embléma képe nem található:\n") + path);
}

// Appends the row and fills what the program knows: the owning partner, today's date and, if the
// user's flag is on, the user's usual place of signing. The partner key must be set before
// Recount, because that call saves the row.
void TFormEgyeb_Szerzodes::newContract()
{
    db::Query &d = dataset();
    d.append();
    d.fieldByName(QStringLiteral("egyeb_szerzodes_pkod")).setAsInteger(workingPartner());
    if (CurrentUserFlag(QStringLiteral("kelthely_van")))
        d.fieldByName(QStringLiteral("kelthely")).setAsString(CurrentUserText(QStringLiteral("kelthely")));
    d.fieldByName(QStringLiteral("datum_kelt")).setAsDate(QDate::currentDate());
    Recount();
}

// Counts the working site's employees class by class, then stores the four numbers and their sum.
// The store counts as typed, except for a row still being inserted that holds no typed values,
// which is the case newContract relies on.
void TFormEgyeb_Szerzodes::Recount()
{
    db::Query &d = dataset();
    if (!d.active())
        return;
    int counts[4] = {0, 0, 0, 0};
    // In the SQL below, IS DISTINCT FROM is true for a null status, where a plain <> would yield
    // null and drop the employee from the count.
    db::Query &q = ZQueryFEOsztaly;
    // An employee without a status is counted as working.
    q.sql = {QStringLiteral("SELECT count(*) AS db"), QStringLiteral(" FROM dolgozo"),
             QStringLiteral(" WHERE (dolgozo_pkod = :PKOD)"), QStringLiteral("    AND   (dolgozo_tkod = :TKOD)"),
             QStringLiteral("    AND   (feosztaly = :OSZTALY)"),
             QStringLiteral("   AND    (statusz IS DISTINCT FROM 'Kilépett')")};
    const char *letters[] = {"A", "B", "C", "D"};
    // One query per class: the text stays the same and only OSZTALY changes. The query is closed
    // before each round so that the new parameters take effect on opening.
    for (int i = 0; i < 4; ++i) {
        q.close();
        q.setParam(QStringLiteral("PKOD"), workingPartner());
        q.setParam(QStringLiteral("TKOD"), workingSite());
        q.setParam(QStringLiteral("OSZTALY"), QString::fromLatin1(letters[i]));
        q.open();
        counts[i] = q.fieldByName(QStringLiteral("db")).asInteger();
    }
    q.close();
    // With no row and no insert in progress there is nothing to write to. A contract just appended
    // by newContract is in edit and passes.
    if (!d.isEditing() && d.isEmpty())
        return;
    // A new contract's counts are the program's own; the button's are the user's.
    storeContract(
        [&] {
            // The order of these fields must follow the letters array, since counts[i] belongs to
            // both.
            const char *fields[] = {"letszam_a", "letszam_b", "letszem_c", "letszam_d"};
            for (int i = 0; i < 4; ++i)
                d.fieldByName(QString::fromLatin1(fields[i])).setAsInteger(counts[i]);
            // The total is the sum of the four classes, not a separate count: 3, 2, 0 and 1 give
            // 6. An employee with no class, or one outside A to D, is therefore not in it.
            d.fieldByName(QStringLiteral("letszam")).setAsInteger(counts[0] + counts[1] + counts[2] + counts[3]);
        },
        d.state() != db::DatasetState::Insert || d.holdsTyped());
}

// The typed argument chooses between changing the row as a user's edit and filling it as the
// program's own data. If that step returns false, nothing is saved.
void TFormEgyeb_Szerzodes::storeContract(const std::function<void()> &set, bool typed)
{
    db::Query &d = dataset();
    if (!(typed ? ChangeCurrentRow(d, set) : FillCurrentRow(d, set)))
        return;
    // The flag is read by the beforeSave handler during the save. The scope guard resets it on
    // every way out, an exception included; if it stayed set, later ordinary saves would no longer
    // turn to the first page.
    storingOwnChange_ = true;
    const auto done = qScopeGuard([this] { storingOwnChange_ = false; });
    SaveChangedRow(d);
}

// Only the last digit of the file name is the part number: part 1 is szerzodes1_1.rtf and part 2
// is szerzodes1_2.rtf.
QString TFormEgyeb_Szerzodes::partPath(int part)
{
    return files::resolveIgnoringCase(AppSettings().ProgramDir,
                                      QStringLiteral("Minta/szerzodes1_%1.rtf").arg(part));
}

QString TFormEgyeb_Szerzodes::missingPartText(int part)
{
    return QStringLiteral("Hiányzik a szerzodes1_%1.rtf állomány! A művelet megszakad!").arg(part);
}

// Opens the template file itself, and the path depends on the part alone. There is no copy per
// contract, so a text saved there applies to the contracts of all partners printed afterwards.
void TFormEgyeb_Szerzodes::EditPart(int part)
{
    const QString path = partPath(part);
    if (!QFileInfo::exists(path)) {
        ui::showMessage(missingPartText(part));
        return;
    }
    // The program's text editor, from the window table.
    auto *words = programWindow<TFormWords>();
    if (!words) {
        system::ProgramLog::write(QStringLiteral("TFormEgyeb_Szerzodes"),
                                  QStringLiteral("A szövegszerkesztő ablak nem érhető el: %1").arg(path));
        return;
    }
    // The editor is shown only when it could load the file, so the user does not face an empty
    // text under this name.
    if (words->loadFile(path))
        ui::Dialogs::current().exec(*words);
}

// Stores the picture selected in the list as the contract's emblem and saves the row at once.
// Without a selected item or a contract row it does nothing.
void TFormEgyeb_Szerzodes::SetEmblem()
{
    QListWidgetItem *item = FileListBoxPicture->currentItem();
    if (!FileListBoxPicture->count() || !item)
        return;
    db::Query &d = dataset();
    if (!d.active() || d.isEmpty())
        return;
    const QDir pictures(EmblemPictureFolder());
    storeContract([&] {
        // The list holds bare file names, so the name is first joined to the picture folder;
        // EmblemStoredName then decides the form kept in the field, and EmblemFilePath turns that
        // back into a path for reading.
        d.fieldByName(QStringLiteral("emblema")).setAsString(EmblemStoredName(pictures.absoluteFilePath(item->text())));
    });
}

void TFormEgyeb_Szerzodes::ClearEmblem()
{
    db::Query &d = dataset();
    // An emblem that is already empty ends the call here, so pressing the button again does not
    // cause another save.
    if (!d.active() || d.isEmpty() || d.fieldByName(QStringLiteral("emblema")).asString().isEmpty())
        return;
    storeContract([&d] { d.fieldByName(QStringLiteral("emblema")).setAsString(QString()); });
}

void TFormEgyeb_Szerzodes::showEmblem()
{
    const QString path = emblemPath();
    QPixmap picture;
    if (!path.isEmpty() && QFileInfo::exists(path))
        picture.load(path);
    // When there is no emblem or its file is missing, the pixmap is still null, and setting it
    // removes the picture shown before.
    ImageHelyszin->setPixmap(picture);
}

// Loads the part's RTF into the document and replaces its placeholders with values from the
// current rows of the window's datasets.
bool TFormEgyeb_Szerzodes::FillContractPlaceholders(int part, QTextDocument &doc)
{
    QString error;
    if (!files::RtfDocument::load(partPath(part), doc, &error)) {
        // A failed load has two messages: the missing-part text if the file is not there,
        // otherwise the reader's own error.
        ui::showMessage(QFileInfo::exists(partPath(part)) ? error : missingPartText(part));
        return false;
    }
    // The window's own datasets by their names without "ZQuery"; the
    // headcount query is closed while the contract prints, so it has none.
    const std::pair<QString, db::Query *> datasets[] = {
        {QStringLiteral("PARTNER"), &ZQueryPartner},
        {QStringLiteral("TELEPHELY"), &ZQueryTelephely},
        {QStringLiteral("EGYEB_SZERZODES"), &dataset()},
        {QStringLiteral("FIXDATA_HELYSEG"), &DBEditKeltHely->ZQueryHelyseg},
    };
    // The zenka:: prefix is needed because the member function of the same name hides the free
    // one. The lookup distinguishes two outcomes: a known column of an empty dataset gives an
    // empty text, while an unknown name, an unknown column or a closed dataset gives nullopt.
    zenka::FillContractPlaceholders(doc, [&datasets](const QString &name, const QString &column)
                                             -> std::optional<QString> {
        for (const auto &[n, q] : datasets) {
            if (n != name || !q->active())
                continue;
            // Field names are raised to upper case before comparing, so the kelthely column is
            // found as KELTHELY; the column passed in has to be in upper case already.
            for (int i = 0; i < q->fieldCount(); ++i)
                if (q->fieldAt(i).fieldName().toUpper() == column)
                    return q->isEmpty() ? QString() : q->fieldAt(i).asString();
        }
        return std::nullopt;
    });
    return true;
}

// Draws the formula by hand on a 362x80 canvas: a large bracket, four fractions joined by plus
// signs, the closing bracket and the multiplier. The size must agree with the picture frame in
// buildReport, which stretches the image to fit.
QImage TFormEgyeb_Szerzodes::formulaPicture()
{
    QImage img(362, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(20);
    f.setItalic(true);
    p.setFont(f);
    QFont big = f;
    big.setPixelSize(58);
    big.setItalic(false);
    p.setFont(big);
    p.drawText(QRect(4, 4, 20, 72), Qt::AlignCenter, QStringLiteral("("));
    p.setFont(f);
    const char *tops[] = {"Ae", "Be", "Ce", "De"};
    const char *bottoms[] = {"A", "B", "C", "D"};
    // x is the left edge of the next piece. Four fractions of 40 and three plus signs of 18 take
    // it from 26 to 240 for the closing bracket, and 22 more to 262 for the final text, which
    // leaves 100 pixels to the right edge.
    int x = 26;
    for (int i = 0; i < 4; ++i) {
        p.drawText(QRect(x, 12, 40, 24), Qt::AlignCenter, QString::fromLatin1(tops[i]));
        p.drawLine(x + 4, 40, x + 36, 40);
        p.drawText(QRect(x, 44, 40, 24), Qt::AlignCenter, QString::fromLatin1(bottoms[i]));
        x += 40;
        if (i < 3) {
            p.drawText(QRect(x, 28, 18, 24), Qt::AlignCenter, QStringLiteral("+"));
            x += 18;
        }
    }
    p.setFont(big);
    p.drawText(QRect(x, 4, 20, 72), Qt::AlignCenter, QStringLiteral(")"));
    x += 22;
    p.setFont(f);
    p.drawText(QRect(x, 28, 130, 24), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("× 100 = F,"));
    return img;
}

// Lays out the bands in printing order: title, parties, first text, formula, second text, closing.
// It runs once, and the members kept here point into report_, so its bands must stay in place as
// long as prepareReport uses them.
void TFormEgyeb_Szerzodes::buildReport()
{
    using namespace report;
    Report &r = report_;
    r.title = QStringLiteral("Foglalkozás-egészségügyi szerződés");
    r.paper = PaperSize::Letter;
    const double w = r.bandWidth();
    const Font text("Arial", 10);
    const Font bold("Arial", 10, true);

    Band &title = r.addBand(BandKind::Title, px(84));
    title.name = QStringLiteral("QRBandTitle");
    emblem_ = &title.addPicture(0, 0, px(80), px(80), Picture::Fit::Center);
    Text &caption = title.addLabel(0, px(30), QStringLiteral("FOGLALKOZÁS-EGÉSZSÉGÜGYI SZERZŐDÉS"), Font("Arial", 18, true));
    caption.width = w;
    caption.align = Qt::AlignHCenter;

    // The height of 100 is provisional; the real one is set once all rows have been placed.
    Band &parties = r.addBand(BandKind::Detail, 100);
    parties.name = QStringLiteral("QRBandParties");
    // Labels are right-aligned in a column 45 wide and values start at 48, which leaves a gap of
    // 3. Each row is 5 high.
    constexpr double cap = 45, val = 48, line = 5;
    double y = 0;
    parties.addLabel(0, y, QStringLiteral("amely létrejött egyrészről"), text);
    y += line + 1;
    // Places one label and value pair at the current y and moves y down, so the order of the calls
    // below is the order on paper.
    auto row = [&](const QString &label, std::function<QString()> value) {
        Text &l = parties.addLabel(0, y, label, bold);
        l.width = cap;
        l.align = Qt::AlignRight;
        parties.addText(val, y, w - val, std::move(value), text);
        y += line;
    };
    // Returns a callback, not a value: the field is read when the report asks for it, so the
    // layout built in the constructor prints the partner current at that time. Keeping the bare
    // pointer f is sound because the callers pass string literals.
    auto partner = [this](const char *f) {
        return [this, f] { return ZQueryPartner.isEmpty() ? QString() : ZQueryPartner.fieldByName(QString::fromLatin1(f)).asString(); };
    };
    // The provider's dataset is shared and may still be closed, so this callback tests active()
    // before reading.
    auto owner = [](const char *f) {
        return [f] {
            const db::Query &o = DM().ZQueryTulajdonos;
            return o.active() && !o.isEmpty() ? o.fieldByName(QString::fromLatin1(f)).asString() : QString();
        };
    };
    auto address = [](std::function<QString(const char *)> v) {
        return [v] { return JoinedParts({v("isz"), v("telepules"), v("cim")}); };
    };
    // partner(f) only makes the callback; the second pair of brackets runs it. This turns it into
    // the direct getter that address needs for its three fields.
    auto partnerValue = [partner](const char *f) { return partner(f)(); };
    auto ownerValue = [owner](const char *f) { return owner(f)(); };
    row(QStringLiteral("Cég (EV) neve:"), partner("nev"));
    row(QStringLiteral("Címe:"), address(partnerValue));
    row(QStringLiteral("Telefonszáma:"), partner("telefon"));
    row(QStringLiteral("E-mail:"), partner("email"));
    row(QStringLiteral("Adószáma:"), partner("adoszam"));
    row(QStringLiteral("Bankszámla száma:"), partner("bankszamla"));
    row(QStringLiteral("Kapcsolattartó neve:"), partner("vezeto"));
    y += 1;
    parties.addLabel(0, y, QStringLiteral("továbbiakban, mint"), text);
    parties.addLabel(32, y, QStringLiteral("Megbízó"), bold);
    y += line + 1;
    parties.addLabel(0, y, QStringLiteral("másrészről a foglalkozás-egészségügyi szolgáltató;"), text);
    y += line + 1;
    row(QStringLiteral("FESZ neve:"), owner("nev"));
    row(QStringLiteral("Címe:"), address(ownerValue));
    row(QStringLiteral("Telefonszáma:"), owner("telefon"));
    row(QStringLiteral("E-mail:"), owner("email"));
    row(QStringLiteral("Adószáma:"), owner("adoszam"));
    row(QStringLiteral("Bankszámla száma:"), owner("bankszamla"));
    row(QStringLiteral("Kapcsolattartó neve:"), owner("kapcsolat"));
    // With seven rows for each party y ends at 89, so the band becomes 92 high. Adding a row
    // raises this by 5 without further change.
    parties.height = y + 3;

    // The text frames start empty and small; prepareReport gives them their documents before each
    // preview.
    Band &one = r.addBand(BandKind::Detail, 5);
    one.name = QStringLiteral("QRBandPart1");
    part1_ = &one.addRichText(0, 0, w, 5);
    part1_->name = QStringLiteral("QRRichText1");

    Band &formula = r.addBand(BandKind::Detail, px(84));
    formula.name = QStringLiteral("QRBandFormula");
    // Half of the width left over on each side centres the formula.
    Picture &pic = formula.addPicture((w - px(362)) / 2, px(2), px(362), px(80), Picture::Fit::Stretch);
    pic.image = formulaPicture();
    formula_ = &formula;

    Band &two = r.addBand(BandKind::Detail, 5);
    two.name = QStringLiteral("QRBandPart2");
    part2_ = &two.addRichText(0, 0, w, 5);
    part2_->name = QStringLiteral("QRRichText2");

    Band &closing = r.addBand(BandKind::Detail, 40);
    closing.name = QStringLiteral("QRBandClosing");
    closing.addLabel(0, 4, QStringLiteral("Kelt:"), text);
    closing.addText(12, 4, w - 12, [this] {
        const db::Query &d = dataset();
        if (d.isEmpty())
            return QString();
        return JoinedParts({d.fieldByName(QStringLiteral("kelthely")).asString(),
                            DateToText(d.fieldByName(QStringLiteral("datum_kelt")).asDate())});
    }, bold);
    const Font small("Arial", 8);
    const double sw = 70;
    // The signature lines run from 0 to 70 and over the last 70 of the width. The names stand
    // above them at 21 and the roles below at 27.
    closing.addHLine(0, 26, sw);
    closing.addHLine(w - sw, 26, sw);
    // The names over the signature lines wrap within them.
    Text &pv = closing.addText(0, 21, sw, partner("vezeto"), small);
    pv.align = Qt::AlignHCenter;
    pv.wordWrap = true;
    Text &pc = closing.addLabel(0, 27, QStringLiteral("Megbízó"), small);
    pc.width = sw;
    pc.align = Qt::AlignHCenter;
    Text &ov = closing.addText(w - sw, 21, sw, owner("nev"), small);
    ov.align = Qt::AlignHCenter;
    ov.wordWrap = true;
    Text &oc = closing.addLabel(w - sw, 27, QStringLiteral("Megbízott szolgáltató"), small);
    oc.width = sw;
    oc.align = Qt::AlignHCenter;
    composite_.add(r);
}

// Brings the report up to date with the current row. Both parts are read into local documents
// first, so a failure leaves the report as it was, and if part one fails, part two is not tried
// and only one message appears.
bool TFormEgyeb_Szerzodes::prepareReport()
{
    QTextDocument one, two;
    if (!FillContractPlaceholders(1, one) || !FillContractPlaceholders(2, two))
        return false;
    part1_->setDocument(one);
    part2_->setDocument(two);
    const db::Query &d = dataset();
    // The keplet check box decides whether the formula band is printed between the two texts.
    formula_->enabled = d.fieldByName(QStringLiteral("keplet")).asBoolean();
    // The report object is reused from print to print, so without the clear() a contract with no
    // usable emblem would carry the picture of the one printed before.
    const QString emblem = emblemPath();
    if (emblem.isEmpty() || !QFileInfo::exists(emblem) || !emblem_->load(emblem))
        emblem_->clear();
    // A missing emblem file is only reported; the contract is still printed without it.
    reportMissingEmblem();
    return true;
}

// Prints only a stored contract: without a row, or with an edit that IsEditing reports, it returns
// before DoPrint. The row check also protects prepareReport, which reads fields of the current row
// without testing for one.
void TFormEgyeb_Szerzodes::PrintContract()
{
    if (!dataset().active() || dataset().isEmpty())
        return;
    if (IsEditing())
        return;
    DoPrint();
}

} // namespace zenka
