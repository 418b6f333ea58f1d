/*
 * Builds the whole strip in the constructor and connects no signals: the owning window reaches the
 * controls through the public pointers, connects the buttons and fills in the numbers. The paging
 * controls sit in a panel of their own, so one call hides them together. The bar stores no paging
 * flag; the visibility of the switch-on button serves as that state.
 */
#include "platform/ui/RowLimitBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace zenka::ui {

namespace {
QToolButton *button(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *b = new QToolButton(parent);
    // Object names are plain Latin-1 literals, while captions and hints come as QString because
    // they hold accented letters.
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    // Paging with the mouse leaves the focus where it was, for instance in the list.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
} // namespace

RowLimitBar::RowLimitBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_SzuresSav"));
    setFixedHeight(20);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    const QString hint = QStringLiteral("Szűrési feltételek törlése");
    // Both switch buttons share this hint.
    SpeedButtonLimitOff = button(this, "SpeedButtonLimitOff", QStringLiteral("Limit felügyelés kikapcsolása"), hint);
    SpeedButtonLimitOn = button(this, "SpeedButtonLimitOn", QStringLiteral("Limit felügyelés bekapcsolása"), hint);
    layout->addWidget(SpeedButtonLimitOff);
    layout->addWidget(SpeedButtonLimitOn);
    layout->addWidget(label(this, "Label_osszes", QStringLiteral("Összes sor:")));
    Label_maxlines = label(this, "Label_maxlines", QStringLiteral("0"));
    layout->addWidget(Label_maxlines);
    // Pushes the paging panel to the right edge, away from the switch and the row count.
    layout->addStretch(1);

    Panel_offset = new QFrame(this);
    Panel_offset->setObjectName(QStringLiteral("Panel_offset"));
    Panel_offset->setFixedWidth(367);
    auto *paging = new QHBoxLayout(Panel_offset);
    paging->setContentsMargins(0, 0, 0, 0);
    paging->setSpacing(2);
    SpeedButton_Of_First = button(Panel_offset, "SpeedButton_Of_First", QStringLiteral("|<"), QStringLiteral("Első lap"));
    SpeedButton_Of_Prior = button(Panel_offset, "SpeedButton_Of_Prior", QStringLiteral("<"), QStringLiteral("Előző lap"));
    SpeedButton_Of_Next = button(Panel_offset, "SpeedButton_Of_Next", QStringLiteral(">"), QStringLiteral("Következő lap"));
    SpeedButton_Of_Last = button(Panel_offset, "SpeedButton_Of_Last", QStringLiteral(">|"), QStringLiteral("Utolsó lap"));
    Label_Of_No = label(Panel_offset, "Label_Of_No", QStringLiteral("1"));
    Label_Of_No->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_Of_No->setMinimumWidth(30);
    // The slash is part of the label's text, so whoever sets the page count must write it too:
    // page 3 of 12 is "3" here beside "/ 12".
    Label_Of_Max = label(Panel_offset, "Label_Of_Max", QStringLiteral("/ 0"));
    Label_limit = label(Panel_offset, "Label_limit", QStringLiteral("0"));
    for (QWidget *w : {static_cast<QWidget *>(SpeedButton_Of_First), static_cast<QWidget *>(SpeedButton_Of_Prior),
                       static_cast<QWidget *>(SpeedButton_Of_Next), static_cast<QWidget *>(SpeedButton_Of_Last)})
        paging->addWidget(w);
    paging->addWidget(Label_Of_No);
    paging->addWidget(Label_Of_Max);
    paging->addStretch(1);
    paging->addWidget(label(Panel_offset, "Label_limit_caption", QStringLiteral("Limit:")));
    paging->addWidget(Label_limit);
    layout->addWidget(Panel_offset);
    // Starts in the paged state. This has to come last, as showPaging uses both switch buttons and
    // the panel.
    showPaging(true);
}

// The two switch buttons always get opposite visibility, so hiding one makes room for the other in
// the layout.
void RowLimitBar::showPaging(bool on)
{
    SpeedButtonLimitOff->setVisible(on);
    Panel_offset->setVisible(on);
    SpeedButtonLimitOn->setVisible(!on);
}

// Asks isHidden, not isVisible: a child of a window not shown yet is never visible, while isHidden
// tells what showPaging last set, even before the first show.
bool RowLimitBar::pagingShown() const { return SpeedButtonLimitOn->isHidden(); }

} // namespace zenka::ui
