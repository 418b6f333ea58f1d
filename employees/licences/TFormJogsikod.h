#pragma once
// "Jogosítvány kódok": the driving-licence restriction-code picker over
// fixdata_jogsikod, in key order: each group heading (szulo true) a root,
// the codes under the heading read before them. Each node keeps its row's
// heading flag, so a pick takes a code, never a heading, whatever their
// texts. The caller shows it modally and reads SelectedText afterwards: the
// chosen code's text, emptied at every showing (empty: no choice).
#include "core/templates/CodeTreePicker.h"

namespace zenka {

class TFormJogsikod : public CodeTreePicker {
    Q_OBJECT
public:
    explicit TFormJogsikod(QWidget *parent = nullptr);

    QString SelectedText;

    void FormShow() override;

protected:
    // PickSelectedCode.
    bool pickNode(const QString &text, const QTreeWidgetItem &node) override;
};

} // namespace zenka
