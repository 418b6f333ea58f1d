#pragma once
// "A tevékenységek foglalkozás-egészségi osztályba sorolása": the read-only
// annex of the occupational-health decree that assigns activities to the
// health classes A to D. Shown modally; Esc closes it; every showing starts
// at the top of the text.
#include "core/help/FixedTextWindow.h"

namespace zenka {

class TFormHelp15 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp15(QWidget *parent = nullptr);
    ~TFormHelp15() override;

    QLabel *titleLabel;           // the annex's title
    QTextEdit *textView;   // the annex's text

    // The annex's text.
    static QString AnnexText();
    static FixedTextDecl Decl();
};


} // namespace zenka
