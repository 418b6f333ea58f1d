// The partner register's print panel and the running of its reports.
#include "core/PreviewReport.h"
#include "core/templates/PrintStep.h"
#include "core/templates/TemplateTexts.h"
#include "employers/partners/PartnerReports.h"
#include "employers/partners/TFormPartner.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QProgressBar>
#include <QRadioButton>

namespace zenka {

void TFormPartner::ShowPrintPanel()
{
    // The reports are built on first use and then kept, bound to the register's own partner query,
    // so the data sheet follows whichever row is current.
    if (!reports_)
        reports_ = std::make_unique<PartnerReports>(ZQueryPartner());
    placePanels();
    PanelPrinterCenter->show();
    PanelPrinterCenter->raise();
}

// Runs the one report whose radio button is checked. An expiry report needs both expiryChoice and
// one of its three period buttons; with none of those checked nothing prints, yet the panel still
// closes.
void TFormPartner::SpeedButton23Click()
{
    if (partnerDataChoice->isChecked())
        PrintDataSheet();
    else if (partnerListChoice->isChecked())
        PrintPartnerList();
    else if (healthClassChoice->isChecked())
        PrintHealthClassCounts();
    else if (expiryChoice->isChecked() && expiryInMonth->isChecked())
        PrintExpiringInMonth();
    else if (expiryChoice->isChecked() && expiryThisYear->isChecked())
        PrintExpiringInYear();
    else if (expiryChoice->isChecked() && expiryInYear->isChecked())
        PrintIssuedInYear();
    else if (performedChoice->isChecked())
        PrintPerformedExaminations();
    else if (comingChoice->isChecked())
        PrintComingExaminations();
    PanelPrinterCenter->hide();
}

// Every report: nothing while anything is edited or without partners; a
// failed preparation or preview is tried once more, then reported.
void TFormPartner::runReport(const std::function<void()> &print)
{
    if (IsEditing() || !ZQueryPartner().active() || ZQueryPartner().isEmpty())
        return;
    // The same creation as in ShowPrintPanel, so the print lambdas can use reports_ even if the
    // panel was not opened first.
    if (!reports_)
        reports_ = std::make_unique<PartnerReports>(ZQueryPartner());
    RunPrintStep(objectName(), print);
}

void TFormPartner::PrintDataSheet()
{
    runReport([this] { PreviewReport(reports_->DataSheetPrintout, this); });
}

void TFormPartner::PrintPartnerList()
{
    // The query is prepared inside the step, so a second try starts from a freshly prepared list
    // and not from one left half read.
    runReport([this] {
        reports_->prepareList(CurrentPartnerScope(), CheckBoxSzerzodes->isChecked());
        PreviewReport(reports_->ListPrintout, this);
    });
}

void TFormPartner::PrintHealthClassCounts()
{
    runReport([this] {
        reports_->countHealthClasses(CurrentPartnerScope(), CheckBoxSzerzodes->isChecked(), [this](int done, int total) {
            // QProgressBar shows a busy animation when minimum and maximum are both 0, so an empty
            // list gets the range 0 to 1 and stays at 0.
            printBar->setRange(0, std::max(total, 1));
            printBar->setValue(done);
        });
        PreviewReport(reports_->HealthClassPrintout, this);
    });
}

} // namespace zenka
