#pragma once
// Data-aware one-line edit: shows its field's text for the dataset's current
// row and writes what the user types into the field as it is typed (the first
// keystroke puts the dataset into edit state). An empty text stores null.
// With an edit mask (DBMaskEdit) an untouched edit leaves the field null; a
// stored value the mask cannot show (an imported "72/500-350") is shown as
// stored, without the mask, and written back only as the user edits it.
#include "platform/ui/EditMask.h"
#include "platform/ui/FieldLink.h"

#include <QLineEdit>

namespace zenka::ui {

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);
    DBEdit(db::Dataset *dataset, const QString &fieldName, QWidget *parent = nullptr);

    void bind(db::Dataset *dataset, const QString &fieldName) { link_.bind(dataset, fieldName); }
    FieldLink &link() { return link_; }
    db::Field *field() const { return link_.field(); }

    // The system's form of an edit mask, see EditMask; empty removes it.
    void setEditMask(const QString &mask);
    const EditMask &editMask() const { return mask_; }

    // Read-only even while the field could be changed.
    void setDataReadOnly(bool readOnly);
    bool dataReadOnly() const { return dataReadOnly_; }

    // Shows the field's value (runs on every change of row, state or value).
    void refresh();

    // A masked edit is never laid out narrower than its filled mask.
    QSize minimumSizeHint() const override;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    // A letter typed while the row is not edited starts the edit before the
    // edit takes it: a start that shows a window first (a new row's pick)
    // hands the letter to that window, so the letters typed on go there
    // together, none left behind in the field.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void userEdited(const QString &text);
    // The value for the edit's text; false when it is not (yet) a valid value.
    bool valueOfText(QVariant &value) const;
    // Shows a text read from the field.
    void showText(const QString &text);
    QString fieldText() const;

    FieldLink link_;
    EditMask mask_;
    bool dataReadOnly_ = false;
    bool pending_ = false;    // typed text that is not a valid value yet
    bool unmasked_ = false;   // the mask is off for a stored value that does not fit it
    int validatorKind_ = 0;   // 0 none, 1 whole number, 2 decimal
};

// A DBEdit with an edit mask from the start.
class DBMaskEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBMaskEdit(const QString &mask, QWidget *parent = nullptr) : DBEdit(parent) { setEditMask(mask); }
};

} // namespace zenka::ui
