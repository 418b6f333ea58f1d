#pragma once
// The record sheet's choice panel "Választható vizsgálatok": a hidden panel
// over the register with one check item per baseline examination ("key. -
// date - kind", the newest ticked), "Tovább a nyomtatásra" and "Mégsem".
#include <QFrame>
#include <functional>

class QListWidget;
class QPushButton;

namespace zenka {

namespace db {
class Dataset;
}

class RecordSheetChoice : public QFrame {
public:
    explicit RecordSheetChoice(QWidget &window);

    QListWidget *sectionList;
    QPushButton *ButtonTovabb;   // "Tovább a nyomtatásra"
    QPushButton *ButtonMegsem;   // "Mégsem"

    // Fills the list from `examinations` (dolgozo_alap_kod, datum_kelt,
    // vizsgalatfajta, newest first), ticks the first and shows the panel.
    void ShowChoices(db::Dataset &examinations);
    // The keys of the ticked items, in list order.
    QList<int> TickedKeys() const;
    // What "Tovább a nyomtatásra" runs after hiding the panel.
    std::function<void()> onContinue;
};

} // namespace zenka
