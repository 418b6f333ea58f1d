// The partner register's own rules: the lists that follow the partner, the
// head office written with the partner, the refusals on the site page, the
// deletes, headcounts, site closure, postcode and town lookups and the
// pickers of other windows.
#include "employers/partners/TFormPartner.h"
#include "core/users/CurrentUser.h"

#include "core/AppSettings.h"
#include "core/controls/NameEdit.h"
#include "core/TDM.h"
#include "core/controls/PostcodeTownLookup.h"
#include "core/mainwindow/StatusBarNames.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/startup/WindowOptions.h"
#include "core/templates/CodeTreePicker.h"
#include "core/templates/TemplateTexts.h"
#include "core/templates/TypedRows.h"
#include "employers/codes/PickStreet.h"
#include "employers/codes/TFormTeaor.h"
#include "employers/mail/TFormEmail.h"
#include "employers/partners/HeadOffice.h"
#include "employers/texts/TFormHelp15.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/UiErrors.h"

#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zenka {

namespace {

// Hooks handlers onto the datasets, routines, buttons and keys of the partner, site and contact
// lists, and holds the methods those handlers run. A move in the partner list reaches
// followPartner, which compares the partner's key with loadedPartner_ and reopens the two detail
// queries when it differs. Saves of partners and sites raise sharedStale_, and refreshShared takes
// it down once no transaction is open. deleteCascade_ and importing_ hold back the head office
// guard and the following while a partner is deleted with its details. closingSite_ and
// siteWasEditing_ carry a site's closure from the mouse press to the save.
const QString kHeadOfficeEdit = QStringLiteral("A székhely csak a Partnernál módosítható!");
const QString kHeadOfficeDelete = QStringLiteral("A székhely csak a Partnernál törölhető!");
// This text and the next are shown as they stand when the error names no referencing table;
// otherwise DeleteRefusedText gets them together with the table's name.
const QString kSiteRefused = QStringLiteral("Tartoznak még adatok a Telephelyhez!");
const QString kPartnerRefused = QStringLiteral("Tartoznak még adatok a Partnerhez!");

// A closed dataset, an empty one and an unknown field all give a null QVariant, so callers need a
// single isNull() test. followPartner and reloadDetails build on this: a partner list without rows
// becomes a null key, which then becomes the null parameter of the detail queries.
QVariant keyOf(const db::Dataset &d, const QString &key)
{
    if (!d.active() || d.isEmpty())
        return {};
    const db::Field *f = d.findField(key);
    return f ? f->value() : QVariant();
}

// Shows a picker window of another part of the program modally.
void showPicker(QWidget *picker)
{
    // qobject_cast gives null for a null pointer and for a widget that is not a dialog, and in
    // both cases nothing is shown.
    if (auto *dialog = qobject_cast<QDialog *>(picker))
        ui::Dialogs::current().exec(*dialog);
}

} // namespace

