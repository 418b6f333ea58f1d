#pragma once
// The chemicals register "Vegyianyagok": chemical substances with their
// identifiers, hazard symbols and hazard phrases, shared by all partners.
// The main window opens it for editing; the workplace survey opens it in
// select mode as its chemical picker and reads the picked values back from
// the public result fields.
#include "core/templates/RecordWindow.h"

#include <utility>
#include <vector>

class QFrame;
class QTableWidget;
class QToolButton;

namespace zenka {

class TFormFixdata_Vegyianyagok : public RecordWindow {
    Q_OBJECT
    Q_PROPERTY(bool SelectMode MEMBER SelectMode)
public:
    explicit TFormFixdata_Vegyianyagok(QWidget *parent = nullptr);

    // Set by the caller before each opening: true shows the select bar
    // instead of the editor panel and the navigator bar.
    bool SelectMode = false;
    // The result of a showing: reset when the window is shown, set by a pick.
    bool Cancelled = true;
    QString PickedNev;
    QString PickedEuszam;
    QString PickedCas;
    QString PickedVeszely;
    QString PickedRMondat;
    QString PickedSMondat;
    // The list column that orders the list (program-wide).
    static int SortColumn;

    // Select bar.
    QFrame *PanelSelect;
    QToolButton *SpeedButtonSelectClose;
    QToolButton *SpeedButtonSelected;
    QToolButton *SpeedButtonUpRoll;
    QToolButton *SpeedButtonDownroll;
    // The hazard-symbol table and its information button.
    QToolButton *SpeedButtonHelpV;
    QFrame *PanelHelp;
    QTableWidget *euSymbolGrid;   // the symbols of the former EU marking
    QTableWidget *ghsSymbolGrid;   // the GHS pictograms

    // The takeable symbols with their names, in the table's order.
    static const std::vector<std::pair<QString, QString>> &HazardSymbols();

    void FormShow() override;
    // A click on a list title: the first two columns sort the list.
    void DBGridTitleClick(int column);
    // Appends the symbol and ", " to the hazard marking of the current row.
    void AppendHazardSymbol(const QString &symbol);
    // "Kiválasztás": copies the current chemical into the result fields and closes.
    void PickChemical();
    // "Kilépés": closes without a pick.
    void SpeedButtonSelectCloseClick();
    // Opens the editors in select mode for a user with the risk-assessment right.
    void SpeedButtonUpRollClick();
    // Shows or hides the hazard-symbol table.
    void SpeedButtonHelpVClick();

protected:
    void prepareQueries() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableWidget *makeSymbolGrid(const QString &name, int firstSymbol);
    void pointAt(QTableWidget *grid, int row, int column);
    void symbolDoubleClicked(QTableWidget *grid, int row, int column);
    bool editorsShown() const;
    bool userMayEdit() const;

    QTableWidget *pointedGrid_ = nullptr;
    int pointedRow_ = -1;
    int pointedColumn_ = -1;
};

// The window instance of the run (made by the start-up's window table).

} // namespace zenka
