#pragma once
// The place-of-issue edit: an edit on a town column (kelthely) with the town
// list under it. Each key released in the edit shows the list in front and
// positions it on the first town whose name begins with the edit's text,
// trimmed and passed through CapitalizeFirst ("pécs" finds Pécs; otherwise
// the same letter case); Enter in the edit, or Enter or a double click in the
// list, writes the list's town into the field and hides the list. Leaving
// the edit for anything but the list, or the list for anything but the
// edit, hides the list.
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"

#include <QWidget>

namespace zenka {

class PlaceOfIssueEdit : public QWidget {
    Q_OBJECT
public:
    // `editName` and `listName` are the object names of the edit and the list.
    explicit PlaceOfIssueEdit(const QString &editName = QStringLiteral("DBEditKeltHely"),
                              const QString &listName = QStringLiteral("DBGridHelyseg2"), QWidget *parent = nullptr);
    ~PlaceOfIssueEdit() override;

    void bind(db::Dataset *dataset, const QString &fieldName = QStringLiteral("kelthely"));

    ui::DBEdit *edit;
    ui::DBGrid *towns;
    // The towns (helyseg_kod, isz, telepules) by name; opened when the list
    // is first needed, closed by closeTowns().
    db::Query ZQueryHelyseg;

    void openTowns();
    void closeTowns();
    // Shows the list in front and positions it on the first town beginning
    // with the edit's trimmed text after CapitalizeFirst.
    void showTowns();
    void hideTowns();
    // Writes the list's current town into the field and hides the list.
    void takeTown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeList();
    void focusMoved(QWidget *from, QWidget *to);
};

} // namespace zenka
