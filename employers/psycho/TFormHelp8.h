#pragma once
// "Kockázati szintek meghatározása és a hozzájuk tartozó értékelés": the
// table of the psychosocial risk levels, with their harm texts and
// definitions, shown modally from the examination window. The definitions
// are read-only: entering one moves the focus to the panel.
#include <QDialog>

class QFrame;
class QPlainTextEdit;

namespace zenka {

class TFormHelp8 : public QDialog {
    Q_OBJECT
public:
    explicit TFormHelp8(QWidget *parent = nullptr);
    ~TFormHelp8() override;

    QFrame *framePanel;
    QPlainTextEdit *LevelDefinitions[5];   // Memo1 ... Memo5, in level order

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};


} // namespace zenka
