#pragma once
// "Szakvélemény a foglalkoztathatóságról": the occupational-health expert
// opinions on the employability of the current employee, each on a baseline
// examination of the kind "Foglalkoztathatóság": the chances of work, the 46
// restriction items each with an exclusion and a restriction box, four
// independent verdicts and the weeks until the next examination. Prints the
// detailed opinion (F5, two pages) and the client copy (F6), also from the
// print panel (F12), whose note button shows TFormHelp12.
#include "employees/EmployeeRecordWindow.h"
#include "employees/PrintedForm.h"

#include <memory>

class QLabel;

namespace zenka {

class PrintPanel;

class TFormDolgozo_Foglalkoz : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Foglalkoz(QWidget *parent = nullptr);
    ~TFormDolgozo_Foglalkoz() override;

    PlaceOfIssueEdit *DBEditKeltHely = nullptr;
    PrintPanel *PanelPrinterCenter = nullptr;
    QToolButton *SpeedButtonMegjegyzes = nullptr;   // the note window

    void DoPrintOpinion() { printDocument(false); }
    void DoPrintClientCopy() { printDocument(true); }

    report::Report OpinionSecondPage, ClientCopy;
    report::CompositeReport ClientCopyPrintout;

    void FormShow() override;

private:
    void buildRestrictionPage();
    void buildOpinion();
    void buildClientCopy();
    double header(PrintedForm &f, bool addressAlways, const QString &title);
    void printDocument(bool clientCopy);
    void printChosen();
    QString row(const char *field);

    std::vector<std::unique_ptr<PrintedForm>> forms_;
    bool clientCopy_ = false;
};

} // namespace zenka
