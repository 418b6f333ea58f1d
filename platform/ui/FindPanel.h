#pragma once
// The find panel of the list windows: an edit and a close button. Typing a
// letter or digit in the list opens it with that character; leaving the edit
// or the close button hides it again. What the text finds is the window's.
#include <QFrame>

class QLineEdit;
class QToolButton;

namespace zenka::ui {

class FindPanel : public QFrame {
    Q_OBJECT
public:
    explicit FindPanel(const QString &closeCaption = QStringLiteral("Keresőablak bezárása"), QWidget *parent = nullptr);

    QLineEdit *EditFind;
    QToolButton *SpeedButtonPanelSearchClose;

    // Shows the panel, puts the text into the edit, focuses it and puts the
    // caret after the text.
    void openWith(const QString &text);
    // EditFindExit and the close button.
    void hidePanel();

signals:
    void textChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace zenka::ui
