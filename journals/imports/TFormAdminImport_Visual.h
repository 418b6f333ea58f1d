#pragma once
// Takes employers and patients over from the dBase tables Partner.dbf and
// Paciens.dbf of another practice program: employers into the partner table,
// each with its head office, and patients one by one into the employee table
// under the chosen employer's head office.
#include "core/templates/PlainWindow.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <QStringList>

class QLabel;
class QToolButton;

namespace zenka {

namespace ui {
class DBGrid;
}

class ImportCuts;

class TFormAdminImport_Visual : public PlainWindow {
    Q_OBJECT
public:
    explicit TFormAdminImport_Visual(QWidget *parent = nullptr);

    // The two dBase tables, read whole when the folder is chosen.
    db::MemTable TablePartner;
    db::MemTable TablePaciens;
    // The target lists on the data module's connection.
    db::Query ZQueryPartner;
    db::Query ZQueryTelephely;
    db::Query ZQueryDolgozo;

    QLabel *PanelPath;
    QToolButton *folderButton;            // the folder button
    ui::DBGrid *DBGridDest;               // dBase employers
    ui::DBGrid *DBGridSour;               // employers of the register
    ui::DBGrid *patientGrid;                  // dBase patients
    ui::DBGrid *employeeGrid;                  // employees of the target site
    QToolButton *SpeedButtonDeleteAllField;   // copies one employer
    QToolButton *SpeedButtonDeleteField;      // copies every employer
    QToolButton *SpeedButtonAddField;
    QToolButton *copyPatientButton;                // copies one patient

    void FormShow() override;
    void FormClose() override;

    // The folder dialog, then OpenFolder.
    void SpeedButton2Click();
    // Reads the two tables of `folder`; a missing or unreadable table shows
    // the connection warning and leaves the lists empty.
    bool OpenFolder(const QString &folder);
    void SpeedButtonDeleteAllFieldClick();
    void SpeedButtonDeleteFieldClick();
    void SpeedButton1Click();
    // The sites of the selected employer, and the employees of its head office.
    void RefreshTargetEmployees();

    // Postcode (the first line from its third character), town and street
    // address of an address memo; missing lines give empty texts.
    static QStringList AddressLines(const QString &memo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Outcome { Copied, NameTaken, Refused };
    // Copies the current dBase employer; `reason` tells why it was refused,
    // `cuts` gets the cells cut to their column's width.
    Outcome copyEmployer(bool checkName, QString &reason, ImportCuts &cuts);
    bool partnerNameTaken(const QString &name);
    void reopenPartners(const QVariant &key);
    void rereadSharedPartner();

    bool partnerInserting_ = false;
    bool copying_ = false;   // an employer is being copied: the lists stay as they are
};


} // namespace zenka
