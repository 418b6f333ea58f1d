#pragma once
// The workplace survey "Foglalkozás-egészségügyi felmérés" of the user's
// working partner and site: one survey per technology, on the tabbed
// template. Page 1 lists the surveys with their header; "Felmérő adatok" is
// the survey form in eleven sections built from the form table
// (SurveySections), with the psychological, chemical and protective-
// equipment item lists; "Értékelő lap" the likelihood matrix; "Szöveges
// értékelés" the evaluation text. A survey is copied with its items and
// matrix in one transaction and deleted with its items in one.
#include "core/templates/DetailList.h"
#include "core/templates/TabbedWindow.h"
#include "employers/survey/SurveyReport.h"
#include "employers/survey/SurveySections.h"
#include "platform/db/Query.h"

#include <QHash>
#include <functional>
#include <memory>

class QProgressBar;
class QScrollArea;

namespace zenka {

class SurveyMatrixPanel;
class TDBSelectData;

class TFormKockazat_Zenka : public TabbedWindow {
    Q_OBJECT
public:
    explicit TFormKockazat_Zenka(QWidget *parent = nullptr);
    ~TFormKockazat_Zenka() override;

    void FormShow() override;

    // The survey's key (0 when the list is empty).
    int surveyKey() const;
    // LoadTablaPanels: the cells from `tabla`, then the item lists reopened (the
    // chemicals follow the survey through their link).
    void LoadTablaPanels();
    // SaveTablaPanels: `tabla` from the cells.
    void SaveTablaPanels();
    void ReopenItemLists();
    // The section buttons of the form page: scroll to the section.
    void ScrollToSection(const QString &button);

    void AddPszichoItemClick();
    void DeletePszichoItemClick();
    void AddEveItemClick();
    void DeleteEveItemClick();
    void AddChemical();
    void RemoveChemical();
    // "Vizsgálat másolása".
    void SpeedButton17Click();
    void PrintSurvey();

    db::Query ZQueryPartner;
    db::Query ZQueryPszicho;        // the survey's psychological items
    std::unique_ptr<DetailList> chemicals;   // the survey's chemicals (their declaration: chemicalsDecl)
    db::Query &ZQueryVegyi;
    db::Query ZQueryEve;            // the survey's protective equipment
    db::Query ZQueryPszichoAlap;    // the register of psychological items
    db::Query ZQueryEvealap;        // the protective-equipment register
    db::Query ZQueryCopySource;     // every survey, the copy's source list

    ui::DBGrid *DBGridPszicho;
    ui::DBGrid *DBGridPszichoAlap;
    ui::DBGrid *DBGridVegyi;
    ui::DBGrid *DBGridEve;
    ui::DBGrid *DBGridEvealap;
    QToolButton *addPsychoItemButton;      // add a psychological item
    QToolButton *removePsychoItemButton;     // remove it
    QToolButton *addEquipmentButton;      // add protective equipment
    QToolButton *removeEquipmentButton;      // remove it
    QToolButton *SpeedButtonVegyiInsert;
    QToolButton *SpeedButtonVegyiDelete;
    QToolButton *copySurveyButton;     // copy a survey
    QScrollArea *ScrollBoxFelmero;
    SurveyMatrixPanel *PanelTabla;
    QFrame *PanelProgress;
    QProgressBar *copyBar;
    TDBSelectData *DBSelectDataDuplicate;
    SurveyReport report;

protected:
    void prepareQueries() override;

private:
    // The editing guard of the survey and its item lists (shows its box once).
    bool guardEditing();
    // Runs an item-list change in one transaction; a refused change is rolled
    // back, reported as a failed save, and gives false.
    bool writeItems(const QString &where, const std::function<bool()> &change);
    void addItemLists();
    QWidget *buildForm();
    QWidget *itemList(SurveyItemList which);
    void newSurveyDefaults(db::Dataset &d);
    std::unique_ptr<DetailList> makeChemicals();
    // Opens the chemicals register in select mode; false when it is not there or was cancelled.
    bool pickChemical(QString values[6]);

    QHash<QString, QWidget *> sectionFrames_;
};

} // namespace zenka
