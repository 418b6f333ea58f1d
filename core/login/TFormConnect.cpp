#include "core/login/TFormConnect.h"

#include "core/help/ShowHelpTopic.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/login/Passwords.h"
#include "core/login/Rights.h"
#include "core/templates/SharedRowWrite.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StandardIcons.h"
#include "platform/ui/UiErrors.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace zenka {

namespace {

constexpr int kWindowColor = 0x0077D0FB;  // $00BBGGRR
constexpr int kTitleActiveColor = 0x00FBDC4D;
const QString kUserField = QStringLiteral("felhasznalo");

QToolButton *makeButton(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);   // the buttons never take the focus from the edits
    return b;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

// Focus changes that the user or the window's own moves cause (not a message
// box or a menu taking over the window).
bool userFocusMove(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
           reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

} // namespace

TFormConnect::TFormConnect(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormConnect"));
    setWindowTitle(QStringLiteral("Bejelentkezés"));
    setFixedSize(240, 128);
    ui::setPanelColor(this, ui::colorFromBgr(kWindowColor));

    innerPanel = new QFrame(this);
    innerPanel->setObjectName(QStringLiteral("Panel1"));
    innerPanel->setGeometry(4, 4, 232, 120);
    innerPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ui::setPanelColor(innerPanel, Qt::white);

    titleLabel = makeLabel(innerPanel, "Panel2", QStringLiteral("Bejelentkezés a programba"), QRect(1, 1, 230, 22));
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    setTitleActive(false);

    // The captions' column is as wide as "Felhasználói név:" needs.
    userNameCaption = makeLabel(innerPanel, "Label1", QStringLiteral("Felhasználói név:"), QRect(6, 32, 106, 21));
    EditUser = new QLineEdit(innerPanel);
    EditUser->setObjectName(QStringLiteral("EditUser"));
    EditUser->setGeometry(114, 32, 110, 21);

    passwordCaption = makeLabel(innerPanel, "Label2", QStringLiteral("Jelszó:"), QRect(6, 58, 106, 21));
    EditPassword = new QLineEdit(innerPanel);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setGeometry(114, 58, 110, 21);
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));   // "*"

    closeButton = makeButton(innerPanel, "SpeedButton24", QRect(8, 88, 26, 24));
    closeButton->setIcon(ui::standardIcon(QStyle::SP_DialogCloseButton));
    closeButton->setToolTip(QStringLiteral("Ablak bezárása"));
    SpeedButtonPost = makeButton(innerPanel, "SpeedButtonPost", QRect(78, 88, 76, 24));
    SpeedButtonPost->setText(QStringLiteral("Belépés"));
    helpButton = makeButton(innerPanel, "SpeedButton1", QRect(198, 88, 26, 24));
    helpButton->setIcon(ui::standardIcon(QStyle::SP_DialogHelpButton));
    helpButton->setToolTip(QStringLiteral("Segítség"));

    connect(closeButton, &QToolButton::clicked, this, [this] { SpeedButton24Click(); });
    connect(SpeedButtonPost, &QToolButton::clicked, this, [this] { SpeedButtonPostClick(); });
    connect(helpButton, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(this, &TFormConnect::helpRequested, this, [](int topic) { ShowHelpTopic(topic); });

    // The window sees the edits' keys first, and the password edit's exit.
    EditUser->installEventFilter(this);
    EditPassword->installEventFilter(this);
    setTabOrder(EditUser, EditPassword);
}

void TFormConnect::FormShow()
{
    attempts_ = 3;
    ui::guarded([] {
        if (!DM().ZQueryUser.active())
            DM().ZQueryUser.open();
    });
    EditPassword->clear();
    if (!EditUser->text().isEmpty())
        EditPassword->setFocus();
    else
        EditUser->setFocus();
}

void TFormConnect::SpeedButtonPostClick()
{
    if (busy_)
        return;
    const QString name = EditUser->text();
    const QString password = EditPassword->text();
    if (name.isEmpty() || password.isEmpty())
        return;
    busy_ = true;
    setAllCommands(false);
    LoginOutcome outcome = LoginOutcome::Error;
    ui::guarded([&] { outcome = logIn(name, password); });
    if (outcome == LoginOutcome::Success) {
        if (setCommandEnabled)
            for (const CommandRight &r : loginCommandRights()) {
                const QString action = QString::fromLatin1(r.action);
                setCommandEnabled(action, commandAllowed(DM().ZQueryUser, action));
            }
        accept();
    } else if (outcome == LoginOutcome::Failed) {
        failedAttempt();
    }
    busy_ = false;
}

