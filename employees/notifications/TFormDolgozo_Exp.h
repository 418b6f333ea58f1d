#pragma once
// "Bejelentés foglalkozási megbetegedésről": the notifications of an
// occupational disease or an increased exposure of the current employee, on
// four pages (the notification, the jobs and the authority's decision, the
// biological parameters as a child list, the investigation sheet's items).
// The identifier shows the reporter's stamp number, the insert year and the
// doctor's serial; the exposure button appends a code to the diagnosis; the
// job copy leaves the row in editing. Prints the notification (F5) and the
// investigation sheet (F6), also from the print panel (F12). A notification
// goes with its parameters in one delete.
#include "employees/EmployeeRecordWindow.h"
#include "employees/notifications/NotificationPrintouts.h"

#include <memory>

class QLabel;

namespace zenka {

class DetailList;
class PrintPanel;

class TFormDolgozo_Exp : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Exp(QWidget *parent = nullptr);
    ~TFormDolgozo_Exp() override;

    // The biological parameters of the current notification.
    DetailList &parameters() const { return pageList(0); }
    db::Query &ZQueryDolgozo_Exp_Bio() const;

    PlaceOfIssueEdit *DBEditKeltHely = nullptr;
    QLabel *LabelPecsetszam = nullptr;          // the reporter's stamp number, as the printout prints it
    QToolButton *SpeedButtonExpozicio = nullptr;   // "Expozicíó kiválasztása"
    PrintPanel *PanelPrinterCenter = nullptr;
    db::Query ZQueryTelephely;   // the working partner's sites, on the working site (the printout's address)

    // Shows the exposure-code picker on this row.
    void PickExposureCode();
    void DoPrintNotification();
    void DoPrintInvestigationSheet();
    NotificationPrintouts &printouts() { return *printouts_; }

    // The colour of the urine rows in the parameter list.
    static QColor UrineColor();

    void FormShow() override;

protected:
    void newRowDefaults(db::Dataset &row) override;

private:
    void buildNotificationPage();
    void buildJobPage();
    void buildParameterPage();
    void stampParameter(db::Dataset &row);
    void showReporter();

    std::unique_ptr<NotificationPrintouts> printouts_;
};

} // namespace zenka
