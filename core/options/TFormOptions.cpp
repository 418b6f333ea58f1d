/*
 * Shows the settings record and one database switch on five pages beside a tree, and writes them
 * back on request. FormShow() loads the controls with filling_ set, so that loading is not
 * mistaken for the user's edits. After that, changed() enables the save button, whose enabled
 * state doubles as the mark for unsaved changes. SaveOptions() checks the page size, then writes
 * the owner row, then copies the controls into the record and saves the file. The colours are
 * handled as parallel lists of five, tied together only by their order.
 */
#include "core/options/TFormOptions.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/templates/SharedRowWrite.h"
#include "platform/system/Printers.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/UiErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zenka {

namespace {

// The order must match the order of the page() calls in the constructor, because ShowPage() uses
// one index for both the tree and the stack.
const char *const kPageNames[] = {"Általános", "Hálózat", "Nyomtató", "Színek", "Egyedi igények"};
// Same order as colorFields(), DefaultColors() and ColorSamples; moving an entry in one of them
// alone would attach a caption or a value to the wrong colour.
const char *const kSampleCaptions[] = {"Alapképernyő:", "Panelek:", "Adattábla:", "Adattábla fejléce:",
                                       "Navigáló eszközök:"};
const QString kForgalmi = QStringLiteral("forgalminaplo");
const QString kLimitRefused = QStringLiteral("A sorlimit 1 és 10000 közötti egész szám lehet!");

// The page's index in the stack is the order in which this is called.
QFrame *page(const char *name, QStackedWidget *pages)
{
    auto *p = new QFrame(pages);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pages->addWidget(p);
    return p;
}

// The page size of the edit: a whole number from 1 to 10000, else 0.
int pageSizeOf(const QString &text)
{
    // " 50 " gives 50, while "0", "10001", "abc" and a number too large for int all give 0. Zero
    // lies outside the permitted range, so it can stand for a refusal.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 10000 ? n : 0;
}

// The pointers lead into the given record, so writing through them changes the settings
// themselves; they are valid only as long as that record lives.
std::array<int *, 5> colorFields(MainTableType &s)
{
    return {&s.FormColor, &s.PanelColor, &s.GridColor, &s.GridTitleColor, &s.DBNavColor};
}

} // namespace

const std::array<int, 5> &TFormOptions::DefaultColors()
{
    // Blue is in the higher byte and red in the lowest: 0x0077D0FB is blue 0x77, green 0xD0, red
    // 0xFB. Convert with ui::colorFromBgr() before using one as a QColor.
    static const std::array<int, 5> colors{0x0077D0FB, 0x008FD9FC, 0x00E0F3F3, 0x00B5E4F2, 0x0005A2F5};
    return colors;
}