// Runs once, at the end of the constructor, because it connects to controls and lists that the
// build methods create. Connections made on the datasets' own signals are kept in datasetLinks_ so
// that the destructor can cut them before the lists are destroyed; a new one has to be added there
// too.
void TFormPartner::addRules()
{
    db::Query &p = ZQueryPartner();
    db::Query &s = ZQueryTelephely();
    db::Query &k = ZQueryPartner_Kapcsolat();

    // --- partners
    p.beforeEdit.add([this](db::Dataset &) {
        // The partner cannot go into editing over an unfinished site or contact; the abort stops
        // the edit before it begins.
        if (ZQueryTelephely().isEditing() || ZQueryPartner_Kapcsolat().isEditing()) {
            ui::showWarning(kEditGuardText, kUserWarningTitleBang);
            db::abortOperation();
        }
    }, this);
    // Leaving the partner saves a typed site or contact first, through its
    // save path; a refused one (the user was told) keeps the partner.
    p.beforeScroll.add([this](db::Dataset &) {
        // Sites are tried before contacts. A refused site stops the move at once, and a contact
        // that was also being edited stays unsaved in its editors.
        for (RecordList *detail : {sites_.get(), contacts_.get()})
            if (detail->dataset().isEditing() && !detail->routines().SavePending())
                db::abortOperation();
    }, this);
    // A new partner starts as contracted from today. The category box is a plain combo box without
    // a data binding, so it would go on showing the previous partner's category if it were not
    // cleared here.
    p.afterInsert.add([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("szerzodeses")).setAsBoolean(true);
        d.fieldByName(QStringLiteral("datum_szkezdete")).setAsDate(QDate::currentDate());
        ComboBoxLetszamKat->setCurrentIndex(-1);
    }, this);
    // The state is noted before the post and used in afterPost, where writeHeadOffice has to be
    // told whether the partner was a new one.
    p.beforePost.add([this](db::Dataset &d) { partnerInserting_ = d.state() == db::DatasetState::Insert; }, this);
    // Inside the partner's save: a failing head office undoes the partner too.
    p.afterPost.add([this](db::Dataset &d) {
        writeHeadOffice(d, partnerInserting_);
        // Only a mark is set here, since the save's transaction can still be open and
        // refreshShared does nothing inside one. The next opening of the partner or site list, or
        // a refresh button, does the work.
        sharedStale_ = true;
    }, this);
    p.afterOpen.add([this](db::Dataset &) {
        // Forgetting the key defeats the comparison in followPartner, so a reopened list reads its
        // sites and contacts again even when it stands on the same partner as before.
        loadedPartner_ = {};
        followPartner();
        if (sharedStale_)
            refreshShared();
    }, this);
    // One move can raise more than one of these signals. followPartner returns early when the key
    // is already loaded, so the repeats cost a comparison and no queries.
    for (auto signal : {&db::Dataset::rowChanged, &db::Dataset::stateChanged, &db::Dataset::rowsReset})
        datasetLinks_.push_back(connect(&p, signal, this, [this] { followPartner(); }));
    partners_->routines().insertAction.add(
        [this](const auto &next) {
            // Leaving without next() drops the insert; IsEditing has already told the user why.
            if (IsEditing())
                return;
            // The first page holds the name field, which partnerDecl declares as the first editor,
            // so it is brought up before the insert starts.
            PageControl->setCurrentIndex(0);
            next();
        },
        this);
    // next is not called: DeletePartnerCascade takes the place of the list's own delete, because
    // the sites and contacts have to go in the same transaction as the partner.
    partners_->routines().deleteAction.add([this](const auto &) { DeletePartnerCascade(); }, this);
    // A save from the notes pages shows the partner's first page, the site's own page.
    partners_->routines().beforeSave.add([this] { PageControl->setCurrentIndex(0); }, this);
    sites_->routines().beforeSave.add([this] { PageControl->setCurrentWidget(sitesPage); }, this);

    // --- sites
    s.beforeEdit.add([](db::Dataset &d) {
        // The head office is known by its position alone. siteDecl orders the sites by
        // telephely_kod, so among the keys 12, 15 and 20 the site 12 is row 1 and is locked here.
        // Another sort order would move the lock to another site. The Insert test lets a new row
        // through even when it is numbered 1.
        if (d.recNo() == 1 && d.state() != db::DatasetState::Insert) {
            ui::showWarning(kHeadOfficeEdit, kUserWarningTitle);
            db::abortOperation();
        }
    }, this);
    s.beforeDelete.add([this](db::Dataset &d) {
        // DeletePartnerCascade empties the list from its first row, so it raises deleteCascade_ to
        // get past this guard.
        if (d.recNo() == 1 && !deleteCascade_) {
            ui::showWarning(kHeadOfficeDelete, kUserWarningTitle);
            db::abortOperation();
        }
    }, this);
    s.afterInsert.add([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("telephely_pkod")).setValue(keyOf(ZQueryPartner(), QStringLiteral("partner_kod")));
    }, this);
    // The employees of a site closed in this edit leave with its save.
    s.afterPost.add([this](db::Dataset &d) {
        sharedStale_ = true;
        // Only a closure ticked in the present edit sends employees away. With closingSite_ at 15,
        // saving site 15 goes on, while saving site 20 returns here and leaves 15 waiting. An
        // ordinary save of a site closed long ago finds closingSite_ null and returns as well.
        const QVariant key = d.fieldByName(QStringLiteral("telephely_kod")).value();
        if (closingSite_.isNull() || key != closingSite_)
            return;
        closingSite_ = {};
        CloseSiteEmployees(DM().ZConnection, d.fieldByName(QStringLiteral("telephely_pkod")).asInteger(), key.toInt(),
                           d.fieldByName(QStringLiteral("datum_megszunt")).asDate());
    }, this);
    // Cancelling takes the ticked closure back, so its key must not wait for a later save of the
    // same site.
    s.afterCancel.add([this](db::Dataset &) { closingSite_ = {}; }, this);
    // A shown headcount follows a saved site (a closure sends its employees away).
    sites_->routines().afterSave.add([this] {
        if (PanelLetszam->isVisible()) {
            CountSiteHeadcount();
            CountPartnerHeadcount();
        }
    }, this);
    s.afterOpen.add([this](db::Dataset &) {
        // An opening inside a transaction leaves the mark up for the next one.
        if (sharedStale_ && !DM().ZConnection.inTransaction())
            refreshShared();
    }, this);
    datasetLinks_.push_back(connect(&s, &db::Dataset::rowChanged, this, [this] {
        updateSiteClosureDate();
        if (PanelLetszam->isVisible())
            CountSiteHeadcount();
    }));
    // rowChanged alone is not enough: ticking the closure box changes a value on the same row, and
    // the date field has to appear or vanish without a move.
    datasetLinks_.push_back(connect(&s, &db::Dataset::dataChanged, this, [this] { updateSiteClosureDate(); }));
    sites_->routines().insertAction.add(
        [this](const auto &next) {
            if (IsEditing())
                return;
            // A site needs an owner. The afterInsert rule copies the current partner's key into
            // telephely_pkod, and without a partner row that key would be null.
            if (!ZQueryPartner().active() || ZQueryPartner().isEmpty())
                return;
            PageControl->setCurrentWidget(sitesPage);
            next();
        },
        this);
    sites_->routines().deleteRefused.add(
        [](const std::exception &e) {
            const QString table = ReferencingTable(e);
            ui::showMessage(table.isEmpty() ? kSiteRefused : DeleteRefusedText(kSiteRefused, table));
            return true;
        },
        this);
    sites_->routines().canEdit.add([this] { return ZQueryPartner().active() && !ZQueryPartner().isEmpty(); }, this);
    // A delete waits for what is pending in any of the three lists.
    sites_->routines().deleteAction.add(
        [this](const auto &next) {
            if (!IsEditing())
                next();
        },
        this);
    // pressed is emitted before the click toggles the box, so this is the last moment to see
    // whether the user was already editing the site. By the time clicked arrives the click itself
    // may have started an edit, and the two cases could not be told apart.
    connect(siteClosedCheck, &QAbstractButton::pressed, this, [this] { siteWasEditing_ = ZQueryTelephely().isEditing(); });
    connect(siteClosedCheck, &QAbstractButton::clicked, this, [this] { SiteClosureClicked(); });

    // --- contacts
    k.afterInsert.add([this](db::Dataset &d) {
        // The link to the owner is written into the new row at once. The contact query selects by
        // this column, so a contact saved without it would not come back in the partner's list.
        d.fieldByName(QStringLiteral("partner_kapcsolat_pkod")).setValue(keyOf(ZQueryPartner(), QStringLiteral("partner_kod")));
    }, this);
    contacts_->routines().insertAction.add(
        [this](const auto &next) {
            if (IsEditing())
                return;
            if (!ZQueryPartner().active() || ZQueryPartner().isEmpty())
                return;
            // The contact grid and its editors stand on printPage, as buildContactPage lays them
            // out.
            PageControl->setCurrentWidget(printPage);
            next();
        },
        this);
    contacts_->routines().canEdit.add([this] { return ZQueryPartner().active() && !ZQueryPartner().isEmpty(); }, this);
    contacts_->routines().deleteAction.add(
        [this](const auto &next) {
            if (!IsEditing())
                next();
        },
        this);

    // --- cancel and refresh buttons
    connect(SpeedButtonTelephely_Cancel, &QToolButton::clicked, this, [this] { cancelDetail(*sites_); });
    connect(SpeedButtonKapcsolat_Cancel, &QToolButton::clicked, this, [this] { cancelDetail(*contacts_); });
    // Each of the three buttons refreshes everything, because the sites and contacts are read for
    // the partner row and have to follow it when it is reopened.
    for (QToolButton *b : {SpeedButton_Refresh, SpeedButtonTelephely_Refresh, SpeedButtonKapcsolat_Refresh})
        connect(b, &QToolButton::clicked, this, [this] { SpeedButton_RefreshClick(); });
    // These buttons are off while any of the three lists is being edited. A refresh closes and
    // reopens the queries, and reloadDetails cancels an open edit on its way, so a typed row would
    // be lost.
    auto refreshButtonsFollow = [this] {
        const bool editing = ZQueryPartner().isEditing() || ZQueryTelephely().isEditing() ||
                             ZQueryPartner_Kapcsolat().isEditing();
        for (QToolButton *b : {SpeedButton_Refresh, SpeedButtonTelephely_Refresh, SpeedButtonKapcsolat_Refresh,
                               SpeedButton_Check, SpeedButtonPrint})
            b->setEnabled(!editing);
    };
    for (db::Query *d : {&p, &s, &k})
        datasetLinks_.push_back(connect(d, &db::Dataset::stateChanged, this, refreshButtonsFollow));

    // --- keys: the list of the page shown
    keys->bind(Qt::Key_F2, [this] { currentRoutines().runPost(); });
    keys->bind(Qt::Key_Escape, [this] {
        RecordRoutines &r = currentRoutines();
        // For the partner's own pages `detail` falls on the contacts, but it is not used then: the
        // first half of the test below settles that case before `detail` is read.
        RecordList &detail = &r == &sites_->routines() ? *sites_ : *contacts_;
        // A detail page with nothing typed and the partner list focused closes
        // the window, as the partner's own page does.
        if (&r == &partners_->routines() || (!detail.dataset().isEditing() && focusWidget() == DBGrid))
            DoCancel();
        else
            cancelDetail(detail);
    }, [this] { return DBGrid->isEnabled(); });
    keys->bind(Qt::Key_F5, [this] { PrintDataSheet(); });
    keys->bind(Qt::Key_F6, [this] { PrintPartnerList(); });
    keys->setPageControl(PageControl, [this] { return ZQueryPartner().active() && !ZQueryPartner().isEmpty(); });
    // A click on a tab does not pass through the key bindings, so the same condition is applied
    // after the change: without a partner row any other page goes back to the first. The nested
    // signal this raises carries index 0 and ends there.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != 0 && (!ZQueryPartner().active() || ZQueryPartner().isEmpty()))
            PageControl->setCurrentIndex(0);
    });

    // --- the partner grid: find; entering it (a click, Tab) saves a typed
    // site or contact through its save path (the routines' rule). Only a
    // character above code 64 (a letter) opens the find panel; a digit or a
    // blank does not.
    connect(DBGrid, &ui::DBGrid::keyTyped, this, [this](const QString &t) {
        // '@' has code 64 and stays out, 'A' with 65 is the first to pass, and accented capitals
        // such as 'Á' with 193 pass too.
        if (!t.isEmpty() && t[0].unicode() > 64)
            openFindPanel(t);
    });
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] { partners_->routines().runEdit(); });
    DBGrid->installEventFilter(this);

    // Row colours: contracted partners, partners whose contract ended, closed sites.
    DBGrid->tableModel().rowColor = [this](int row) -> QColor {
        // The end date is tested before the contracted flag, so a partner with both gets the
        // colour of an ended contract. The date is tested for presence only, not compared with
        // today.
        if (!DBGrid->tableModel().value(row, QStringLiteral("datum_szvege")).isNull())
            return ui::colorFromBgr(0x000000FF);
        if (DBGrid->tableModel().value(row, QStringLiteral("szerzodeses")).toBool())
            return ui::colorFromBgr(0x003D97F1);
        return {};
    };
    siteGrid->tableModel().rowColor = [this](int row) -> QColor {
        // Both the tick and the date are needed; a site ticked as closed without a date keeps the
        // normal colour.
        if (siteGrid->tableModel().value(row, QStringLiteral("megszunt")).toBool() &&
            !siteGrid->tableModel().value(row, QStringLiteral("datum_megszunt")).isNull())
            return ui::colorFromBgr(0x005B78FF);
        return {};
    };

    // --- the controls of page 1
    connect(headcountButton, &QPushButton::clicked, this, [this] { ShowHeadcountPanel(); });
    connect(headcountCloseButton, &QToolButton::clicked, PanelLetszam, &QWidget::hide);
    // activated is emitted for a choice made by the user and not for setCurrentIndex, so
    // ShowHeadcountCategory can set the box on every move without writing to the partner.
    connect(ComboBoxLetszamKat, &QComboBox::activated, this, [this](int index) { postPartnerCategory(index); });
    connect(SpeedButtonTEAORSelect, &QToolButton::clicked, this, [this] { OpenTeaorPicker(); });
    connect(partnerStreetButton, &QToolButton::clicked, this, [this] { OpenStreetPicker(*partners_); });
    connect(contactStreetButton, &QToolButton::clicked, this, [this] { OpenStreetPicker(*contacts_); });
    connect(emailButton, &QToolButton::clicked, this, [this] { OpenEmail(); });
    connect(healthClassTableButton, &QToolButton::clicked, this, [this] { OpenHealthClassTable(); });
    connect(importButton, &QPushButton::clicked, this, [this] { ImportWorkbook(); });
    connect(templateWorkbookButton, &QToolButton::clicked, this, [this] { OpenTemplateWorkbook(); });
    connect(SpeedButtonPrint, &QToolButton::clicked, this, [this] { ShowPrintPanel(); });
    connect(printPanelCloseButton, &QToolButton::clicked, PanelPrinterCenter, &QWidget::hide);
    connect(printStartButton, &QToolButton::clicked, this, [this] { SpeedButton23Click(); });

    // Names are normalised when the edit is left; postcode and town look each other up.
    for (auto [list, field] : {std::pair{partners_.get(), "vezeto"}, {sites_.get(), "kapcsolat"}, {contacts_.get(), "nev"}})
        if (auto *e = qobject_cast<ui::DBEdit *>(list->editor(QString::fromLatin1(field))))
            NormalizeNameOnExit(*e);
    // textEdited reports typing and not setText, so a town filled in by the postcode lookup does
    // not start the town's own lookup, nor the other way round.
    for (RecordList *list : {partners_.get(), sites_.get(), contacts_.get()}) {
        if (auto *e = qobject_cast<QLineEdit *>(list->editor(QStringLiteral("isz"))))
            connect(e, &QLineEdit::textEdited, this, [this, list] { lookupTown(*list); });
        if (auto *e = qobject_cast<QLineEdit *>(list->editor(QStringLiteral("telepules")))) {
            connect(e, &QLineEdit::textEdited, this, [this, list] { lookupPostcode(*list); });
            SelectFilledTownOnEntry(e, list->dataset());
        }
    }
}

