#pragma once
// A field of a dataset: one column of its current row, typed access, and the
// display facts (label, visibility, width) that the windows and grids use.
#include "platform/db/Values.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace zenka::db {

class Dataset;

class Field {
public:
    Field(Dataset &owner, const QString &name, FieldType type, int size);

    Dataset &dataset() const { return *owner_; }
    const QString &fieldName() const { return name_; }
    FieldType dataType() const { return type_; }
    int size() const { return size_; }           // characters of a text field, 0 = unbounded
    int index() const { return index_; }         // position among the dataset's fields
    bool calculated() const { return calculated_; }

    // The value in the current row (in edit or insert state: the edited value).
    // Inline (defined with the dataset): the read of every cell of a walk.
    inline QVariant value() const;
    // Assigns in edit or insert state (or while calculated fields are computed);
    // text is cut to the field's size. Fires the field's change event.
    void setValue(const QVariant &v);
    void clear() { setValue(QVariant()); }
    bool isNull() const;
    // The value the current row had before this edit began.
    QVariant oldValue() const;

    QString asString() const;
    int asInteger() const;
    qlonglong asLargeInt() const;
    double asFloat() const;
    Decimal asDecimal() const;    // exact for numeric fields; 0 for null
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    void setAsString(const QString &v) { setValue(v); }
    void setAsInteger(int v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsDecimal(const Decimal &v) { setValue(QVariant::fromValue(v)); }
    void setAsBoolean(bool v) { setValue(v); }
    void setAsDate(const QDate &v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }

    // Display facts; the defaults come from the result or the dataset's declarations.
    QString displayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void setDisplayLabel(const QString &l) { label_ = l; }
    bool required = false;
    bool visible = true;
    bool readOnly = false;
    int displayWidth = 0;      // characters; 0 = from the size

    // Where the column comes from (for posting); empty for expressions.
    QString originColumn;
    bool inUpdateTable = false;
    bool isKey = false;
    QString sequence;          // serial sequence that gives a new row its key

    // Change event, also for assignments made by code. Detach by assigning {}.
    std::function<void(Field &)> onChange;

private:
    friend class Dataset;
    Dataset *owner_;
    QString name_;
    FieldType type_;
    int size_;
    int index_ = -1;
    bool calculated_ = false;
    QString label_;
};

} // namespace zenka::db

// The dataset defines the inline value read.
#include "platform/db/Dataset.h"
