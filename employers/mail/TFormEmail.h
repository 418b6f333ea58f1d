#pragma once
// The e-mail composer "Levél küldése": the user writes a short message, which
// is handed to the user's own mail program as a mailto link; the program sends
// nothing itself. Callers may write the recipient into Edit1 and set
// KeepRecipient before showing it; otherwise every showing starts empty.
#include <QByteArray>
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace zenka {

// The mailto link of a message: the recipient, the subject and the text
// percent-encoded as UTF-8 (RFC 6068), so that "&", "?", "#", "%", blanks,
// line breaks (sent as CR LF) and accented letters reach the mail program as
// text.
QByteArray MailtoLink(const QString &recipient, const QString &subject, const QString &body);

class TFormEmail : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool KeepRecipient MEMBER KeepRecipient)
public:
    explicit TFormEmail(QWidget *parent = nullptr);
    ~TFormEmail() override;

    // True at show: the recipient the caller wrote into Edit1 stays.
    bool KeepRecipient = false;

    QLineEdit *toEdit;        // "Címzett:"
    QLineEdit *subjectEdit;        // "Tárgy:"
    QPlainTextEdit *messageEdit;   // the message
    QToolButton *sendButton;

    void FormShow();
    // Opens the link with the desktop's mail program and closes; when no
    // mail program takes it, says so and stays open with the text.
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent *event) override;
};


} // namespace zenka
