#pragma once
// Data-aware check box. A Boolean field stores true/false; a text field stores
// the checked or unchecked value ("True"/"False" unless set). A null field
// shows an unticked box and stays null until the user clicks.
#include "platform/ui/FieldLink.h"

#include <QCheckBox>

namespace zenka::ui {

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(const QString &caption = {}, QWidget *parent = nullptr);

    void bind(db::Dataset *dataset, const QString &fieldName) { link_.bind(dataset, fieldName); }
    FieldLink &link() { return link_; }
    db::Field *field() const { return link_.field(); }

    void setValues(const QString &checked, const QString &unchecked);
    const QString &valueChecked() const { return checked_; }
    const QString &valueUnchecked() const { return unchecked_; }
    void setDataReadOnly(bool readOnly);
    void refresh();

protected:
    void nextCheckState() override;

private:
    void userClicked(bool checked);

    FieldLink link_;
    QString checked_ = QStringLiteral("True");
    QString unchecked_ = QStringLiteral("False");
    bool dataReadOnly_ = false;
};

} // namespace zenka::ui
