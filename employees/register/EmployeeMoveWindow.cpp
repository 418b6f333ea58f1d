/*
 * Lets the user choose a target partner and site, then hands both keys to the moveTo callback,
 * which does the actual move. Both grids show queries owned by the shared lists member, and each
 * change of the partner row refreshes the sites. OpenLists has to run before the window is used,
 * because hiding the window closes the lists again.
 */
#include "employees/register/EmployeeMoveWindow.h"

#include "core/TDM.h"
#include "employees/register/GridFind.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FindPanel.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/UiErrors.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

EmployeeMoveWindow::EmployeeMoveWindow(QWidget *parent)
    : QDialog(parent), ZQueryPartner(lists.ZQueryPartner), ZQueryTelephely(lists.ZQueryTelephely)
{
    setObjectName(QStringLiteral("PanelMove"));
    setWindowTitle(QStringLiteral("Dolgozó áthelyezése"));
    resize(700, 460);

    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Hova történjen az adatok áthelyezése?"), this);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // From here to the end of the constructor this layout hides the member of the same name; the
    // grids reach the member's queries through the two references.
    auto *lists = new QHBoxLayout;
    DBGridMintaJK = MakeListGrid(this, QStringLiteral("DBGridMintaJK"));
    DBGridMintaJK->setDataset(&ZQueryPartner);
    DBGridMintaJK->setColumns({{QStringLiteral("nev"), QStringLiteral("Partner"), 300}});
    siteGrid = MakeListGrid(this, QStringLiteral("DBGrid1"));
    siteGrid->setDataset(&ZQueryTelephely);
    siteGrid->setColumns({{QStringLiteral("nev"), QStringLiteral("Telephely"), 300}});
    lists->addWidget(DBGridMintaJK);
    lists->addWidget(siteGrid);
    column->addLayout(lists, 1);
    partnerFind = new ui::FindPanel(QStringLiteral("Kereső ablak bezárása"), this);
    partnerFind->setObjectName(QStringLiteral("Panel9"));
    partnerFind->EditFind->setObjectName(QStringLiteral("Edit1"));
    column->addWidget(partnerFind);
    find_ = std::make_unique<GridFind>(*DBGridMintaJK, *partnerFind, QStringLiteral("nev"));
    find_->moved = [this] { PartnerChanged(); };
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);
    column->addWidget(ProgressBar);
    auto *buttons = new QHBoxLayout;
    SpeedButtonCsere = ui::textButton(this, QStringLiteral("SpeedButtonCsere"), QStringLiteral("Áthelyezés indítása"));
    closeButton = ui::textButton(this, QStringLiteral("SpeedButton20"), QStringLiteral("Bezárás <Esc>"));
    buttons->addWidget(SpeedButtonCsere);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    column->addLayout(buttons);

    // Whatever moves the partner list (a click, the keys, a wheel step, the
    // find) shows that partner's sites.
    connect(&ZQueryPartner, &db::Dataset::rowChanged, this, [this] { ui::guarded([this] { PartnerChanged(); }); });
    connect(SpeedButtonCsere, &QToolButton::clicked, this, [this] { MoveClick(); });
    connect(closeButton, &QToolButton::clicked, this, &QDialog::reject);
}

EmployeeMoveWindow::~EmployeeMoveWindow() = default;

void EmployeeMoveWindow::OpenLists()
{
    lists.open();
    ProgressBar->setValue(0);
}

void EmployeeMoveWindow::PartnerChanged() { lists.showSites(); }

// Without a chosen site or a callback the click does nothing. When moveTo returns false the window
// stays open with its lists, so another target can be tried.
void EmployeeMoveWindow::MoveClick()
{
    if (!lists.siteChosen() || !moveTo)
        return;
    if (!moveTo(lists.sitePartner(), lists.site()))
        return;
    // Paints at once, since the sleep below blocks the event loop and a queued update would not
    // show until after it.
    repaint();
    // The check also keeps a negative value from turning into a huge unsigned wait.
    if (pauseMs > 0)
        QThread::msleep(static_cast<unsigned long>(pauseMs));
    ProgressBar->setValue(0);
    accept();
}

// A spontaneous hide comes from the window system, for example on minimizing, and keeps the lists
// open; accept and reject hide the window from within and close them.
void EmployeeMoveWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        lists.close();
}

} // namespace zenka