TFormOptions::TFormOptions(QWidget *parent) : PlainWindow(parent)
{
    setObjectName(QStringLiteral("FormOptions"));
    setWindowTitle(QStringLiteral("Beállítások"));

    auto *column = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    column->addLayout(row, 1);
    optionTree = new QTreeWidget(this);
    optionTree->setObjectName(QStringLiteral("TreeView1"));
    optionTree->setHeaderHidden(true);
    optionTree->setFixedWidth(150);
    for (const char *name : kPageNames)
        optionTree->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(name)}));
    row->addWidget(optionTree);
    Pages = new QStackedWidget(this);
    row->addWidget(Pages, 1);

    // General.
    PanelAltalanos = page("PanelAltalanos", Pages);
    auto *general = new QFormLayout(PanelAltalanos);
    CheckBoxLimit = new QCheckBox(QStringLiteral("Limit bekapcsolása listázáshoz"), PanelAltalanos);
    CheckBoxLimit->setObjectName(QStringLiteral("CheckBoxLimit"));
    general->addRow(CheckBoxLimit);
    EditLimit = new QLineEdit(PanelAltalanos);
    EditLimit->setObjectName(QStringLiteral("EditLimit"));
    EditLimit->setMaximumWidth(80);
    general->addRow(QStringLiteral("Limit mértéke (1-10000):"), EditLimit);
    CheckBoxPicture = new QCheckBox(QStringLiteral("Grafika kikapcsolása az alapképernyő hátterén"), PanelAltalanos);
    CheckBoxPicture->setObjectName(QStringLiteral("CheckBox9"));
    general->addRow(CheckBoxPicture);

    // Network: shown only; the connection reads the settings file at start.
    PanelHalozat = page("PanelHalozat", Pages);
    auto *network = new QFormLayout(PanelHalozat);
    // The event filter lets eventFilter() notice when one of these fields gets the focus. The
    // lambda captures locals by reference and is used only within this constructor.
    auto networkEdit = [&](const char *name, const char *caption) {
        auto *e = new QLineEdit(PanelHalozat);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->installEventFilter(this);
        network->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    EditHost = networkEdit("EditHost", "Host:");
    EditPort = networkEdit("EditPort", "Port:");
    EditProtocol = networkEdit("EditProtocol", "Protokol:");
    EditUser = networkEdit("EditUser", "Felhasználói név:");
    EditPassword = networkEdit("EditPassword", "Jelszó:");
    EditPassword->setEchoMode(QLineEdit::Password);

    // Printer.
    PanelNyomtato = page("PanelNyomtato", Pages);
    auto *printer = new QFormLayout(PanelNyomtato);
    ComboBoxPrinter = new QComboBox(PanelNyomtato);
    ComboBoxPrinter->setObjectName(QStringLiteral("ComboBoxPrinter"));
    printer->addRow(QStringLiteral("Alapnyomtató:"), ComboBoxPrinter);
    // Although hidden, this box carries a setting: FormShow() loads it and SaveOptions() writes it
    // back, so a stored "Nem" survives a save. Removing the box means preserving that value some
    // other way.
    CheckBoxPrintPerPage = new QCheckBox(PanelNyomtato);
    CheckBoxPrintPerPage->setObjectName(QStringLiteral("CheckBoxPrintPerPage"));
    CheckBoxPrintPerPage->hide();

    // Colours.
    PanelSzinek = page("PanelSzinek", Pages);
    auto *colors = new QFormLayout(PanelSzinek);
    for (int i = 0; i < 5; ++i) {
        // The frame is both the display and the storage of a colour: sampleColor() reads it back
        // from the palette. Object names count from 1, the array from 0.
        auto *sample = new QFrame(PanelSzinek);
        sample->setObjectName(QStringLiteral("ShapeColor%1").arg(i + 1));
        sample->setFrameStyle(QFrame::Box | QFrame::Plain);
        sample->setFixedSize(120, 22);
        sample->setToolTip(QStringLiteral("Dupla kattintással módosítható"));
        sample->installEventFilter(this);
        ColorSamples[size_t(i)] = sample;
        colors->addRow(QString::fromUtf8(kSampleCaptions[i]), sample);
    }
    SpeedButtonDefaultColors = new QToolButton(PanelSzinek);
    SpeedButtonDefaultColors->setObjectName(QStringLiteral("SpeedButtonDefaultColors"));
    SpeedButtonDefaultColors->setText(QStringLiteral("Alapértékek visszaállítása"));
    colors->addRow(SpeedButtonDefaultColors);

    // The owner's switch.
    PanelEgyedi = page("PanelEgyedi", Pages);
    auto *own = new QVBoxLayout(PanelEgyedi);
    DBCheckBoxForgalmi =
        new ui::DBCheckBox(QStringLiteral("Forgalmi napló előlapján jelenjen meg a tulajdonos adatai"), PanelEgyedi);
    DBCheckBoxForgalmi->setObjectName(QStringLiteral("DBCheckBoxForgalmi"));
    // Without the data module the window can still be built, but the switch then stays unbound.
    if (hasDM())
        DBCheckBoxForgalmi->bind(&DM().ZQueryTulajdonos, kForgalmi);
    own->addWidget(DBCheckBoxForgalmi);
    own->addStretch(1);

    PanelBottom = new ui::NavigatorBar(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    SpeedButtonSave = PanelBottom->addButton(QStringLiteral("SpeedButtonSave"), QStringLiteral("Beállítások mentése <F2>"));
    SpeedButtonExit = PanelBottom->addButton(QStringLiteral("SpeedButtonExit"), QStringLiteral("Kilépés <Esc>"));
    PanelBottom->addStretch();
    SpeedButtonHelp = PanelBottom->addButton(QStringLiteral("SpeedButtonHelp"), {},
                                             QStringLiteral("Segítség a programhoz"), QStyle::SP_MessageBoxQuestion);
    column->addWidget(PanelBottom);
    bindHelpButton(SpeedButtonHelp, 32);

    // ShowPage() also sets the tree's current item; that does not emit itemClicked, so there is no
    // loop.
    connect(optionTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ShowPage(optionTree->indexOfTopLevelItem(item)); });
    // toggled is also emitted by setChecked(), so without the filling_ test merely showing the
    // window would write to the settings. The box is the inverse of NoLimit: ticked means NoLimit
    // is false.
    connect(CheckBoxLimit, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        AppSettings().NoLimit = !on;
        changed();
    });
    connect(CheckBoxPicture, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        AppSettings().Picture = on ? QStringLiteral("1") : QStringLiteral("0");
        // The main window may not exist, hence the test; when it does, its background follows the
        // tick immediately.
        if (auto *main = programWindow<TFormFomenu>())
            main->ApplyBackgroundPicture();
        changed();
    });
    // textEdited, activated and clicked come from the user's actions and not from setText() or
    // setCurrentIndex(), so these connections need no guard of their own.
    connect(EditLimit, &QLineEdit::textEdited, this, &TFormOptions::changed);
    connect(ComboBoxPrinter, &QComboBox::activated, this, &TFormOptions::changed);
    connect(DBCheckBoxForgalmi, &QCheckBox::clicked, this, &TFormOptions::changed);
    connect(SpeedButtonDefaultColors, &QToolButton::clicked, this, &TFormOptions::SetDefaultColors);
    connect(SpeedButtonSave, &QToolButton::clicked, this, [this] { SaveOptions(); });
    connect(SpeedButtonExit, &QToolButton::clicked, this, &QDialog::close);
    // The key works whatever the state of the button, so SaveOptions() itself checks whether there
    // is anything to save.
    keys->bind(Qt::Key_F2, [this] { SaveOptions(); });
    keys->bind(Qt::Key_Escape, [this] { close(); });
    if (hasDM())
        keepsTypedRows(&DM().ZQueryTulajdonos);
    resize(620, 360);
}

