/*
 * Builds a formatting toolbar, a ruler, a text area and a status bar around one QTextEdit, and
 * keeps them in step with the caret. Control runs two ways: a click or key changes the format at
 * the caret, and every caret or selection change runs SelectionChange, which writes the format
 * found there back into the toolbar, ruler and caret panel. The updating_ flag is up during that
 * write-back, and the command handlers do nothing or back out while it is. Indents pass through
 * units and points, so callers see whole points while the document holds layout units. Section
 * numbers come from one counter shared by the numbering button and the Return key.
 */
#include "employers/texts/RichTextEditor.h"

#include "employers/texts/TextRuler.h"
#include "platform/files/RtfDocument.h"
#include "platform/ui/IconTheme.h"

#include <QAbstractTextDocumentLayout>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace zenka {

namespace {

// Points and the document's layout units (pixels at 96 dots per inch).
double units(int points) { return points * TextRuler::Factor; }
// Rounds instead of truncating, so an indent stored by units comes back as the same whole number:
// 10 points become 13.33 units and 13.33 / (4/3) gives 10 again.
int points(double units) { return int(std::lround(units / TextRuler::Factor)); }

// Only the sizes offered in the list; the combo box is editable, and applySize takes other whole
// numbers too.
const char *const kSizes[] = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};

} // namespace

