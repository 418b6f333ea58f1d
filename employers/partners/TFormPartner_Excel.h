#pragma once
// The selection window of the partner import "Partnerek Excel táblából
// importálása": the rows read from the workbook, several of which the user
// marks and has copied into the partner register.
#include <QDialog>
#include <QList>
#include <functional>

class QLabel;
class QToolButton;

namespace zenka {

namespace db {
class Dataset;
}
namespace ui {
class DBGrid;
}

class TFormPartner_Excel : public QDialog {
    Q_OBJECT
public:
    explicit TFormPartner_Excel(QWidget *parent = nullptr);

    // The buffer the grid shows.
    void setBuffer(db::Dataset *buffer);
    // Copies the marked rows (0-based, in buffer order).
    std::function<void(const QList<int> &rows)> copyRows;

    QLabel *Panel2;
    ui::DBGrid *DBGrid;
    QToolButton *SpeedButtonInsert;   // "Kijelölt tételek másolása"
    QToolButton *SpeedButton1;        // "Mind kijelöl"
    QToolButton *SpeedButton2;        // "Kijelölés visszavonása"
    QToolButton *SpeedButtonCancel;   // "Bezárás <Esc>"

    void SpeedButtonInsertClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    QList<int> selectedRows() const;
};

} // namespace zenka
