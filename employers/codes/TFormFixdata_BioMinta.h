#pragma once
// The register of biological agents and diseases ("Biológiai minta
// kockázatok"): the templates from which the biological risk assessments copy
// their agents. A record window with the full routine set; the Delete key in
// any of its nine drop-down lists clears that list's column, and the print
// shows the current template on one page.
#include "core/templates/RecordWindow.h"
#include "platform/report/Report.h"

#include <QStringList>

class QGroupBox;

namespace zenka {

// Items of the lists, stored as their text (the assessment's agents use the same).
const QStringList &BioKovetkezmenyItems();   // expected consequence, six items
const QStringList &BioValoszinusegItems();   // likelihood, five items
const QStringList &BioRatingItems();         // rating of a question, four items

class TFormFixdata_BioMinta : public RecordWindow {
    Q_OBJECT
public:
    explicit TFormFixdata_BioMinta(QWidget *parent = nullptr);
    ~TFormFixdata_BioMinta() override;

    // The columns of the nine drop-down lists that the Delete key clears.
    static const QStringList &ClearableLists();
    // The Delete key in the list of `field`: the row goes into editing when it
    // was not, the column becomes the empty text, and a row that was browsing
    // before is saved at once.
    void ClearList(const QString &field);

    QGroupBox *GroupBoxKerdesek = nullptr;   // " A kockázat veszélyeire utaló kérdések "
    report::Report agentPageReport;                 // the template's page
    report::CompositeReport TemplatePrintout;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void printTemplate();
};

} // namespace zenka
