#pragma once
// The modal pick list of TDBSelectData: a read-only grid over the list
// dataset, and under it a panel with the find edit, "Mégsem" and
// "Kiválasztás". Enter (in the grid or the find edit), a double click or
// "Kiválasztás" picks the current row; "Mégsem" closes without a pick.
#include "core/controls/TDBSelectData.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QWidget;

namespace zenka {

namespace ui {
class DBGrid;
}

class TFormSelectData : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelectData(QWidget *parent = nullptr);

    // Takes a copy of the settings, points the grid at the list dataset with
    // its default columns and applies the caption and colours.
    void applySettings(const SelectDataProperties &settings);
    // Shows the dialog modally (through the dialogs seam); returns Result.
    bool RunSelectData();

    // Writes the current list row's key into the target and closes with
    // Result true; on an empty list, or when the write fails (the error is
    // shown), nothing changes and the dialog stays open.
    void Pick();
    void SpeedButtonExitClick();
    // Positions the list on the first row matching the find edit's text.
    void EditFindChange();

    const SelectDataProperties &settings() const { return settings_; }

    ui::DBGrid *DBGrid;
    QWidget *DBNavPanel;
    QLineEdit *EditFind;
    QPushButton *SpeedButtonExit;
    QPushButton *SpeedButtonOk;
    bool Result = false;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void gridKeyTyped(const QString &text);
    bool writeKey(db::Dataset &list);   // false: the write was refused (the user told)

    SelectDataProperties settings_;
    QString typed_;          // the find text as last typed (without completion)
    bool completing_ = false;
};

} // namespace zenka
