#pragma once
// "Alapstátusz felvétele": the current employee's baseline examinations,
// newest first. A new examination carries the previous one's findings
// forward (or is a copy of the selected one), shows a provisional journal
// number and takes its real one from the practice's counter when it is saved;
// the body-mass index is worked out from height and weight; findings that
// are not the normal one are painted orange.
#include "core/templates/RecordWindow.h"
#include "employees/baseline/BaselinePrintSections.h"

#include <memory>
#include <set>
#include <vector>

class QCheckBox;
class QToolButton;

namespace zenka {

class BaselinePrintout;
class PrintPanel;

namespace ui {
class DBInfoLabel;
}

class TFormDolgozo_Alapstatusz : public RecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Alapstatusz(QWidget *parent = nullptr);
    ~TFormDolgozo_Alapstatusz() override;

    static RecordWindowDecl Decl();

    void FormShow() override;

    // The commands.
    void CarryForwardInsert();   // "Új tétel <Insert>"
    void CopyExamination();      // "Alapstátusz másolása"
    // "BMI": works the index out into `bmi`; a row in browse state is saved
    // at once. Gives false when the height or weight is not a number.
    bool CalculateBmi();
    // Paints every findings list from the row's stored values.
    void PaintFindingColours();

    // The printout: the print button shows the panel with the sections'
    // check boxes (panel order, unticked at start; the window lives for the
    // run, so they keep their ticks); F5 prints at once with them.
    PrintPanel *PanelPrinterCenter;
    std::vector<QCheckBox *> SectionBoxes;
    std::set<BaselineSection> TickedSections() const;
    // Prints the selected examination with the ticked sections (the print
    // handler; the template's print rules run around it).
    void PrintExamination();
    BaselinePrintout &printout() { return *printout_; }

    db::Query &ZQueryDolgozo_Alap;
    db::Query ZQueryCopy;    // one examination of the employee by key
    db::Query ZQueryCopy2;   // the employee's examinations, newest first

    ui::DBInfoLabel *LabelNev;
    ui::DBInfoLabel *LabelKartonszam;
    QToolButton *SpeedButtonCopy;
    QToolButton *SpeedButtonBmi;
    QToolButton *SpeedButtonHelpBmi;        // the body-mass index table
    QToolButton *SpeedButtonHelpPszicho;    // psychosocial factors
    QToolButton *SpeedButtonHelpFokozott;   // increased psychological load
    QToolButton *SpeedButtonHelpMuszak;     // night and shift work
    QToolButton *SpeedButtonHelpJarvany;    // epidemiologically relevant jobs
    QToolButton *SpeedButtonHelpBaleset;    // accident-prone jobs

protected:
    void prepareQueries() override;

private:
    std::unique_ptr<BaselinePrintout> printout_;

    void buildPrintPanel();
    void buildFirstPage();
    void buildRiskPages();
    void insertStep(db::Dataset &row);
    void takeJournalNumber(db::Dataset &row);
    bool saveChecks();
    void showFirstPage();
    void copyColumns(const db::Query &from, const QStringList &skip);
    void paintTypedFinding(const QString &field, const QString &text);
};

} // namespace zenka