RichTextEditor::RichTextEditor(QWidget *parent, int caretPanelWidth, int hintPanelWidth) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_ = new QHBoxLayout(bar);
    toolBar_->setContentsMargins(2, 2, 2, 2);
    toolBar_->setSpacing(1);
    column->addWidget(bar);

    FontNameComboBox = new QComboBox(bar);
    FontNameComboBox->setObjectName(QStringLiteral("FontNameComboBox"));
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    FontNameComboBox->addItems(families);
    FontNameComboBox->setEditable(true);   // shows a family the document names but the machine lacks
    FontNameComboBox->setMinimumWidth(160);
    setHint(FontNameComboBox, QStringLiteral("Betűtípus kiválasztása"));
    toolBar_->addWidget(FontNameComboBox);

    FontSizeComboBox = new QComboBox(bar);
    FontSizeComboBox->setObjectName(QStringLiteral("FontSizeComboBox"));
    FontSizeComboBox->setEditable(true);
    for (const char *s : kSizes)
        FontSizeComboBox->addItem(QString::fromLatin1(s));
    FontSizeComboBox->setMinimumWidth(52);
    setHint(FontSizeComboBox, QStringLiteral("Betűméret megadása"));
    toolBar_->addWidget(FontSizeComboBox);

    FontColorButton = toolButton(QStringLiteral("FontColorButton"), QStringLiteral("Betű színezése"),
                                 QStringLiteral("format-text-color"), QStringLiteral("Szín"), false);
    BoldButton = toolButton(QStringLiteral("BoldButton"), QStringLiteral("Félkövér betűtípus beállítása"),
                            QStringLiteral("format-text-bold"), QStringLiteral("F"), true);
    ItalicButton = toolButton(QStringLiteral("ItalicButton"), QStringLiteral("Dölt betűtípus beállítása"),
                              QStringLiteral("format-text-italic"), QStringLiteral("D"), true);
    UnderlineButton = toolButton(QStringLiteral("UnderlineButton"), QStringLiteral("Aláhúzott betűtípus beállítása"),
                                 QStringLiteral("format-text-underline"), QStringLiteral("A"), true);
    LeftAlignButton = toolButton(QStringLiteral("LeftAlignButton"), QStringLiteral("Balra igazítás beállítása"),
                                 QStringLiteral("format-justify-left"), QStringLiteral("Balra"), true);
    CenterAlignButton = toolButton(QStringLiteral("CenterAlignButton"), QStringLiteral("Középre igazítás beállítása"),
                                   QStringLiteral("format-justify-center"), QStringLiteral("Középre"), true);
    RightAlignButton = toolButton(QStringLiteral("RightAlignButton"), QStringLiteral("Jobra igazítás beállítása"),
                                  QStringLiteral("format-justify-right"), QStringLiteral("Jobbra"), true);
    BulletsButton = toolButton(QStringLiteral("BulletsButton"), QStringLiteral("Felsorolás beállítása"),
                               QStringLiteral("view-list-bullet"), QStringLiteral("•"), true);
    NumberingButton = toolButton(QStringLiteral("NumberingButton"),
                                 QStringLiteral("Csak a szakaszok sorszámozására szolgál"),
                                 QStringLiteral("view-list-ordered"), QStringLiteral("1."), true);
    IdentDecButton = toolButton(QStringLiteral("IdentDecButton"), QStringLiteral("Behúzás csökkentése"),
                                QStringLiteral("format-indent-less"), QStringLiteral("<<"), false);
    IdentIncButton = toolButton(QStringLiteral("IdentIncButton"), QStringLiteral("Behúzás növelése"),
                                QStringLiteral("format-indent-more"), QStringLiteral(">>"), false);
    toolBar_->addStretch(1);
    // A button group is exclusive by default, so checking one alignment button unchecks the other
    // two. SelectionChange relies on this and only ever checks one.
    auto *align = new QButtonGroup(this);
    for (QToolButton *b : {LeftAlignButton, CenterAlignButton, RightAlignButton})
        align->addButton(b);

    Ruler = new TextRuler(this);
    column->addWidget(Ruler);

    textEdit = new QTextEdit(this);
    textEdit->setObjectName(QStringLiteral("RichEdit1"));
    textEdit->setAcceptRichText(false);   // pasted text comes as plain text
    textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    files::RtfDocument::prepare(*textEdit->document());
    // The filter sees Return before the text edit does, which is what lets the section number go
    // in ahead of the line break.
    textEdit->installEventFilter(this);
    column->addWidget(textEdit, 1);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar->setSizeGripEnabled(false);
    CaretPanel = new QLabel(StatusBar);
    CaretPanel->setFixedWidth(caretPanelWidth);
    HintPanel = new QLabel(StatusBar);
    HintPanel->setFixedWidth(hintPanelWidth);
    StatusBar->addWidget(CaretPanel);
    StatusBar->addWidget(HintPanel);
    column->addWidget(StatusBar);

    // Kept in a replaceable function member, so FontColorButtonClick never opens the dialog
    // directly.
    pickColor = [this](const QColor &current) { return QColorDialog::getColor(current, this); };

    // currentText covers a family picked from the list as well as one typed in. The format carries
    // nothing but the family, so the merge leaves size, weight and colour as they are.
    auto applyFont = [this] {
        if (updating_)
            return;
        QTextCharFormat f;
        f.setFontFamilies(QStringList{FontNameComboBox->currentText()});
        applyCharFormat(f);
    };
    // A list pick and Return in the edit line share the lambda. Should both signals come for one
    // Return, the second merge sets the same family again and changes nothing.
    connect(FontNameComboBox->lineEdit(), &QLineEdit::returnPressed, this, applyFont);
    connect(FontNameComboBox, &QComboBox::activated, this, applyFont);
    auto applySize = [this] {
        if (updating_)
            return;
        bool ok = false;
        const int size = FontSizeComboBox->currentText().trimmed().toInt(&ok);
        // Text that is not a whole number from 1 to 1638 is ignored: "12.5", "0" and "1639" all
        // leave the document alone. The refused text stays in the box until the next
        // SelectionChange overwrites it.
        if (!ok || size < 1 || size > 1638)
            return;
        QTextCharFormat f;
        f.setFontPointSize(size);
        applyCharFormat(f);
    };
    connect(FontSizeComboBox, &QComboBox::activated, this, applySize);
    connect(FontSizeComboBox->lineEdit(), &QLineEdit::returnPressed, this, applySize);
    connect(FontColorButton, &QToolButton::clicked, this, &RichTextEditor::FontColorButtonClick);
    // The style, alignment, bullet and numbering buttons are wired to clicked, not toggled.
    // setChecked does not emit clicked, so SelectionChange can set the buttons without formatting
    // the text.
    for (QToolButton *b : {BoldButton, ItalicButton, UnderlineButton})
        connect(b, &QToolButton::clicked, this, [this, b] { styleClicked(b); });
    connect(LeftAlignButton, &QToolButton::clicked, this, [this] { alignClicked(Qt::AlignLeft); });
    connect(CenterAlignButton, &QToolButton::clicked, this, [this] { alignClicked(Qt::AlignHCenter); });
    connect(RightAlignButton, &QToolButton::clicked, this, [this] { alignClicked(Qt::AlignRight); });
    connect(BulletsButton, &QToolButton::clicked, this, &RichTextEditor::BulletsButtonClick);
    connect(NumberingButton, &QToolButton::clicked, this, &RichTextEditor::NumberingButtonClick);
    connect(IdentDecButton, &QToolButton::clicked, this, &RichTextEditor::IdentDecButtonClick);
    connect(IdentIncButton, &QToolButton::clicked, this, &RichTextEditor::IdentIncButtonClick);
    // Both signals are needed: the caret can move with no selection involved, and a selection can
    // change while the caret position stays, as when it is cleared in place. SelectionChange
    // itself moves neither, so it does not set itself off again.
    connect(textEdit, &QTextEdit::cursorPositionChanged, this, &RichTextEditor::SelectionChange);
    connect(textEdit, &QTextEdit::selectionChanged, this, &RichTextEditor::SelectionChange);
    // No signal has come yet for the empty document, so the controls get their first state here.
    SelectionChange();
}