bool TFormPartner::eventFilter(QObject *watched, QEvent *event)
{
    // The user entering the partner list (by mouse or Tab) shows the
    // partner's headcount again; a typed site or contact has been saved
    // through its save path by then (or kept, after the message), and a
    // typed partner stays until the row is left.
    if (watched == DBGrid && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus set by the program carries OtherFocusReason, as in cancelDetail and FormShow, and
        // passes by here without running the headcount queries.
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            ShowHeadcountCategory();
            if (PanelLetszam->isVisible()) {
                CountSiteHeadcount();
                CountPartnerHeadcount();
            }
        }
    }
    return TemplateWindow::eventFilter(watched, event);
}

// Not a silent test: it warns as soon as it meets a list being edited and returns there, so the
// user sees one message even if two lists are open. It suits the start of an action that is to be
// refused; elsewhere ask the datasets' isEditing().
bool TFormPartner::IsEditing()
{
    for (RecordList *l : {partners_.get(), sites_.get(), contacts_.get()})
        if (l->dataset().isEditing()) {
            ui::showWarning(kEditGuardText, kUserWarningTitleBang);
            return true;
        }
    return false;
}

void TFormPartner::DoCancel() { partners_->routines().DoCancel(); }

void TFormPartner::cancelDetail(RecordList &list)
{
    // A refusal here leaves both the typed row and the focus where they are.
    if (!MayDropTypedRows({&list.dataset()}))
        return;
    DBGrid->setFocus(Qt::OtherFocusReason);
    // Tested after the focus has moved. On a list that is not being edited the button only takes
    // the focus back to the partners.
    if (list.dataset().isEditing())
        ui::guarded([&list] { list.dataset().cancel(); });
}