void TFormOptions::FormShow()
{
    filling_ = true;
    // The guard clears the flag on every way out, including an exception from the database calls
    // below. A flag left set would make changed() ignore the user's edits.
    const auto done = qScopeGuard([this] { filling_ = false; });
    // The switch shows what is stored now, also when another workstation changed it.
    db::Query &owner = DM().ZQueryTulajdonos;
    // A closed query is opened and an idle one is read again, but a row already being edited is
    // left alone so that its pending change is not disturbed.
    if (!owner.active())
        owner.open();
    else if (!owner.isEditing())
        owner.refresh();
    applySettingsColors(nullptr, PanelBottom);
    const QColor panel = ui::colorFromBgr(AppSettings().PanelColor);
    for (QWidget *w : {static_cast<QWidget *>(PanelAltalanos), static_cast<QWidget *>(PanelNyomtato),
                       static_cast<QWidget *>(PanelSzinek)})
        ui::setPanelColor(w, panel);

    const MainTableType &s = AppSettings();
    CheckBoxLimit->setChecked(!s.NoLimit);
    EditLimit->setText(QString::number(s.LimitNum));
    // Only "0" clears the tick; an empty or unknown value counts as ticked.
    CheckBoxPicture->setChecked(s.Picture != QLatin1String("0"));
    // Compared without regard to case: "nem" and "Nem" clear the box, anything else ticks it.
    CheckBoxPrintPerPage->setChecked(s.PrintPerPage.toUpper() != QLatin1String("NEM"));
    EditHost->setText(s.Host);
    EditPort->setText(s.Port);
    EditProtocol->setText(s.Protocol);
    EditUser->setText(s.User);
    // The database password is never shown.
    EditPassword->clear();
    // A stored printer that the system no longer lists is added to the box, since otherwise saving
    // would replace it with another choice. With no stored printer findText() gives -1, which
    // leaves nothing selected instead of the first printer, and a later save keeps the setting
    // empty.
    ComboBoxPrinter->clear();
    ComboBoxPrinter->addItems(system::printerService().printers());
    if (!s.Printer.isEmpty() && ComboBoxPrinter->findText(s.Printer) < 0)
        ComboBoxPrinter->addItem(s.Printer);
    ComboBoxPrinter->setCurrentIndex(ComboBoxPrinter->findText(s.Printer));
    // colorFields() needs a record it may change, so the const reference above cannot be passed to
    // it.
    MainTableType &settings = AppSettings();
    const auto fields = colorFields(settings);
    for (int i = 0; i < 5; ++i)
        setSampleColor(i, ui::colorFromBgr(*fields[size_t(i)]));
    ShowPage(0);
    // Last, once the controls show the stored values: from here on only a change enables saving.
    SpeedButtonSave->setEnabled(false);
}

void TFormOptions::ShowPage(int index)
{
    // indexOfTopLevelItem() gives -1 for an item it does not find, and this test drops it.
    if (index < 0 || index >= Pages->count())
        return;
    Pages->setCurrentIndex(index);
    optionTree->setCurrentItem(optionTree->topLevelItem(index));
}

