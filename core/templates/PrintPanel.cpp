/*
 * Builds a hidden panel over a window, lets the window fill it with printouts and options, and
 * runs the chosen printout. Printouts are kept as pairs of a radio button and a function, and
 * StartPrint walks that list. ShowPanel colours, sizes and places the panel before showing it. The
 * panel also watches its window's events, so that a resize places it again through the same
 * calculation.
 */
#include "core/templates/PrintPanel.h"

#include "core/templates/RecordRoutines.h"
#include "core/templates/TemplateWindow.h"
#include "platform/ui/Colors.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

PrintPanel::PrintPanel(TemplateWindow &window, const QString &name) : QFrame(&window), window_(window)
{
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 8);
    column->setSpacing(6);

    auto *titleBar = new QFrame(this);
    titleBar->setObjectName(QStringLiteral("PanelPrinterTitle"));
    auto *titleRow = new QHBoxLayout(titleBar);
    titleRow->setContentsMargins(6, 2, 2, 2);
    Title = new QLabel(QStringLiteral("Nyomtatási vezérlő"), titleBar);
    QFont bold = Title->font();
    bold.setBold(true);
    Title->setFont(bold);
    CloseButton = new QToolButton(titleBar);
    CloseButton->setObjectName(QStringLiteral("SpeedButtonPrinterClose"));
    CloseButton->setToolTip(QStringLiteral("Ablak bezárása"));
    CloseButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    CloseButton->setAutoRaise(true);
    titleRow->addWidget(Title, 1);
    titleRow->addWidget(CloseButton);
    column->addWidget(titleBar);

    // This layout sits between the title bar and the start button, so whatever is added later
    // lands there in the order of the calls.
    choices_ = new QVBoxLayout;
    choices_->setContentsMargins(12, 4, 12, 4);
    choices_->setSpacing(4);
    column->addLayout(choices_);

    StartButton = new QToolButton(this);
    StartButton->setObjectName(QStringLiteral("SpeedButtonPrinterStart"));
    StartButton->setText(QStringLiteral("Nyomtatás indítása"));
    StartButton->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    StartButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    column->addWidget(StartButton, 0, Qt::AlignHCenter);

    connect(CloseButton, &QToolButton::clicked, this, &QWidget::hide);
    connect(StartButton, &QToolButton::clicked, this, &PrintPanel::StartPrint);
    window.installEventFilter(this);
    // Without an explicit hide, Qt would show this child together with its window.
    hide();
}

void PrintPanel::showOnKey(int key)
{
    window_.keys->bind(key, [this] { ShowPanel(); });
}

QRadioButton *PrintPanel::addPrintout(const QString &name, const QString &caption, std::function<void()> print)
{
    auto *radio = new QRadioButton(caption, this);
    radio->setObjectName(name);
    // Tested before the new entry is stored, so the first printout finds the list empty and starts
    // checked, and later ones start unchecked.
    radio->setChecked(printouts_.empty());
    radio->setAutoExclusive(true);
    choices_->addWidget(radio);
    printouts_.emplace_back(radio, std::move(print));
    return radio;
}

QToolButton *PrintPanel::addButtonBeside(QRadioButton *printout, const QString &name, const QString &caption,
                                         const QString &hint)
{
    // The position is taken before the radio button leaves the layout. A radio at index 1 of 3
    // leaves two items behind, and inserting the row at 1 puts it back in its old place. A button
    // not directly in this layout gives -1, and the row goes to the end.
    const int at = choices_->indexOf(printout);
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    choices_->removeWidget(printout);
    row->addWidget(printout);
    row->addWidget(button);
    row->addStretch();
    choices_->insertLayout(at < 0 ? choices_->count() : at, row);
    return button;
}

QCheckBox *PrintPanel::addOption(const QString &name, const QString &caption, bool checked)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(name);
    box->setChecked(checked);
    choices_->addWidget(box);
    options_.push_back(box);
    return box;
}

QWidget *PrintPanel::addControl(QWidget *control)
{
    control->setParent(this);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(20, 0, 0, 0);
    row->addWidget(control);
    row->addStretch();
    choices_->addLayout(row);
    return control;
}

