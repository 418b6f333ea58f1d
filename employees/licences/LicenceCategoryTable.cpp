/*
 * Builds a hidden grid of category and description cells and turns mouse events on the category
 * cells into a colour change or a call of `chosen`. The constructor takes its cells from
 * licence::Categories() and installs the table as event filter on the category labels alone. The
 * window sets `chosen` and shows the panel itself.
 */
#include "employees/licences/LicenceCategoryTable.h"

#include "employees/licences/LicenceRules.h"
#include "platform/ui/Colors.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QToolTip>

namespace zenka {

namespace {
constexpr int kHoverBgr = 0x0068B0F2;   // $0068B0F2
constexpr int kBlocks = 4;

QLabel *cell(QWidget *parent, const QString &text, bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    label->setMargin(2);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    ui::setPanelColor(label, QToolTip::palette().color(QPalette::ToolTipBase));
    return label;
}
} // namespace

// The constant is in blue-green-red order, so it has to pass through colorFromBgr; given directly
// to QColor, red and blue would change places.
QColor LicenceCategoryTable::HoverColor() { return ui::colorFromBgr(kHoverBgr); }

LicenceCategoryTable::LicenceCategoryTable(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelHelpV"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(4, 4, 4, 4);
    const std::vector<licence::Category> &list = licence::Categories();
    // Rounds up so that a remainder still gets a row: 20 categories give (20 + 3) / 4 = 5 rows in
    // each block.
    const int perBlock = int((list.size() + kBlocks - 1) / kBlocks);
    for (int b = 0; b < kBlocks; ++b) {
        grid->addWidget(cell(this, QStringLiteral("Kategória"), true), 0, b * 2);
        grid->addWidget(cell(this, QStringLiteral("Megnevezés"), true), 0, b * 2 + 1);
    }
    for (int i = 0; i < int(list.size()); ++i) {
        // Fills downwards, block by block, with row 0 kept for the headings: with 5 rows, i = 7
        // lands in block 1, row 3.
        const int block = i / perBlock, row = i % perBlock + 1;
        QLabel *category = cell(this, list[size_t(i)].caption, true);
        category->setObjectName(QStringLiteral("LabelKategoria%1").arg(i + 1));
        category->setAlignment(Qt::AlignCenter);
        category->installEventFilter(this);
        cells_.push_back(category);
        grid->addWidget(category, row, block * 2);
        grid->addWidget(cell(this, list[size_t(i)].description, false), row, block * 2 + 1);
    }
    auto *note = new QLabel(QStringLiteral("A kategóriára a bal egér gombbal kettőt kattintva felvehető az adott jelölés!"), this);
    grid->addWidget(note, perBlock + 1, 0, 1, kBlocks * 2);
    hide();
}

bool LicenceCategoryTable::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (label) {
        switch (event->type()) {
        case QEvent::Enter:
            ui::setPanelColor(label, HoverColor());
            break;
        case QEvent::Leave:
            ui::setPanelColor(label, QToolTip::palette().color(QPalette::ToolTipBase));
            break;
        case QEvent::MouseButtonDblClick:
            // An empty std::function throws when called, hence the test; the double click is
            // consumed either way.
            if (chosen)
                chosen(label->text());
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace zenka
