#include "core/controls/TFormSelectData.h"

#include "core/templates/TypedRows.h"

#include "platform/system/ProgramLog.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

QPushButton *speedButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Like the panel buttons of the other windows: they never take the focus
    // and Enter never presses them.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TFormSelectData::TFormSelectData(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelectData"));
    // Single border, title only: no close box; always on top.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(578, 201);

    DBGrid = new ui::DBGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    // The last column takes the room the others leave: a long name wraps
    // instead of being cut.
    DBGrid->setLastColumnFits(true);

    DBNavPanel = new QWidget(this);
    DBNavPanel->setObjectName(QStringLiteral("DBNavPanel"));
    DBNavPanel->setFixedHeight(33);
    EditFind = new QLineEdit(DBNavPanel);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    EditFind->setFixedWidth(301);
    SpeedButtonExit = speedButton(QStringLiteral("SpeedButtonExit"), QStringLiteral("Mégsem"), DBNavPanel);
    SpeedButtonOk = speedButton(QStringLiteral("SpeedButtonOk"), QStringLiteral("Kiválasztás"), DBNavPanel);

    auto *bar = new QHBoxLayout(DBNavPanel);
    bar->setContentsMargins(4, 4, 4, 4);
    bar->addWidget(EditFind);
    bar->addStretch(1);
    bar->addWidget(SpeedButtonExit);
    bar->addWidget(SpeedButtonOk);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(DBGrid, 1);
    layout->addWidget(DBNavPanel);

    connect(SpeedButtonOk, &QPushButton::clicked, this, &TFormSelectData::Pick);
    connect(SpeedButtonExit, &QPushButton::clicked, this, &TFormSelectData::SpeedButtonExitClick);
    connect(DBGrid, &ui::DBGrid::enterPressed, this, &TFormSelectData::Pick);
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, &TFormSelectData::Pick);
    connect(DBGrid, &ui::DBGrid::keyTyped, this, &TFormSelectData::gridKeyTyped);
    connect(EditFind, &QLineEdit::returnPressed, this, &TFormSelectData::Pick);
    connect(EditFind, &QLineEdit::textChanged, this, &TFormSelectData::EditFindChange);
}

void TFormSelectData::applySettings(const SelectDataProperties &settings)
{
    settings_ = settings;
    ui::setPanelColor(DBNavPanel, settings_.ColorPanelNav);
    DBGrid->setColors(settings_.ColorGrid, settings_.ColorGridFixed);
    setWindowTitle(settings_.DialogCaption);
    DBGrid->setDataset(settings_.ListSource.data());
    DBGrid->resetColumns();
}

bool TFormSelectData::RunSelectData()
{
    Result = false;
    ui::Dialogs::current().exec(*this);
    return Result;
}

void TFormSelectData::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    DBGrid->setFocus();
}

void TFormSelectData::Pick()
{
    db::Dataset *list = settings_.ListSource.data();
    // Nothing to pick: no list, or no row in it.
    if (!list || !list->active() || list->isEmpty())
        return;
    bool written = false;
    if (!ui::guarded([&] { written = writeKey(*list); }) || !written)
        return;
    Result = true;
    accept();
}

bool TFormSelectData::writeKey(db::Dataset &list)
{
    db::Dataset *target = settings_.DataSource.data();
    if (!target)
        return true;
    const QVariant key = list.fieldByName(settings_.KeyField).value();
    const bool wasBrowsing = !target->isEditing();
    // A closed or empty target has no row to take the key: the pick fails,
    // and the log says why (a guard's refusal logs itself).
    if (!target->active() || (wasBrowsing && target->isEmpty())) {
        system::ProgramLog::write(QStringLiteral("Kiválasztás: ") + objectName(),
                                  QStringLiteral("A kiválasztott érték nem írható be: a cél lista ") +
                                      (target->active() ? QStringLiteral("üres.") : QStringLiteral("nincs megnyitva.")));
        return false;
    }
    // The target's guard is asked as for typing; the key replaces the field
    // or is appended to it.
    if (!ChangeCurrentRow(*target, [&] {
            db::Field &field = target->fieldByName(settings_.DataField);
            if (settings_.WriteField == FWriteFieldType::wfClear)
                field.setValue(key);
            else
                field.setValue(field.asString() + settings_.WriteFieldSeparator + key.toString());
        }))
        return false;
    // A pick on a browsing row is saved at once, through the row's save path
    // (a refused one is reported and the row is left as it was before the
    // pick); an inserted or edited row is saved by the caller.
    if (!wasBrowsing || SaveChangedRow(*target))
        return true;
    if (target->isEditing())
        ui::guarded([target] { target->cancel(); });
    return false;
}

void TFormSelectData::SpeedButtonExitClick()
{
    Result = false;
    reject();
}

void TFormSelectData::gridKeyTyped(const QString &text)
{
    // Letters (accented ones too) open the find edit; digits and signs do not.
    if (text.isEmpty() || text.at(0).unicode() < u'A')
        return;
    EditFind->setFocus();
    EditFind->setText(text);
    if (!EditFind->hasSelectedText())
        EditFind->setCursorPosition(int(text.size()));
}

void TFormSelectData::EditFindChange()
{
    if (completing_)
        return;
    const QString text = EditFind->text();
    // Completion only while typing forward: after a deletion the shorter text
    // stands, or the completed tail could never be erased.
    const bool grew = text.size() > typed_.size();
    typed_ = text;
    db::Dataset *list = DBGrid->dataset();
    if (!list || !list->active() || settings_.ListField.isEmpty() || text.isEmpty())
        return;
    const int options =
        settings_.FindOptions == FFindType::CaseInsensitive ? db::LocateCaseInsensitive : db::LocatePartialKey;
    bool found = false;
    if (!ui::guarded([&] { found = list->locate(settings_.ListField, text, options); }) || !found)
        return;
    if (!settings_.AutoComplete || !grew)
        return;
    const QString value = list->fieldByName(settings_.ListField).asString();
    if (value == text)
        return;
    completing_ = true;
    EditFind->setText(value);
    if (value.startsWith(text))
        EditFind->setSelection(int(text.size()), int(value.size() - text.size()));
    completing_ = false;
}

} // namespace zenka
