#pragma once
// The link between a data-aware control and one field of a dataset: it tells
// the control when to show the field again (another row, another state, a new
// value) and does the control's writing: putting the dataset into edit state
// when the user starts changing the value, as the data-aware controls of the
// class library do, and assigning the field.
#include "platform/db/Dataset.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace zenka::ui {

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject *parent = nullptr);

    void bind(db::Dataset *dataset, const QString &fieldName);
    void setDataset(db::Dataset *dataset);
    void setFieldName(const QString &fieldName);
    db::Dataset *dataset() const { return dataset_; }
    const QString &fieldName() const { return fieldName_; }

    // The linked field while the dataset is open and has it; otherwise null.
    db::Field *field() const;
    bool active() const { return field() != nullptr; }
    bool editing() const { return dataset_ && dataset_->isEditing(); }
    // The user may change the value: an open dataset that is not a read-only
    // query, and a field that is neither read-only nor calculated.
    bool canModify() const;

    // Puts the dataset into edit state unless it is editing already (on an
    // empty dataset this inserts a row), when the dataset's edit guard
    // allows it. False when that was not possible (the control is told to
    // show the field again); an error is reported as the error box does.
    bool edit();
    // edit(), then assigns the value and notes it as typed. False (after
    // reporting the error) when the value could not be stored. The control is told to show the field
    // again afterwards, so that a value the field or its change handler
    // altered is what the user sees.
    bool write(const QVariant &value);

signals:
    // Show the field's value again.
    void changed();

private:
    void attach();
    void datasetSignal();
    void fieldSignal(db::Field *field);

    QPointer<db::Dataset> dataset_;
    QString fieldName_;
    QList<QMetaObject::Connection> connections_;
    int busy_ = 0;   // the control's own writing is under way
};

} // namespace zenka::ui
