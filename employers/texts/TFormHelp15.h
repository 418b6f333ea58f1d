#pragma once
// "A tevékenységek foglalkozás-egészségi osztályba sorolása": the read-only
// annex of the occupational-health decree that assigns activities to the
// health classes A to D. Shown modally; Esc closes it; every showing starts
// at the top of the text.
#include <QDialog>

class QLabel;
class QTextEdit;

namespace zenka {

class TFormHelp15 : public QDialog {
    Q_OBJECT
public:
    explicit TFormHelp15(QWidget *parent = nullptr);
    ~TFormHelp15() override;

    QLabel *Label1;           // the annex's title
    QTextEdit *RxRichEdit1;   // the annex's text

    // The annex's text.
    static QString AnnexText();

protected:
    void showEvent(QShowEvent *event) override;
};


} // namespace zenka
