#pragma once
// The exposure-code picker: the occupational disease and exposure codes under
// their groups. The exposure notification names its row in Target; a pick
// appends the code ("[", code, "] ") to the row's `diagnozis`, and refuses
// with a message when the column cannot hold it.
#include "core/templates/CodeTreePicker.h"

namespace zenka {

class TFormExpozicioKodok : public CodeTreePicker {
    Q_OBJECT
public:
    explicit TFormExpozicioKodok(QWidget *parent = nullptr);
    ~TFormExpozicioKodok() override;

    // "[code] ": the node's text up to and including its first blank.
    static QString CodeText(const QString &nodeText);

protected:
    // PickExposureCode.
    bool pickNode(const QString &text, const QTreeWidgetItem &node) override;
};


} // namespace zenka