void PrintPanel::setOnlyPrintout(std::function<void()> print)
{
    printouts_.clear();
    // The null radio button marks an entry that StartPrint runs without looking for a checked
    // choice.
    printouts_.emplace_back(nullptr, std::move(print));
}

void PrintPanel::addTickButtons(const QString &tickName, const QString &tickCaption, const QString &untickName,
                                const QString &untickCaption)
{
    auto button = [this](const QString &name, const QString &caption, bool tick) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(caption);
        // The check boxes are read at the click, so options added after these buttons are ticked
        // and unticked too.
        connect(b, &QToolButton::clicked, this, [this, tick] {
            for (QCheckBox *box : options_)
                box->setChecked(tick);
        });
        return b;
    };
    TickAllButton = button(tickName, tickCaption, true);
    UntickAllButton = button(untickName, untickCaption, false);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 4, 0, 0);
    row->addWidget(TickAllButton);
    row->addWidget(UntickAllButton);
    row->addStretch();
    choices_->addLayout(row);
}

void PrintPanel::ShowPanel()
{
    const ui::WindowColors c = TemplateWindow::settingsColors();
    ui::setPanelColor(this, c.panel);
    if (auto *bar = findChild<QFrame *>(QStringLiteral("PanelPrinterTitle")))
        ui::setPanelColor(bar, c.navigator);
    // The size must be settled first, because place() uses the panel's width and height to keep it
    // inside the window.
    adjustSize();
    place();
    show();
    raise();
    StartButton->setFocus(Qt::OtherFocusReason);
}

void PrintPanel::StartPrint()
{
    // The panel is hidden before the printout runs, so it does not stay over the window during the
    // print or its messages.
    hide();
    for (const auto &[radio, print] : printouts_)
        if (!radio || radio->isChecked()) {
            // An entry may hold an empty function, and calling that would throw. The search ends
            // at the first match, so one start runs at most one printout.
            if (print)
                print();
            return;
        }
}

void PrintPanel::setPlacement(int designWidth, int designHeight, int dx, int dy)
{
    placed_ = true;
    designWidth_ = designWidth;
    designHeight_ = designHeight;
    dx_ = dx;
    dy_ = dy;
    place();
}

void PrintPanel::takeOverPrintButton(RecordRoutines &routines)
{
    // The panel takes the place of the print command; F5 still prints.
    routines.printButtonAction.add([this](const auto &) { ShowPanel(); }, this);
}

void PrintPanel::takeOverPrintCommand(RecordRoutines &routines, std::function<void()> open)
{
    // F5 and the print button's default action both go through runPrint, which calls printAction,
    // so this one handler serves both. An empty `open` falls back to ShowPanel.
    routines.printAction.add(
        [this, open = std::move(open)](const auto &) {
            if (open)
                open();
            else
                ShowPanel();
        },
        this);
}

void PrintPanel::place()
{
    QPoint at;
    if (placed_) {
        // With a design size of 785 by 500, offsets 300 and 80, and a window of 1000 by 700, the
        // left edge is 215 / 2 + 300 = 407 (integer division) and the top is 200 / 2 + 80 = 180.
        at = QPoint((window_.windowWidth() - designWidth_) / 2 + dx_, (window_.windowHeight() - designHeight_) / 2 + dy_);
    } else {
        at = QPoint((window_.width() - width()) / 2, (window_.height() - height()) / 2);
    }
    // Never outside the window.
    at.setX(std::clamp(at.x(), 0, std::max(window_.width() - width(), 0)));
    // The inner max keeps the upper bound from going below 0, since std::clamp needs its bounds in
    // order. A panel 340 high in a window 300 high gets the bounds 0 and 0 and stands at the top.
    at.setY(std::clamp(at.y(), 0, std::max(window_.height() - height(), 0)));
    move(at);
}

bool PrintPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The filter just listens: the event is passed on, so the window still handles its own resize.
    if (watched == &window_ && event->type() == QEvent::Resize)
        place();
    return QFrame::eventFilter(watched, event);
}

} // namespace zenka
