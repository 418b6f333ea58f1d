#pragma once
// A find panel under a list that is not the window's main list (the copy's
// employees, the move's partners): a letter or digit typed in the grid opens
// the panel with it; each change of its edit is capitalised (CapitalizeFirst)
// and moves the list to the first row whose column begins with it; leaving
// the edit or its close button hides the panel.
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace zenka {

namespace ui {
class DBGrid;
class FindPanel;
} // namespace ui

// A read-only list grid in the record windows' colours.
ui::DBGrid *MakeListGrid(QWidget *parent, const QString &name);

class GridFind : public QObject {
    Q_OBJECT
public:
    GridFind(ui::DBGrid &grid, ui::FindPanel &panel, QString column, QObject *parent = nullptr);

    // Runs after each move the find made (the move's sites follow their partner).
    std::function<void()> moved;

    void find();

private:
    ui::DBGrid &grid_;
    ui::FindPanel &panel_;
    QString column_;
};

} // namespace zenka