QTextDocument *RichTextEditor::document() const { return textEdit->document(); }

// Appends to the end of toolBar_, so the constructor's call order is the order on screen. NoFocus
// leaves the keyboard in the text, so typing can go on straight after a click.
QToolButton *RichTextEditor::toolButton(const QString &name, const QString &hint, const QString &icon,
                                        const QString &caption, bool checkable)
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    ui::setThemeIcon(*b, icon, caption);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    setHint(b, hint);
    toolBar_->addWidget(b);
    return b;
}

QToolButton *RichTextEditor::addWindowButton(const QString &name, const QString &hint, const QString &icon)
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    ui::setThemeIcon(*b, icon, hint);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    setHint(b, hint);
    // windowButtons_ is both the insert position and the count of the window's own items. The
    // first goes to index 0, the next to 1, and the core's controls shift right each time.
    // addWindowWidget uses the same counter, so buttons and widgets keep their call order.
    toolBar_->insertWidget(windowButtons_++, b);
    return b;
}

void RichTextEditor::addWindowWidget(QWidget *widget) { toolBar_->insertWidget(windowButtons_++, widget); }

// The hint is stored as a dynamic property, which eventFilter reads back on Enter and Leave. A
// second call for a widget replaces its text; Qt does not install the same filter twice.
void RichTextEditor::setHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(hint);
    widget->setProperty("hint", hint);
    widget->installEventFilter(this);
}

