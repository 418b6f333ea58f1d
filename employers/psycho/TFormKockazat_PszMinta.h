#pragma once
// "Pszichoszociális kockázatok mintáinak szerkesztése": the named question
// trees from which psychosocial examinations start. Page 1 lists the
// templates, page 2 the numbered points of the current one (up to four
// levels). The window numbers the outline itself: a point is inserted under
// the current point or as a new main point, and only its text is typed.
// Every renumbering, a template deleted with its points and a copy with its
// points each run in one transaction.
#include "core/templates/MasterDetailWindow.h"
#include "platform/report/Report.h"

class QLabel;

namespace zenka {

class TFormKockazat_PszMinta : public MasterDetailWindow<TFormSablon03> {
    Q_OBJECT
public:
    explicit TFormKockazat_PszMinta(QWidget *parent = nullptr);
    ~TFormKockazat_PszMinta() override;

    // Insert in the points grid: a child of the current point.
    void InsertChildPoint();
    // "Fő pont" while inserting: the new point becomes a main point.
    void MakeMainPoint();
    // Delete in the points grid: refused for a point with children; the later
    // siblings close the gap and their descendants follow them.
    void DeleteTemplatePoint();
    // Backspace in the points grid: to the parent point.
    void GoToParent();
    // F4: the duplication panel.
    void ShowDuplicatePanel();
    // "Duplikálás indítása": a copy named " - Duplikálva" with the same points.
    void DuplicateTemplate();

    QToolButton *SpeedButtonDeep = nullptr;    // "Fő pont"
    int pointDeletePauseMs = 1000;             // the delete notice's moment before a point's delete
    QLabel *charsLeftLabel = nullptr;                  // characters left of the text
    report::Report BlankSheet;                  // the blank survey sheet
    report::CompositeReport SheetPrintout;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool editingGuard(bool withTemplate);
    void printSheet();
    void reopenPoints(const QVariant &key);
    db::Connection &connection() const;

    bool postingInsert_ = false;
};


} // namespace zenka
