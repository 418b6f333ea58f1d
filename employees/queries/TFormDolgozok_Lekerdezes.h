#pragma once
// "Lekérdezések": runs the installation's stored queries (employees/queries/
// StoredQuery.h), shows the result read-only, prints it as a landscape list
// and jumps from a result row to the employee register (on that employee's
// partner and site) or to the partner register (that one partner). A login
// other than "admin" jumps only to rows of its group's partners. The user's
// working partner and site, saved when the window is shown, are written back
// when it closes, whatever the jumps did; the program is in jump mode while
// it is open.
#include "core/templates/TFormSablon02.h"
#include "employees/queries/StoredQuery.h"
#include "platform/db/Query.h"

#include <memory>

class QLabel;
class QListWidget;

namespace zenka {

class QueryResultReport;

class TFormDolgozok_Lekerdezes : public TFormSablon02 {
    Q_OBJECT
public:
    explicit TFormDolgozok_Lekerdezes(QWidget *parent = nullptr);
    ~TFormDolgozok_Lekerdezes() override;

    db::Query ZQueryDolgozo;     // the result
    db::Query ZQueryPartner;     // the status bar's partner and site names
    db::Query ZQueryTelephely;

    int CurrentPartnerKod = 0;
    int CurrentTelephelyKod = 0;

    QListWidget *queryList;
    QToolButton *runButton;   // "Lekérdezés indítása"
    QToolButton *jumpButton;   // "Ugrás a kijelölt sor adataihoz"
    QLabel *hintLabel;

    // The queries the list shows, in its order.
    const std::vector<StoredQuery> &queries() const { return queries_; }
    const StoredQuery &current() const { return current_; }

    void RunSelected();
    // Runs a query: the result replaces the last one; a statement the server
    // refuses (or an empty one) is told and leaves the result closed.
    bool Run(const StoredQuery &query);
    void Jump();
    void Find(const QString &text);
    void Print();
    // The columns the print lays out: the grid's visible ones, as wide as shown.
    std::vector<std::pair<QString, int>> shownColumns() const;
    // The print of the result as it was last made (for tests and the preview).
    QueryResultReport *lastReport() const { return report_.get(); }

    void FormShow() override;
    void FormClose() override;

private:
    void fillList();
    void showColumns();
    void showNames(int partnerKod, int siteKod);
    bool inUserGroup(int partnerKod);

    std::vector<StoredQuery> queries_;
    StoredQuery current_;
    std::unique_ptr<QueryResultReport> report_;
    bool shown_ = false;
};

} // namespace zenka