// ------------------------------------------------------------ following

void TFormPartner::followPartner()
{
    db::Query &p = ZQueryPartner();
    // DeletePartnerCascade raises this flag. Following during its loops would close and reopen the
    // very queries it is emptying.
    if (importing_)
        return;
    if (!p.active()) {
        ZQueryTelephely().close();
        ZQueryPartner_Kapcsolat().close();
        loadedPartner_ = {};
        return;
    }
    const QVariant key = keyOf(p, QStringLiteral("partner_kod"));
    // With 7 loaded, another signal for partner 7 ends here, while a move to 8 goes on. A null key
    // never counts as loaded, so a partner row without a key reads its details again each time,
    // with a null parameter.
    if (ZQueryTelephely().active() && key == loadedPartner_ && !loadedPartner_.isNull())
        return;
    loadedPartner_ = key;
    reloadDetails();
    ShowHeadcountCategory();
    if (PanelLetszam->isVisible()) {
        CountSiteHeadcount();
        CountPartnerHeadcount();
    }
}

void TFormPartner::reloadDetails()
{
    const QVariant partner = keyOf(ZQueryPartner(), QStringLiteral("partner_kod"));
    ui::guarded([&] {
        // The parameter names differ between the two queries and must match the SQL in siteDecl
        // and contactDecl.
        for (auto [list, param] : {std::pair{sites_.get(), "parampkod"}, {contacts_.get(), "pkod"}}) {
            db::Query &d = list->dataset();
            // The current row is kept only when the list already belonged to this partner. If the
            // parameter was 7 and the partner is still 7, the key of the site, say 15, is noted
            // and found again after the reopening. If the partner is now 8, nothing is noted and
            // the list stays where the opening leaves it.
            const bool samePartner = d.active() && d.findParam(QString::fromLatin1(param)) &&
                                     d.paramByName(QString::fromLatin1(param)).value == partner;
            const QVariant at = samePartner ? keyOf(d, list->decl().key) : QVariant();
            // An edit still open at this point is dropped. For the sites this also runs the
            // afterCancel rule, which forgets a pending closure.
            if (d.isEditing())
                d.cancel();
            d.close();
            d.setParam(QString::fromLatin1(param), partner);
            d.open();
            if (!at.isNull())
                d.locate(list->decl().key, at);
        }
    });
    updateSiteClosureDate();
}

