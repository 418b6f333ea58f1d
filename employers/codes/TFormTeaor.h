#pragma once
// The TEÁOR activity-code picker "TEÁOR adatai": the TEÁOR codes as a tree by
// code length. The partner register names its partner row in Target; the
// pick writes the 4-character code into its `teaor`.
#include "core/templates/CodeTreePicker.h"

namespace zenka {

class TFormTeaor : public CodeTreePicker {
    Q_OBJECT
public:
    explicit TFormTeaor(QWidget *parent = nullptr);
    ~TFormTeaor() override;

protected:
    // PickTeaorCode.
    bool pickNode(const QString &text, const QTreeWidgetItem &node) override;
};


} // namespace zenka
