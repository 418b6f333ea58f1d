#pragma once
// The BNO diagnosis-code picker "BNO adatai": the BNO codes as a tree by code
// length. Opened to pick (SelectMode true) by the operations sheet's code
// button, which names its row in Target; the pick writes the code into `who`
// and the name into `nev` of that row. The main window opens it to browse
// (SelectMode false), where nothing picks.
#include "core/templates/CodeTreePicker.h"

namespace zenka {

class TFormFixdata_BNO : public CodeTreePicker {
    Q_OBJECT
    Q_PROPERTY(bool SelectMode MEMBER SelectMode)
public:
    explicit TFormFixdata_BNO(QWidget *parent = nullptr);
    ~TFormFixdata_BNO() override;

protected:
    // PickBnoCode.
    bool pickNode(const QString &text, const QTreeWidgetItem &node) override;
};

// The window of the run (while it exists).

} // namespace zenka