// Serves every widget that has a hint as well as the text edit. It only adds effects: the base
// class's result is returned, so the event still reaches its widget and Return still breaks the
// line.
bool RichTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter && watched->property("hint").isValid())
        HintPanel->setText(watched->property("hint").toString());
    else if (event->type() == QEvent::Leave && watched->property("hint").isValid())
        HintPanel->clear();
    if (watched == textEdit && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && NumberingButton->isChecked() &&
            !updating_) {
            // The number goes in at the caret and the caret in front of it, so
            // the line break the key makes starts the new line with the number.
            QTextCursor c = textEdit->textCursor();
            // With the counter at 3 and the caret at the end of "Abc", the text becomes "Abc3. "
            // and the caret goes back to position 3. The key then splits there, leaving "Abc" and
            // a new line "3. ".
            const int at = c.position();
            c.insertText(QString::number(sectionCounter_) + QStringLiteral(". "));
            c.setPosition(at);
            textEdit->setTextCursor(c);
            // Set before the line break, because the new paragraph takes over the block format of
            // the one it is split from.
            setIndents(firstIndent(), 10);
            ++sectionCounter_;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The first line starts at the left margin plus the text indent, which is negative for a hanging
// paragraph. After setIndents(20, 10) the margin is 40 units and the text indent -13.33, so this
// gives 26.67 units, or 20 points.
int RichTextEditor::firstIndent() const
{
    const QTextBlockFormat f = textEdit->textCursor().blockFormat();
    return points(f.leftMargin() + f.textIndent());
}

// Undoes the sign used in setIndents. A paragraph whose first line is set in further than the rest
// therefore gives a negative number.
int RichTextEditor::leftIndent() const { return points(-textEdit->textCursor().blockFormat().textIndent()); }

// The margin holds the position of the later lines and the negative text indent pulls the first
// line back from it. Merging touches these two properties only, in every paragraph of the
// selection, whereas the getters read just the caret's paragraph.
void RichTextEditor::setIndents(int first, int left)
{
    QTextBlockFormat f;
    f.setLeftMargin(units(first + left));
    f.setTextIndent(-units(left));
    textEdit->textCursor().mergeBlockFormat(f);
}

// Formats the selection; without one, the change applies to what is typed next at the caret.
void RichTextEditor::applyCharFormat(const QTextCharFormat &f)
{
    textEdit->mergeCurrentCharFormat(f);
}

void RichTextEditor::styleClicked(QToolButton *b)
{
    if (updating_)
        return;
    QTextCharFormat f;
    // The click has already toggled the button, so its checked state is the wanted style and not
    // the old one.
    const bool on = b->isChecked();
    if (b == BoldButton)
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    else if (b == ItalicButton)
        f.setFontItalic(on);
    else
        f.setFontUnderline(on);
    applyCharFormat(f);
}

void RichTextEditor::alignClicked(Qt::Alignment a)
{
    if (!updating_)
        textEdit->setAlignment(a);
}

void RichTextEditor::FontColorButtonClick()
{
    if (updating_)
        return;
    const QColor c = pickColor(textEdit->textColor());
    // A cancelled dialog gives an invalid colour, and the text keeps the one it had.
    if (!c.isValid())
        return;
    QTextCharFormat f;
    f.setForeground(c);
    applyCharFormat(f);
}

void RichTextEditor::insertAtLineStart(const QString &text)
{
    // Read first, because setTextCursor below can run SelectionChange, which overwrites the box
    // with the font found at the caret.
    const QString font = FontNameComboBox->currentText();
    QTextCursor c = textEdit->textCursor();
    const int caret = c.position();
    // insertText replaces a selection, so it is dropped first; otherwise marking a selected line
    // would delete its words.
    c.clearSelection();
    c.movePosition(QTextCursor::StartOfLine);
    c.insertText(text);
    c.setPosition(caret);
    textEdit->setTextCursor(c);
    setIndents(firstIndent(), 10);
    // Set only now, because a SelectionChange run from setTextCursor ends by clearing the flag; it
    // is a plain bool and does not nest.
    updating_ = true;
    FontNameComboBox->setCurrentText(font);
    updating_ = false;
    // Makes the remembered family the current one again, so typing goes on in the font chosen
    // before the insert.
    QTextCharFormat f;
    f.setFontFamilies(QStringList{font});
    applyCharFormat(f);
}

// A click adds a mark and does not take one off. SelectionChange then sets the button from the
// text, whatever state the click toggled it to.
void RichTextEditor::BulletsButtonClick()
{
    if (updating_)
        return;
    insertAtLineStart(QStringLiteral("• "));
    SelectionChange();
}

void RichTextEditor::NumberingButtonClick()
{
    // numberingOn_ is asked instead of the button, which the click has already toggled. Switching
    // off leaves the text and the counter alone: on gives "1. ", Return gives "2. ", and after off
    // and on again the next is "3. ".
    if (numberingOn_ || updating_) {
        numberingOn_ = false;
        NumberingButton->setChecked(false);
        return;
    }
    insertAtLineStart(QString::number(sectionCounter_) + QStringLiteral(". "));
    ++sectionCounter_;
    numberingOn_ = true;
    NumberingButton->setChecked(true);
    SelectionChange();
}

void RichTextEditor::IdentDecButtonClick()
{
    // Below 10 points nothing happens, so the step cannot push the first line left of zero: 15
    // becomes 5, and 5 stays.
    if (updating_ || firstIndent() < 10)
        return;
    setIndents(firstIndent() - 10, leftIndent());
    SelectionChange();
}

void RichTextEditor::IdentIncButtonClick()
{
    if (updating_)
        return;
    // The left indent is passed on unchanged. Being counted from the first line, it makes the
    // whole paragraph move by 10 points with its shape kept.
    setIndents(firstIndent() + 10, leftIndent());
    SelectionChange();
}

void RichTextEditor::SetupRuler() { Ruler->setupCaption(); }

void RichTextEditor::clearText()
{
    textEdit->clear();
    // Without this, the next typed text could carry on the bold, colour or font of the text just
    // removed.
    textEdit->setCurrentCharFormat(QTextCharFormat());
    document()->setModified(false);
    SelectionChange();
}

// Reads the caret's paragraph and character format and writes them into the controls.
// NumberingButton is left out on purpose of state: numbering is a mode that lasts while the caret
// moves, not a property of the text.
void RichTextEditor::SelectionChange()
{
    updating_ = true;
    Ruler->placeMarkers(firstIndent(), leftIndent());
    const QTextCursor c = textEdit->textCursor();
    const QTextCharFormat f = textEdit->currentCharFormat();
    BoldButton->setChecked(f.fontWeight() >= QFont::DemiBold);
    ItalicButton->setChecked(f.fontItalic());
    UnderlineButton->setChecked(f.fontUnderline());
    // Counts both the typed "• " that BulletsButtonClick inserts and a real list, which a loaded
    // document may hold.
    BulletsButton->setChecked(c.block().text().startsWith(QStringLiteral("• ")) || c.currentList());
    const QStringList families = f.fontFamilies().toStringList();
    FontNameComboBox->setCurrentText(families.isEmpty() ? document()->defaultFont().family() : families.first());
    // A size of 0 means the format names none, so the document's default is shown. Fractions are
    // rounded for display only: 10.5 shows as 11.
    const double size = f.fontPointSize() > 0 ? f.fontPointSize() : document()->defaultFont().pointSizeF();
    FontSizeComboBox->setCurrentText(QString::number(int(std::lround(size))));
    // Only the horizontal part is compared. Anything other than centred or right, justified text
    // included, shows as left.
    const Qt::Alignment a = c.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    (a & Qt::AlignHCenter ? CenterAlignButton : a & Qt::AlignRight ? RightAlignButton : LeftAlignButton)
        ->setChecked(true);
    showCaret();
    updating_ = false;
}

void RichTextEditor::showCaret()
{
    const QTextCursor c = textEdit->textCursor();
    const QTextBlock b = c.block();
    int line = b.firstLineNumber();
    int column = c.positionInBlock();
    // A paragraph not yet laid out has no lines; the column then stays counted from the
    // paragraph's start.
    if (const QTextLayout *l = b.layout(); l && l->lineCount() > 0) {
        const QTextLine tl = l->lineForTextPosition(c.positionInBlock());
        if (tl.isValid()) {
            line += tl.lineNumber();
            column -= tl.textStart();
        }
    }
    CaretPanel->setText(QString::asprintf(" Sor: %3d   Oszlop: %3d", line + 1, column));
}

} // namespace zenka
