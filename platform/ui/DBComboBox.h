#pragma once
// Data-aware choice lists.
//  DBComboBox         a drop-down list that stores the chosen item's text; a
//                     stored text that is not an item shows no item.
//  DBIndexComboBox    a drop-down list that stores the item's position plus an
//                     offset (1 for "index plus one"), as text in a text field
//                     and as a number in a number field.
//  DBSuggestComboBox  an editable list of suggestions that stores exactly what
//                     is typed or picked.
// Choosing puts the dataset into edit state, as typing does in an edit.
#include "platform/ui/FieldLink.h"

#include <QComboBox>

namespace zenka::ui {

class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget *parent = nullptr);
    DBComboBox(const QStringList &items, QWidget *parent = nullptr);

    void bind(db::Dataset *dataset, const QString &fieldName) { link_.bind(dataset, fieldName); }
    FieldLink &link() { return link_; }
    db::Field *field() const { return link_.field(); }
    void setItems(const QStringList &items);
    void refresh();

private:
    void userChose(int index);
    FieldLink link_;
};

class DBIndexComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBIndexComboBox(QWidget *parent = nullptr);
    DBIndexComboBox(const QStringList &items, int offset, QWidget *parent = nullptr);

    void bind(db::Dataset *dataset, const QString &fieldName) { link_.bind(dataset, fieldName); }
    FieldLink &link() { return link_; }
    db::Field *field() const { return link_.field(); }
    void setItems(const QStringList &items);
    // The stored value is the item's position (from 0) plus this.
    void setOffset(int offset);
    int offset() const { return offset_; }
    void refresh();

private:
    void userChose(int index);
    FieldLink link_;
    int offset_ = 0;
};

class DBSuggestComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBSuggestComboBox(QWidget *parent = nullptr);
    DBSuggestComboBox(const QStringList &items, QWidget *parent = nullptr);

    void bind(db::Dataset *dataset, const QString &fieldName) { link_.bind(dataset, fieldName); }
    FieldLink &link() { return link_; }
    db::Field *field() const { return link_.field(); }
    void setItems(const QStringList &items);
    void refresh();

private:
    void store(const QString &text);
    FieldLink link_;
};

} // namespace zenka::ui
