#pragma once
// Data-aware lookup list: the items are the rows of a list dataset, shown by
// its list field; choosing one stores the row's key field into the linked
// field and positions the list dataset on that row. The shown item follows the
// linked field's value (no item when the key is not in the list).
#include "platform/ui/FieldLink.h"

#include <QComboBox>
#include <QPointer>

namespace zenka::ui {

class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    void bind(db::Dataset *dataset, const QString &fieldName) { link_.bind(dataset, fieldName); }
    FieldLink &link() { return link_; }
    db::Field *field() const { return link_.field(); }

    void setList(db::Dataset *list, const QString &keyField, const QString &listField);
    db::Dataset *listDataset() const { return list_; }
    const QString &keyField() const { return keyField_; }
    const QString &listField() const { return listField_; }

    // Reads the list dataset's rows again (done whenever it is reopened).
    void reloadItems();
    void refresh();

private:
    void userChose(int index);

    FieldLink link_;
    QPointer<db::Dataset> list_;
    QString keyField_;
    QString listField_;
    QList<QMetaObject::Connection> listConnections_;
};

} // namespace zenka::ui