// Looks the user up, verifies the password and marks the user as logged in.
// Outcome::Failed for a wrong name or password; Outcome::Error when the
// user's row could not be written (told to the user; the window stays and
// no attempt is spent).
TFormConnect::LoginOutcome TFormConnect::logIn(const QString &name, const QString &password)
{
    db::Query &user = DM().ZQueryUser;
    // Another workstation may have added the user or changed the password.
    if (user.active())
        user.refresh();
    else
        user.open();
    if (!user.locate(kUserField, name, db::LocateExact))
        return LoginOutcome::Failed;
    if (!verifyPassword(password, user.fieldByName(QStringLiteral("jelszo")).asString()))
        return LoginOutcome::Failed;

    MainTableType &s = AppSettings();
    const QString previous = s.Relogin ? s.CurrentUser : QString();
    bool verified = true;
    // The previous user's flag and the new user's row in one transaction,
    // each row read again right before it is changed.
    const bool written = WriteSharedRows(QStringLiteral("Bejelentkezés"), {&user}, [&] {
        user.refresh();
        if (!previous.isEmpty() && user.locate(kUserField, previous, db::LocateExact)) {
            // The previous user is no longer logged in.
            user.edit();
            user.fieldByName(QStringLiteral("login")).setAsBoolean(false);
            user.post();
        }
        verified = user.locate(kUserField, name, db::LocateExact) &&
                   verifyPassword(password, user.fieldByName(QStringLiteral("jelszo")).asString());
        if (!verified)
            return;   // deleted, or its password changed, since the look-up
        const QString stored = user.fieldByName(QStringLiteral("jelszo")).asString();
        user.edit();
        user.fieldByName(QStringLiteral("login")).setAsBoolean(true);
        // A password still stored as typed is replaced by its hash now.
        if (!isPasswordHash(stored)) {
            const QString hash = hashPassword(password);
            if (!hash.isEmpty())
                user.fieldByName(QStringLiteral("jelszo")).setAsString(hash);
        }
        // A run that ended in patient mode left the patients pseudo-partner as
        // the working keys: the user starts with no working partner instead.
        db::Field &partner = user.fieldByName(QStringLiteral("partner_kod"));
        if (partner.asInteger() == PaciensPartnerKod) {
            partner.setAsInteger(0);
            user.fieldByName(QStringLiteral("telephely_kod")).setAsInteger(0);
        }
        user.post();
    });
    if (!written)
        return LoginOutcome::Error;
    if (!verified)
        return LoginOutcome::Failed;
    s.CurrentUser = name;
    if (setUserPanel)
        setUserPanel(name);
    user.locate(kUserField, name, db::LocateExact);
    return LoginOutcome::Success;
}

void TFormConnect::failedAttempt()
{
    --attempts_;
    if (attempts_ <= 0) {
        DM().ZQueryUser.close();
        emit endProgram();
        done(QDialog::Rejected);
        return;
    }
    ui::showMessage(QStringLiteral("Hibás felhasználói név vagy jelszó! Még ") + QString::number(attempts_) +
                    QStringLiteral(" próbálkozás lehet!"));
    // Emptied before the focus moves, so that leaving the password edit starts no attempt.
    EditPassword->clear();
    EditUser->setFocus();
}

void TFormConnect::SpeedButton24Click()
{
    if (!AppSettings().Relogin)
        emit endProgram();
    done(QDialog::Rejected);
}

void TFormConnect::SpeedButton1Click() { emit helpRequested(HelpTopic); }

void TFormConnect::setAllCommands(bool enabled)
{
    if (!setCommandEnabled)
        return;
    for (const CommandRight &r : loginCommandRights())
        setCommandEnabled(QString::fromLatin1(r.action), enabled);
}

void TFormConnect::setTitleActive(bool active)
{
    ui::setPanelColor(titleLabel, active ? ui::colorFromBgr(kTitleActiveColor) : QColor(Qt::white));
}

void TFormConnect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    FormShow();
}

void TFormConnect::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        SpeedButton24Click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TFormConnect::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            keyPressEvent(static_cast<QKeyEvent *>(event));
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == EditPassword) {
        if (!closing_ && !busy_ && isVisible() && userFocusMove(static_cast<QFocusEvent *>(event)->reason()))
            SpeedButtonPostClick();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormConnect::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        setTitleActive(isActiveWindow());
}

void TFormConnect::done(int result)
{
    closing_ = true;
    QDialog::done(result);
    closing_ = false;
}

} // namespace zenka
