#pragma once
// Data-aware choice lists.
//  DBComboBox         a drop-down list that stores the chosen item's text; a
//                     stored text that is not an item shows no item.
//  DBIndexComboBox    a drop-down list that stores the item's position plus an
//                     offset (1 for "index plus one"), as text in a text field
//                     and as a number in a number field.
//  DBSuggestComboBox  an editable list of suggestions that stores exactly what
//                     is typed or picked; as many characters are typed as its
//                     text column holds.
// Choosing puts the dataset into edit state, as typing does in an edit.
#include "platform/ui/FieldLink.h"

#include <QComboBox>

namespace zenka::ui {

// What the three share: the field link, the item list, and showing the field
// again whenever it or the dataset's state changes.
class DataComboBox : public QComboBox {
    Q_OBJECT
public:
    void bind(db::Dataset *dataset, const QString &fieldName) { link_.bind(dataset, fieldName); }
    FieldLink &link() { return link_; }
    db::Field *field() const { return link_.field(); }
    // Replaces the items (without choosing anything) and shows the field.
    void setItems(const QStringList &items);
    virtual void refresh() = 0;
    // The list is as wide as its layout gives it, as the forms drew it, not
    // as its longest item: a crowded row may narrow it to about a dozen
    // characters (the list it drops down still shows the items whole).
    QSize minimumSizeHint() const override;

protected:
    static constexpr int kNarrowestCharacters = 12;
    explicit DataComboBox(QWidget *parent);
    // Shows the item at `index` without reporting it as the user's choice.
    void showIndex(int index);
    FieldLink link_;
};

class DBComboBox : public DataComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget *parent = nullptr);
    DBComboBox(const QStringList &items, QWidget *parent = nullptr);
    void refresh() override;

private:
    void userChose(int index);
};

class DBIndexComboBox : public DataComboBox {
    Q_OBJECT
public:
    explicit DBIndexComboBox(QWidget *parent = nullptr);
    DBIndexComboBox(const QStringList &items, int offset, QWidget *parent = nullptr);

    // The stored value is the item's position (from 0) plus this.
    void setOffset(int offset);
    int offset() const { return offset_; }
    void refresh() override;

private:
    void userChose(int index);
    int offset_ = 0;
};

class DBSuggestComboBox : public DataComboBox {
    Q_OBJECT
public:
    explicit DBSuggestComboBox(QWidget *parent = nullptr);
    DBSuggestComboBox(const QStringList &items, QWidget *parent = nullptr);
    void refresh() override;

private:
    void store(const QString &text);
};

} // namespace zenka::ui
