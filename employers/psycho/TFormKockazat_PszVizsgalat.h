#pragma once
// "Pszichoszociális vizsgálat": the psychosocial risk examinations of the
// working partner and site. An examination starts from a template, whose
// points are copied into it; the examiner marks the end points that apply
// and rates each with a harm text, from which its risk level follows. The
// window also copies an examination of any site and prints the report.
// A new examination with its points, a copy with its points, a delete with
// its points, marking and the numbering each run in one transaction.
#include "core/templates/MasterDetailWindow.h"
#include "platform/db/Query.h"

#include <memory>

namespace zenka::ui {
class JobProgress;
}

class QCheckBox;
class QGroupBox;
class QLabel;

namespace zenka {

class ExaminationReport;
class PlaceOfIssueEdit;

class TFormKockazat_PszVizsgalat : public MasterDetailWindow<TFormSablon04> {
    Q_OBJECT
public:
    explicit TFormKockazat_PszVizsgalat(QWidget *parent = nullptr);
    ~TFormKockazat_PszVizsgalat() override;

    void NewExamination();          // Insert: from a picked template
    void CopyExamination();         // "Vizsgálat másolása"
    // sorszam in order of creation, over the whole site; the list then stands
    // on `stayOn` (default: the row it stood on).
    void RenumberExaminations(const QVariant &stayOn = {});
    void ChooseEmployee();          // "Dolgozó kiválasztása"
    void MarkAll(bool marked);      // "Minden ..." / "Egy vizsgálati kérdés sincs kijelölve"
    void ShowRiskLevels();          // the level table window
    void SortBy(int column);        // 0: sorszam, 1: nev
    // The level of the harm typed or chosen; a text that is none of the ten clears it.
    void HarmChanged();
    void PrintReport();

    db::Query ZQueryKockazat_PszMinta;      // templates to start from
    db::Query ZQueryCopy_Psz;               // every examination, the sources of a copy
    db::Query ZQueryDolgozo;                // the site's employees
    db::Query ZQueryTelephely;              // the working partner's sites

    QToolButton *copyExaminationButton = nullptr;       // "Vizsgálat másolása"
    QToolButton *SpeedButtonDolgozo = nullptr;
    QToolButton *markAllButton = nullptr;
    QToolButton *markNoneButton = nullptr;
    QToolButton *findingHelpButton = nullptr;
    QToolButton *riskLevelsButton = nullptr;
    QLabel *PanelHelp = nullptr;
    QCheckBox *findingCheck = nullptr;
    QGroupBox *pointGroup = nullptr;
    PlaceOfIssueEdit *KeltHely = nullptr;
    std::unique_ptr<ExaminationReport> report;

protected:
    void prepareQueries() override;
    void FormShow() override;
    void FormClose() override;

private:
    bool editingGuard();
    void showCurrentPoint();
    QVariant workingPartner() const;
    QVariant workingSite() const;
    QStringList listSql() const;
    void reopenList();
    db::Connection &connection() const;
    void openEmployees();
    // The points' copy strip shown in front, its bar at 0 of the source's
    // points; hidden again when the returned handle goes.
    std::shared_ptr<void> showPointCopy(ui::JobProgress &job, const QVariant &source, const QString &pointTable);

    int sortColumn_ = 1;
};


} // namespace zenka