void TFormPartner::SpeedButton_RefreshClick()
{
    // Raised by hand so that the status bar names are read again even when nothing was saved in
    // this window.
    sharedStale_ = true;
    // The partner list reopens on its key; the sites and contacts follow it.
    const QVariant key = keyOf(ZQueryPartner(), QStringLiteral("partner_kod"));
    // The detail keys have to be read before the partner list closes, because followPartner then
    // closes the sites and contacts with it.
    const QVariant site = keyOf(ZQueryTelephely(), QStringLiteral("telephely_kod"));
    const QVariant contact = keyOf(ZQueryPartner_Kapcsolat(), QStringLiteral("partner_kapcsolat_kod"));
    ui::guarded([&] {
        db::Query &p = ZQueryPartner();
        if (!p.active())
            return;
        // The order matters. Reopening makes the details follow whichever partner comes first,
        // finding the old key makes them follow again, and only then do the lists hold the site
        // and contact looked for below.
        p.close();
        p.open();
        if (!key.isNull())
            p.locate(QStringLiteral("partner_kod"), key);
        if (!site.isNull())
            ZQueryTelephely().locate(QStringLiteral("telephely_kod"), site);
        if (!contact.isNull())
            ZQueryPartner_Kapcsolat().locate(QStringLiteral("partner_kapcsolat_kod"), contact);
    });
    // The afterOpen rule has normally done this already; the mark is still up if the partner list
    // was closed or its opening failed.
    if (sharedStale_)
        refreshShared();
}

