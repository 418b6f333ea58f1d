#pragma once
// The FEOR occupation-code picker "FEOR számok": the FEOR-08 codes as a tree
// by code length. Its result is the program-wide SelectedFeorText (code,
// blank, title: the caller takes the first 4 characters as the code) with
// Cancelled false; every showing starts with Cancelled true and the text
// empty.
#include "core/templates/CodeTreePicker.h"

namespace zenka {

class TFormFeor : public CodeTreePicker {
    Q_OBJECT
public:
    explicit TFormFeor(QWidget *parent = nullptr);
    ~TFormFeor() override;

    bool Cancelled = true;

    void FormShow() override;

protected:
    // PickFeorCode.
    bool pickNode(const QString &text, const QTreeWidgetItem &node) override;
    void cancelled() override { Cancelled = true; }
};


} // namespace zenka