void TFormOptions::changed()
{
    if (!filling_)
        SpeedButtonSave->setEnabled(true);
}

QColor TFormOptions::sampleColor(int sample) const
{
    return ColorSamples[size_t(sample)]->palette().color(QPalette::Window);
}

void TFormOptions::setSampleColor(int sample, const QColor &color) { ui::setPanelColor(ColorSamples[size_t(sample)], color); }

// Puts the defaults into the record in memory as well as into the samples; the settings file
// changes only with the next save.
void TFormOptions::SetDefaultColors()
{
    MainTableType &s = AppSettings();
    const auto fields = colorFields(s);
    for (int i = 0; i < 5; ++i) {
        *fields[size_t(i)] = DefaultColors()[size_t(i)];
        setSampleColor(i, ui::colorFromBgr(DefaultColors()[size_t(i)]));
    }
    changed();
}

// The dialog gets the present colour in the same variable in which it returns the choice. A
// cancelled dialog changes nothing, and an accepted colour stays in the sample until SaveOptions()
// copies it to the record.
void TFormOptions::ChooseColor(int sample)
{
    QColor color = sampleColor(sample);
    if (!ui::Dialogs::current().chooseColor(color, this))
        return;
    setSampleColor(sample, color);
    changed();
}

bool TFormOptions::SaveOptions()
{
    // Also reached with F2. The result is false here too, so false does not always mean that a
    // save failed.
    if (!SpeedButtonSave->isEnabled())
        return false;
    // Refused before anything is taken: nothing is half-saved.
    const int pageSize = pageSizeOf(EditLimit->text());
    if (pageSize == 0) {
        ui::showMessage(kLimitRefused);
        EditLimit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The owner's switch: the shared owner row is read again and only the
    // switch is written, whatever another workstation changed meanwhile.
    db::Query &owner = DM().ZQueryTulajdonos;
    if (owner.active() && owner.isEditing()) {
        // The new value must be fetched before cancel(), which discards the pending edit that
        // holds it.
        const QVariant forgalmi = owner.fieldByName(kForgalmi).value();
        owner.cancel();
        // The first function finds the row and reports false when the table is empty; the second
        // sets the one field. If the write fails, the function leaves before the settings record
        // is touched.
        if (!WriteSharedRow(
                owner, [&owner] { owner.first(); return !owner.isEmpty(); },
                [&] { owner.fieldByName(kForgalmi).setValue(forgalmi); }, QStringLiteral("Beállítások")))
            return false;
    }
    MainTableType &s = AppSettings();
    const auto fields = colorFields(s);
    for (int i = 0; i < 5; ++i)
        *fields[size_t(i)] = ui::bgrFromColor(sampleColor(i));
    s.Picture = CheckBoxPicture->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    s.PrintPerPage = CheckBoxPrintPerPage->isChecked() ? QStringLiteral("Igen") : QStringLiteral("Nem");
    s.Printer = ComboBoxPrinter->currentText();
    // NoLimit is not copied here because the check box already stored it when it was toggled.
    s.LimitNum = pageSize;
    // After a failure the button stays enabled, so the user can try the save again; the record in
    // memory already holds the new values.
    if (!SaveSettings()) {
        ui::showMessage(QStringLiteral("A beállítások mentése nem sikerült!"));
        return false;
    }
    SpeedButtonSave->setEnabled(false);
    return true;
}

void TFormOptions::hideEvent(QHideEvent *event)
{
    // Hiding is the common end of the ways to leave the window, so the pending edit is dropped
    // here and not in the button's handler.
    if (hasDM()) {
        db::Query &owner = DM().ZQueryTulajdonos;
        if (owner.active() && owner.isEditing())
            ui::guarded([&owner] { owner.cancel(); });
    }
    QDialog::hideEvent(event);
}

bool TFormOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 5; ++i)
            if (watched == ColorSamples[size_t(i)]) {
                // Returning true consumes the double click, so the frame does not handle it as
                // well.
                ChooseColor(i);
                return true;
            }
    // Entering a network field enables saving, but SaveOptions() copies none of these fields back.
    // The event is then passed on, because the field still has to process its own focus change.
    if (event->type() == QEvent::FocusIn)
        for (QLineEdit *e : {EditHost, EditPort, EditProtocol, EditUser, EditPassword})
            if (watched == e)
                changed();
    return PlainWindow::eventFilter(watched, event);
}

} // namespace zenka
