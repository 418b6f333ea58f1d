#pragma once
// The editing core of the program's two text editors: the formatting
// toolbar, the ruler with the first-line and left indent markers, the text,
// bullets, section numbering and the status bar (caret position and the
// hint of the control under the mouse). Each editor window owns one and puts
// its own file buttons in front of the toolbar.
//
// Indents are handled as the users know them, in points: the first-line
// indent (where the first line starts) and the left indent (where the other
// lines start, counted from the first-line indent). A marker stands
// Trunc(points * 4/3) + 2 pixels from the ruler's left edge; the ruler's
// gutter is 6 pixels.
#include <QColor>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QStatusBar;
class QTextCharFormat;
class QTextDocument;
class QTextEdit;
class QToolButton;

namespace zenka {

class TextRuler;

class RichTextEditor : public QWidget {
    Q_OBJECT
public:
    // statusWidths: the widths of the status bar's two panels.
    explicit RichTextEditor(QWidget *parent = nullptr, int caretPanelWidth = 150, int hintPanelWidth = 250);

    QTextEdit *textEdit;
    TextRuler *Ruler;
    QStatusBar *StatusBar;
    QLabel *CaretPanel;
    QLabel *HintPanel;
    QComboBox *FontNameComboBox;
    QComboBox *FontSizeComboBox;
    QToolButton *FontColorButton;
    QToolButton *BoldButton;
    QToolButton *ItalicButton;
    QToolButton *UnderlineButton;
    QToolButton *LeftAlignButton;
    QToolButton *CenterAlignButton;
    QToolButton *RightAlignButton;
    QToolButton *BulletsButton;
    QToolButton *NumberingButton;
    QToolButton *IdentDecButton;
    QToolButton *IdentIncButton;

    QTextDocument *document() const;
    // A toolbar button of the window, put after the window's earlier ones and
    // in front of the editing core's; its hint shows in the status bar.
    QToolButton *addWindowButton(const QString &name, const QString &hint, const QString &icon);
    void addWindowWidget(QWidget *widget);
    // Shows `hint` for the widget in the status bar while the mouse is on it.
    void setHint(QWidget *widget, const QString &hint);

    // The next section number: 1 at the start, never reset.
    int sectionCounter() const { return sectionCounter_; }
    bool numberingOn() const { return numberingOn_; }

    // The indents of the caret's paragraph, in points.
    int firstIndent() const;
    int leftIndent() const;
    void setIndents(int first, int left);

    // --- the commands
    void SelectionChange();
    void BulletsButtonClick();
    void NumberingButtonClick();
    void IdentDecButtonClick();
    void IdentIncButtonClick();
    void FontColorButtonClick();
    // The ruler's ticks and line (at every show and resize).
    void SetupRuler();
    // Empties the text (a new document).
    void clearText();

    // The colour dialog: given the current colour, the chosen one (invalid
    // when cancelled). Tests replace it.
    std::function<QColor(const QColor &)> pickColor;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A button of the editor's bar: the theme's picture, or `caption` where the theme has none.
    QToolButton *toolButton(const QString &name, const QString &hint, const QString &icon, const QString &caption,
                            bool checkable);
    void applyCharFormat(const QTextCharFormat &f);
    void styleClicked(QToolButton *b);
    void alignClicked(Qt::Alignment a);
    void insertAtLineStart(const QString &text);
    void showCaret();

    QHBoxLayout *toolBar_;
    int windowButtons_ = 0;
    bool updating_ = false;
    int sectionCounter_ = 1;
    bool numberingOn_ = false;
    friend class TextRuler;
};

} // namespace zenka
