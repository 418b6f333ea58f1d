#include "platform/ui/DBComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace zenka::ui {

// ------------------------------------------------------------- shared part

DataComboBox::DataComboBox(QWidget *parent) : QComboBox(parent)
{
    // refresh() is virtual: the link only reports once a field is bound, after
    // construction; each class shows its empty state in its own constructor.
    connect(&link_, &FieldLink::changed, this, [this] { refresh(); });
}

QSize DataComboBox::minimumSizeHint() const
{
    QSize size = QComboBox::minimumSizeHint();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize text(fontMetrics().horizontalAdvance(QLatin1Char('x')) * kNarrowestCharacters, size.height());
    const QSize narrowest = style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
    size.setWidth(std::min(size.width(), narrowest.width()));
    return size;
}

void DataComboBox::setItems(const QStringList &items)
{
    {
        const QSignalBlocker block(this);
        clear();
        addItems(items);
    }
    // The list dropped down is as wide as its longest item, also when the
    // field is narrower (a drop-down list widens by itself, an editable one
    // would keep the field's width and cut the items).
    QAbstractItemView *list = view();
    list->setMinimumWidth(items.isEmpty() ? 0
                                          : list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                                                style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    refresh();
}

void DataComboBox::showIndex(int index)
{
    if (currentIndex() != index) {
        const QSignalBlocker block(this);
        setCurrentIndex(index);
    }
}

// ---------------------------------------------------------------- by text

DBComboBox::DBComboBox(QWidget *parent) : DataComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &DBComboBox::userChose);
    refresh();
}

DBComboBox::DBComboBox(const QStringList &items, QWidget *parent) : DBComboBox(parent) { setItems(items); }

void DBComboBox::refresh()
{
    db::Field *f = field();
    setEnabled(link_.canModify());
    showIndex(f && !f->isNull() ? findText(f->asString(), Qt::MatchExactly | Qt::MatchCaseSensitive) : -1);
}

void DBComboBox::userChose(int index)
{
    if (index < 0)
        return;
    link_.write(itemText(index));
}

// --------------------------------------------------------------- by index

DBIndexComboBox::DBIndexComboBox(QWidget *parent) : DataComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &DBIndexComboBox::userChose);
    refresh();
}

DBIndexComboBox::DBIndexComboBox(const QStringList &items, int offset, QWidget *parent) : DBIndexComboBox(parent)
{
    offset_ = offset;
    setItems(items);
}

void DBIndexComboBox::setOffset(int offset)
{
    offset_ = offset;
    refresh();
}

void DBIndexComboBox::refresh()
{
    db::Field *f = field();
    setEnabled(link_.canModify());
    int index = -1;
    if (f && !f->isNull()) {
        bool ok = false;
        const int n = f->asString().trimmed().toInt(&ok);
        if (ok && n - offset_ >= 0 && n - offset_ < count())
            index = n - offset_;
    }
    showIndex(index);
}

void DBIndexComboBox::userChose(int index)
{
    db::Field *f = field();
    if (index < 0 || !f)
        return;
    const int code = index + offset_;
    const bool text = f->dataType() == db::FieldType::String || f->dataType() == db::FieldType::Memo;
    link_.write(text ? QVariant(QString::number(code)) : QVariant(code));
}

// ------------------------------------------------------------ suggestions

DBSuggestComboBox::DBSuggestComboBox(QWidget *parent) : DataComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // No inline completion: what is stored is what the user typed.
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DBSuggestComboBox::store);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            store(itemText(index));
    });
    refresh();
}

DBSuggestComboBox::DBSuggestComboBox(const QStringList &items, QWidget *parent) : DBSuggestComboBox(parent)
{
    setItems(items);
}

void DBSuggestComboBox::refresh()
{
    db::Field *f = field();
    const bool modifiable = link_.canModify();
    setEnabled(modifiable);
    // As many characters are typed as the text column holds.
    const int length = f && f->dataType() == db::FieldType::String && f->size() > 0 ? f->size() : 32767;
    if (lineEdit()->maxLength() != length)
        lineEdit()->setMaxLength(length);
    const QString t = f ? f->asString() : QString();
    if (currentText() != t) {
        const QSignalBlocker block(this);
        const int index = findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
        setCurrentIndex(index);
        setEditText(t);
        // A long text from its beginning, as an edit shows it; the caret of
        // a focused list stays.
        if (!lineEdit()->hasFocus())
            lineEdit()->setCursorPosition(0);
    }
}

void DBSuggestComboBox::store(const QString &text)
{
    if (!link_.active())
        return;
    link_.write(text.isEmpty() ? QVariant() : QVariant(text));
}

} // namespace zenka::ui