// The data module's partner and site, and the main window's status bar, after
// a change here (a renamed working partner shows at once).
void TFormPartner::refreshShared()
{
    // Inside a transaction the method returns with the mark still up, so that a later call can do
    // the work.
    if (!hasDM() || DM().ZConnection.inTransaction())
        return;
    sharedStale_ = false;
    TDM &dm = DM();
    if (!dm.ZQueryUser.active() || !dm.ZQueryPartner.active() || !dm.ZQueryTelephely.active())
        return;
    ui::guarded([&dm] {
        // No user row or no working partner: keys 0 find nothing.
        const int partnerKod = WorkingPartner();
        const int siteKod = WorkingSite();
        auto *main = programWindow<TFormFomenu>();
        ShowPartnerAndSiteNames(dm.ZQueryPartner, dm.ZQueryTelephely, partnerKod, siteKod,
                                main ? main->PanelPartner : nullptr, main ? main->PanelTelephely : nullptr,
                                QStringLiteral("Partner: "), QStringLiteral("Telephely: "));
    });
}

// ------------------------------------------------------------ deletes

void TFormPartner::DeletePartnerCascade()
{
    if (IsEditing())
        return;
    db::Query &p = ZQueryPartner();
    if (!p.active() || p.isEmpty())
        return;
    // The list is tested once more after the question, since the row may be gone by the time it is
    // answered.
    if (!ui::askYes(kDeleteQuestion, kUserWarningTitle) || p.isEmpty())
        return;
    db::Query &s = ZQueryTelephely();
    db::Query &k = ZQueryPartner_Kapcsolat();
    deleteCascade_ = true;
    importing_ = true;   // the lists do not follow the partner while its rows go
    try {
        db::Transaction transaction(DM().ZConnection);
        // Sites and contacts carry the partner's key, so they go before the partner. Each turn
        // removes the first row until the list is empty: three sites take three turns, and the
        // first of them is the head office.
        while (!s.isEmpty()) {
            s.first();
            s.remove();
        }
        while (!k.isEmpty()) {
            k.first();
            k.remove();
        }
        p.remove();
        transaction.commit();
    } catch (const std::exception &e) {
        // Both flags have to come down before the refresh. With importing_ still up followPartner
        // would return at once, and the sites and contacts would not be read again.
        deleteCascade_ = false;
        importing_ = false;
        const QString table = ReferencingTable(e);
        // An abort gets no message here: the rules that abort in this window show their own
        // warning first, and a second one would blame referencing data for it.
        if (!dynamic_cast<const db::Abort *>(&e))
            ui::showMessage(table.isEmpty() ? kPartnerRefused : DeleteRefusedText(kPartnerRefused, table));
        ui::logKeptError(QStringLiteral("Partner törlése"), e);
        // Rows may already have left the lists before the failure, so all three are read again
        // from the database.
        SpeedButton_RefreshClick();
        return;
    }
    deleteCascade_ = false;
    importing_ = false;
    // The details did not follow while importing_ was up; this brings them to the partner that is
    // current now.
    SpeedButton_RefreshClick();
}

