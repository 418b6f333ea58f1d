/*
 * Builds a fixed-size dialog whose grid has a heading row and one row for each entry of
 * RiskLevels. The constructor does all the work: it creates the cells, copies the texts in and
 * installs the dialog as event filter on the definition boxes. After that the only behaviour is
 * eventFilter, which hands focus from a definition box to the surrounding panel.
 */
#include "employers/psycho/TFormHelp8.h"

#include "employers/psycho/RiskLevels.h"
#include "platform/ui/Colors.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace zenka {


namespace {
// Makes one boxed, wrapping table cell. Vertical centring is added here, so callers pass the
// horizontal alignment alone.
QLabel *cell(const QString &text, QWidget *parent, bool bold = false, Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = new QLabel(text, parent);
    l->setFrameShape(QFrame::Box);
    l->setWordWrap(true);
    l->setAlignment(align | Qt::AlignVCenter);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}
} // namespace

TFormHelp8::TFormHelp8(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHelp8"));
    setWindowTitle(QStringLiteral("Kockázati szintek meghatározása és a hozzájuk tartozó értékelés"));
    setFixedSize(629, 481);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    framePanel = new QFrame(this);
    framePanel->setObjectName(QStringLiteral("Panel1"));
    // A plain frame takes no focus by default; the panel needs a focus policy to be the place
    // where eventFilter sends it.
    framePanel->setFocusPolicy(Qt::StrongFocus);
    // Without this a child widget does not paint the Window colour set on its palette below.
    framePanel->setAutoFillBackground(true);
    QPalette pal = framePanel->palette();
    pal.setColor(QPalette::Window, ui::colorFromBgr(0x00F5E0BC));
    framePanel->setPalette(pal);
    outer->addWidget(framePanel);

    auto *grid = new QGridLayout(framePanel);
    grid->setSpacing(0);
    grid->addWidget(cell(QStringLiteral("Súlyosság, ártalom hatása"), framePanel, true, Qt::AlignHCenter), 0, 0);
    grid->addWidget(cell(QStringLiteral("Kockázat szintje"), framePanel, true, Qt::AlignHCenter), 0, 1);
    grid->addWidget(cell(QStringLiteral("Definiálás"), framePanel, true, Qt::AlignHCenter), 0, 2);
    // The bound must agree with both the size of LevelDefinitions and the number of levels in
    // RiskLevels. Level i goes to grid row i + 1, because row 0 holds the headings.
    for (int i = 0; i < 5; ++i) {
        const RiskLevel &l = RiskLevels()[size_t(i)];
        grid->addWidget(cell(HarmCaption(l.harms[0]) + u'\n' + HarmCaption(l.harms[1]), framePanel), i + 1, 0);
        grid->addWidget(cell(l.level, framePanel, false, Qt::AlignHCenter), i + 1, 1);
        LevelDefinitions[i] = new QPlainTextEdit(l.definition, framePanel);
        LevelDefinitions[i]->setObjectName(QStringLiteral("Memo%1").arg(i + 1));
        LevelDefinitions[i]->setFrameShape(QFrame::NoFrame);
        LevelDefinitions[i]->setReadOnly(true);
        LevelDefinitions[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QFont small = LevelDefinitions[i]->font();
        small.setPointSizeF(small.pointSizeF() - 1);
        LevelDefinitions[i]->setFont(small);
        // The longer definitions take the taller rows.
        grid->setRowStretch(i + 1, int(l.definition.size() / 60) + 1);
        LevelDefinitions[i]->setWordWrapMode(QTextOption::WordWrap);
        // The filter is what lets eventFilter see the box's FocusIn.
        LevelDefinitions[i]->installEventFilter(this);
        grid->addWidget(LevelDefinitions[i], i + 1, 2);
    }
    // Spare width goes to the definitions; the first two columns keep at least their minimum
    // widths.
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(0, 150);
    grid->setColumnMinimumWidth(1, 95);
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

TFormHelp8::~TFormHelp8() = default;

// Swallows the FocusIn of a definition box after moving focus to the panel, so the box does not
// handle it. Other events, and FocusIn on other objects, take the normal path.
bool TFormHelp8::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        for (QPlainTextEdit *m : LevelDefinitions)
            if (watched == m) {
                framePanel->setFocus(Qt::OtherFocusReason);
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

} // namespace zenka
