#pragma once
// A window that shows a fixed reference text and nothing else: the regulation
// and guidance windows of the examinations, the health-class annex, the
// status note. Short texts stand in labels on one panel of a fixed-size
// dialog; long ones in a read-only rich-text box of a resizable window, which
// opens at the top of its text at every showing. Esc closes the window. Made
// once, at program start (one step of the splash window's form counter).
#include <QDialog>
#include <QSize>
#include <QString>

class QLabel;
class QTextEdit;

namespace zenka {

struct FixedTextDecl {
    QString name = {};   // object name of the window ("FormHelp1")
    QString caption = {};  // window title
    QString heading = {};  // bold heading above the text; empty: none
    QString text = {};     // the text: plain lines, or HTML when `html` is true
    bool html = false;
    bool scrolling = false;  // the read-only rich-text box (resizable window)
    QSize size = {};         // first size of a scrolling window; empty: fits the text
};

class FixedTextWindow : public QDialog {
    Q_OBJECT
public:
    explicit FixedTextWindow(const FixedTextDecl &decl, QWidget *parent = nullptr);

    QLabel *headingLabel() const { return Heading; }
    // The label of a fixed-size window, the rich-text box of a scrolling one
    // (the other is nullptr).
    QLabel *textLabel() const { return Label; }
    QTextEdit *textBox() const { return Box; }
    // The text as the user reads it (heading excluded).
    QString shownText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *Heading = nullptr;
    QLabel *Label = nullptr;
    QTextEdit *Box = nullptr;
};

} // namespace zenka
