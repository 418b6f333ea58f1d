#pragma once
// The login window: the user's name and password, three attempts. A successful
// login makes the user the current user of the run (settings' CurrentUser, the
// row's logged-in flag, the main window's user panel) and enables the main
// window's commands by the user's rights. The main window supplies how its
// commands and user panel are set and decides how the program ends.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QToolButton>
#include <functional>

namespace zenka {

class TFormConnect : public QDialog {
    Q_OBJECT
public:
    explicit TFormConnect(QWidget *parent = nullptr);

    // Supplied by the main window before the window is shown.
    std::function<void(const QString &action, bool enabled)> setCommandEnabled;
    std::function<void(const QString &user)> setUserPanel;

    QFrame *innerPanel;          // the white panel inside the window
    QLabel *titleLabel;          // title "Bejelentkezés a programba"
    QLabel *userNameCaption;          // "Felhasználói név:"
    QLabel *passwordCaption;          // "Jelszó:"
    QLineEdit *EditUser;
    QLineEdit *EditPassword;
    QToolButton *closeButton;    // close
    QToolButton *SpeedButtonPost;  // "Belépés"
    QToolButton *helpButton;     // help

    // Handlers (public so that the main window and tests can drive them).
    void FormShow();
    void SpeedButtonPostClick();
    void SpeedButton24Click();
    void SpeedButton1Click();

    // Attempts left before the program ends (3 when shown).
    int attemptsLeft() const { return attempts_; }

    // Help topic of the window.
    static constexpr int HelpTopic = 36;

signals:
    // The program is to end: three failed attempts, or closing the first login.
    // The window closes itself afterwards; the receiver ends the program.
    void endProgram();
    // The help window is to show the topic (without waiting).
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void setAllCommands(bool enabled);
    enum class LoginOutcome { Success, Failed, Error };
    LoginOutcome logIn(const QString &name, const QString &password);
    void failedAttempt();
    void setTitleActive(bool active);

    int attempts_ = 3;
    bool busy_ = false;      // an attempt is running
    bool closing_ = false;   // the window is closing: focus changes start no attempt
};

} // namespace zenka
