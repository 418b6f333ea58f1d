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
    // As high as `lines` whole lines of its font (also when the font it
    // takes from the window it is put in differs from the one it was made
    // with), so that no line shows cut through; a longer text scrolls.
    void setVisibleLines(int lines);

protected:
    void changeEvent(QEvent *event) override;

private:
    void userChanged();
    void fitLines();

    FieldLink link_;
    bool dataReadOnly_ = false;
    bool showing_ = false;
    int lines_ = 0;
};

} // namespace zenka::ui
