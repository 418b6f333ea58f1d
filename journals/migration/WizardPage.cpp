/*
 * Builds the shell shared by the wizard's pages: a picture beside a column holding the title, an
 * area for the page's own controls and the button row. The constructor leaves that area empty, so
 * a derived page fills it through content() once this constructor has run. Cancelling rejects the
 * window, while the forward button hands control to the derived page's SpeedButtonCopyClick.
 */
#include "journals/migration/WizardPage.h"

#include "journals/BoxedPage.h"
#include "journals/migration/MigrationPicture.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/StandardIcons.h"
#include "platform/ui/UiErrors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

WizardPage::WizardPage(const QString &name, const QSize &size, const QString &forwardCaption, QWidget *parent)
    : PlainWindow(parent)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("ZENKA-ből importálás - Varázsló"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    QVBoxLayout *frameColumn = boxedColumn(this);
    QWidget *frame = frameColumn->parentWidget();
    // With no margins here or on the row, the picture reaches the edge of the box; the text column
    // sets its own.
    frameColumn->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    frameColumn->addLayout(row);
    row->addWidget(new MigrationPicture(frame));

    auto *column = new QVBoxLayout;
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(4);
    row->addLayout(column, 1);
    LabelTitle = new QLabel(QStringLiteral("ZENKA-ből importálás - Varázsló"), frame);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    QFont bold = LabelTitle->font();
    bold.setBold(true);
    // Scaled from the inherited size, so a 10 point font gives a 10.8 + 1.2 = 12 point title.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    LabelTitle->setFont(bold);
    column->addWidget(LabelTitle);
    content_ = new QVBoxLayout;
    content_->setSpacing(3);
    // The stretch of 1 gives spare height to the page's controls and keeps the buttons at the
    // bottom.
    column->addLayout(content_, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    SpeedButtonCancel = new QToolButton(frame);
    SpeedButtonCancel->setObjectName(QStringLiteral("SpeedButtonCancel"));
    SpeedButtonCancel->setText(QStringLiteral("Mégsem <Esc>"));
    SpeedButtonCopy = new QToolButton(frame);
    SpeedButtonCopy->setObjectName(QStringLiteral("SpeedButtonCopy"));
    SpeedButtonCopy->setText(forwardCaption);
    // The picture on the right of the caption.
    SpeedButtonCopy->setIcon(ui::standardIcon(QStyle::SP_ArrowForward));
    SpeedButtonCopy->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Text beside icon puts the icon first, so mirroring the button's direction moves it behind
    // the caption.
    SpeedButtonCopy->setLayoutDirection(Qt::RightToLeft);
    for (QToolButton *b : {SpeedButtonCancel, SpeedButtonCopy}) {
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);

    connect(SpeedButtonCancel, &QToolButton::clicked, this, [this] { reject(); });
    // The virtual call is made at click time, when the derived page is complete, not during
    // construction.
    connect(SpeedButtonCopy, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButtonCopyClick(); }); });
    keys->bind(Qt::Key_Escape, [this] { reject(); });
    resize(size);
}

void WizardPage::FormShow() { centreOnScreen(this); }

} // namespace zenka