// ------------------------------------------------------------ headcounts

void TFormPartner::ShowHeadcountPanel()
{
    placePanels();
    PanelLetszam->show();
    PanelLetszam->raise();
    CountSiteHeadcount();
    CountPartnerHeadcount();
}

namespace {
// The header shows h.working and the sum shows h.classed(). They are separate figures of the
// count, so one must not be taken for the other.
void showHeadcount(const Headcount &h, QLabel *header, const QString &caption, QLabel *a, QLabel *b, QLabel *c,
                   QLabel *d, QLabel *sum, QLabel *left)
{
    header->setText(caption + QString::number(h.working));
    a->setText(QString::number(h.a));
    b->setText(QString::number(h.b));
    c->setText(QString::number(h.c));
    d->setText(QString::number(h.d));
    sum->setText(QString::number(h.classed()));
    left->setText(QString::number(h.left));
}
} // namespace

void TFormPartner::CountSiteHeadcount()
{
    const QVariant partner = keyOf(ZQueryPartner(), QStringLiteral("partner_kod"));
    const QVariant site = keyOf(ZQueryTelephely(), QStringLiteral("telephely_kod"));
    // Without a partner or a site row no query runs and the default Headcount is shown, so the
    // figures of the previous site do not stay on the panel.
    Headcount h;
    if (!partner.isNull() && !site.isNull())
        ui::guarded([&] { h = CountHeadcount(DM().ZConnection, partner.toInt(), site.toInt()); });
    showHeadcount(h, siteHeadcount, QStringLiteral("Telephely létszám: "), PanelA, PanelB, PanelC, PanelD, PanelO, PanelK);
    placePanels();   // sized again for its figures, so that each shows whole
}

void TFormPartner::CountPartnerHeadcount()
{
    const QVariant partner = keyOf(ZQueryPartner(), QStringLiteral("partner_kod"));
    Headcount h;
    if (!partner.isNull())
        ui::guarded([&] { h = CountHeadcount(DM().ZConnection, partner.toInt()); });
    showHeadcount(h, partnerHeadcount, QStringLiteral("Összes létszám: "), PanelAO, PanelBO, PanelCO, PanelDO, PanelOO, PanelKO);
    placePanels();
}

void TFormPartner::ShowHeadcountCategory()
{
    int index = -1;
    db::Query &p = ZQueryPartner();
    if (p.active() && !p.isEmpty()) {
        bool ok = false;
        // The stored text is a position in the combo box. With its seven entries "3" selects the
        // fourth, while "7", an empty text or a word fails one of the tests and leaves the box
        // without a choice.
        const int stored = p.fieldByName(QStringLiteral("letszamkategoria")).asString().toInt(&ok);
        if (ok && stored >= 0 && stored < ComboBoxLetszamKat->count())
            index = stored;
    }
    ComboBoxLetszamKat->setCurrentIndex(index);
}

