#pragma once
// The biological risk assessments "Biológiai kockázatok" of the user's
// working partner and site. Each assessment belongs to one surveyed
// technology of the site, records the presence and likelihood of sixteen
// groups of agents, and lists the agents and diseases assessed, copied from
// the agent templates. Deleting an assessment deletes its agents with it.
#include "core/templates/DetailList.h"
#include "core/templates/RecordWindow.h"
#include "employers/bio/BioKockazatReport.h"
#include "platform/db/Query.h"

class QToolButton;

namespace zenka {

class PlaceOfIssueEdit;
class TDBSelectData;

// The sixteen agent groups: column suffix and caption, in the order of the form and the report.
const std::vector<std::pair<QString, QString>> &BioAgentGroups();
// The likelihood items of a group.
const QStringList &BioGroupLikelihoods();

class TFormBioKockazat : public RecordWindow {
    Q_OBJECT
public:
    explicit TFormBioKockazat(QWidget *parent = nullptr);
    ~TFormBioKockazat() override;

    void FormShow() override;

    // The survey row of the assessment and its agents, read again.
    void SyncSurveyAndAgents();
    // The technology list: the working site's surveys, within the login's partner scope.
    void reopenSurveys();
    // Inserts an assessment and asks for its technology; no choice, no row.
    void NewAssessment();
    void AddTemplateAgent();
    // The assessment itself is being typed: says so ("<<" and ">>" then do nothing).
    bool AssessmentTyped();
    void PostAgent();

    std::unique_ptr<DetailList> agents;   // the assessment's agents (their declaration: agentsDecl)
    db::Query &ZQueryBioKockazat_Pont;
    db::Query ZQueryKockazat_Felmero;
    db::Query ZQueryFixdata_BioMinta;
    db::Query ZQueryTelephely;

    TDBSelectData *templatePicker;
    PlaceOfIssueEdit *DBEditKeltHely;
    ui::DBGrid *DBGridBIO;
    ui::DBGrid *DBGridBIOMinta;
    QToolButton *addAgentButton;
    QToolButton *removeAgentButton;
    QToolButton *SpeedButtonMintaPost;
    BioKockazatReport report;

protected:
    void prepareQueries() override;

private:
    void buildMainPage();
    void buildAgentPage();
    std::unique_ptr<DetailList> makeAgents();
    void printAssessment();
};

} // namespace zenka
