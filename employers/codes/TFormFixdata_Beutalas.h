#pragma once
// The institution picker "Intézmény kódok": the health-care institutions with
// their units under one node per county. The surgeries register names its row
// in Target and opens it with SelectMode true; the pick writes the
// institution's name into `nev`, its code into `intezmenykod` and the unit
// into `terulet` of that row.
#include "core/templates/CodeTreePicker.h"

namespace zenka {

class TFormFixdata_Beutalas : public CodeTreePicker {
    Q_OBJECT
    Q_PROPERTY(bool SelectMode MEMBER SelectMode)
public:
    explicit TFormFixdata_Beutalas(QWidget *parent = nullptr);
    ~TFormFixdata_Beutalas() override;

protected:
    // PickInstitution.
    bool pickNode(const QString &text, const QTreeWidgetItem &node) override;
};


} // namespace zenka