void TFormPartner::postPartnerCategory(int index)
{
    db::Query &p = ZQueryPartner();
    if (!p.active() || index < 0)
        return;
    // A refused edit shows the stored category again.
    if (!ChangeCurrentRow(p, [&] { p.fieldByName(QStringLiteral("letszamkategoria")).setAsString(QString::number(index)); }))
        ShowHeadcountCategory();
}

// ------------------------------------------------------------ site closure

void TFormPartner::updateSiteClosureDate()
{
    db::Query &s = ZQueryTelephely();
    siteClosedDate->setVisible(s.active() && !s.isEmpty() && s.fieldByName(QStringLiteral("megszunt")).asBoolean());
    // isVisibleTo asks whether the date would show if the panel did. Plain isVisible() would be
    // false whenever another page is in front, and the caption would then stay hidden beside a
    // visible date.
    if (QLabel *caption = sites_->captionOf(QStringLiteral("datum_megszunt")))
        caption->setVisible(siteClosedDate->isVisibleTo(PanelTelep));
}

void TFormPartner::SiteClosureClicked()
{
    db::Query &s = ZQueryTelephely();
    if (!s.active() || s.isEmpty())
        return;
    // Comes before the early return so that unticking the box hides the date as well.
    updateSiteClosureDate();
    // Returns when the click did not lead to an edit, when the box was unticked, or when a date is
    // already there. An existing date is kept, and no employees leave on its account.
    if (!s.isEditing() || !s.fieldByName(QStringLiteral("megszunt")).asBoolean() ||
        !s.fieldByName(QStringLiteral("datum_megszunt")).isNull())
        return;
    s.fieldByName(QStringLiteral("datum_megszunt")).setAsDate(QDate::currentDate());
    // Has to be set before DoPost, because the sites' afterPost rule compares the saved key with
    // it.
    closingSite_ = s.fieldByName(QStringLiteral("telephely_kod")).value();
    // A site that was not being edited is saved at once, with its employees;
    // one being edited keeps them for its save.
    if (!siteWasEditing_)
        sites_->routines().DoPost();
}

// ------------------------------------------------------------ lookups

void TFormPartner::lookupTown(RecordList &list)
{
    db::Query &d = list.dataset();
    if (!d.isEditing())
        return;
    ui::guarded([&] { FillTownForPostcode(d); });
}

void TFormPartner::lookupPostcode(RecordList &list)
{
    db::Query &d = list.dataset();
    if (!d.isEditing())
        return;
    ui::guarded([&] {
        db::Field &isz = d.fieldByName(QStringLiteral("isz"));
        const QString postcode = PostcodeForTown(d.fieldByName(QStringLiteral("telepules")).asString(), isz.asString());
        // An empty answer leaves the postcode as it is, so a town without a match does not wipe
        // what was typed.
        if (!postcode.isEmpty())
            isz.setAsString(postcode);
    });
}

// ------------------------------------------------------------ other windows

void TFormPartner::OpenTeaorPicker()
{
    db::Query &p = ZQueryPartner();
    if (!p.active() || p.isEmpty())
        return;
    auto *picker = programWindow<TFormTeaor>();
    if (!picker)
        return;
    // The pick writes the code into the current partner's `teaor`, in
    // editing and unposted; the user saves it with the partner.
    picker->Target.setDataset(&p);
    setSelectMode(picker, true);
    showPicker(picker);
}

void TFormPartner::OpenStreetPicker(RecordList &list)
{
    // Without a pick the focus stays where it was. Both lists that offer the button, the partners
    // and the contacts, declare a `cim` editor for the focus to go to.
    if (!PickStreet(list.dataset(), QStringLiteral("cim")))
        return;
    if (QWidget *e = list.editor(QStringLiteral("cim")))
        e->setFocus(Qt::OtherFocusReason);
}

void TFormPartner::OpenEmail()
{
    auto *composer = programWindow<TFormEmail>();
    if (!composer)
        return;
    // The partner's address stays as the recipient.
    composer->toEdit->setText(keyOf(ZQueryPartner(), QStringLiteral("email")).toString());
    setKeepRecipient(composer, true);
    showPicker(composer);
}

void TFormPartner::OpenHealthClassTable()
{
    if (auto *table = programWindow<TFormHelp15>())
        showPicker(table);
}

} // namespace zenka
