#pragma once
// Data-aware multi-line text: shows its field and writes every change the
// user makes into it (empty text stores null); a text column of a given width
// takes no more characters than it holds. Enter makes a new line; Tab moves
// to the next control.
#include "platform/ui/FieldLink.h"

#include <QPlainTextEdit>

namespace zenka::ui {

class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);
    DBMemo(db::Dataset *dataset, const QString &fieldName, QWidget *parent = nullptr);

    void bind(db::Dataset *dataset, const QString &fieldName) { link_.bind(dataset, fieldName); }
    FieldLink &link() { return link_; }
    db::Field *field() const { return link_.field(); }
    void setDataReadOnly(bool readOnly);
    void refresh();

private:
    void userChanged();

    FieldLink link_;
    bool dataReadOnly_ = false;
    bool showing_ = false;
};

} // namespace zenka::ui
