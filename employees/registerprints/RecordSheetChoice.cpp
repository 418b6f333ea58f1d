/*
 * Lets the user tick examinations and hands back their keys. ShowChoices turns each row into a
 * text item, and TickedKeys recovers the key by parsing that text, so the two depend on
 * ExaminationChoiceItem and ExaminationChoiceKey agreeing on the format. The continue button hides
 * the panel and then runs onContinue; the items survive the hiding, so the callback can still ask
 * for the ticked keys.
 */
#include "employees/registerprints/RecordSheetChoice.h"

#include "employees/registerprints/RegisterPrintTexts.h"
#include "platform/db/Dataset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenka {

RecordSheetChoice::RecordSheetChoice(QWidget &window) : QFrame(&window)
{
    setObjectName(QStringLiteral("PanelPrintChoice"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Választható vizsgálatok"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    sectionList = new QListWidget(this);
    sectionList->setObjectName(QStringLiteral("CheckListBox1"));
    sectionList->setMinimumSize(360, 160);
    column->addWidget(sectionList);
    auto *buttons = new QHBoxLayout;
    ButtonTovabb = new QPushButton(QStringLiteral("Tovább a nyomtatásra"), this);
    ButtonTovabb->setObjectName(QStringLiteral("BitBtnTovabb"));
    ButtonMegsem = new QPushButton(QStringLiteral("Mégsem"), this);
    ButtonMegsem->setObjectName(QStringLiteral("BitBtnMegsem"));
    buttons->addStretch();
    buttons->addWidget(ButtonTovabb);
    buttons->addWidget(ButtonMegsem);
    column->addLayout(buttons);
    connect(ButtonMegsem, &QPushButton::clicked, this, &QWidget::hide);
    // The panel disappears before the callback runs, so it does not cover what the callback shows.
    // Without a callback the button just hides it.
    connect(ButtonTovabb, &QPushButton::clicked, this, [this] {
        hide();
        if (onContinue)
            onContinue();
    });
    hide();
}

void RecordSheetChoice::ShowChoices(db::Dataset &examinations)
{
    sectionList->clear();
    examinations.forEachRow([&] {
        auto *item = new QListWidgetItem(
            ExaminationChoiceItem(examinations.fieldByName(QStringLiteral("dolgozo_alap_kod")).asInteger(),
                                  examinations.fieldByName(QStringLiteral("datum_kelt")).asDate(),
                                  examinations.fieldByName(QStringLiteral("vizsgalatfajta")).asString()),
            sectionList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The item joined the list in its constructor, so count() is already 1 for the first row,
        // which gets the tick; the second row sees 2 and stays clear.
        item->setCheckState(sectionList->count() == 1 ? Qt::Checked : Qt::Unchecked);
    });
    // The size has to be settled before the move, which centres by the panel's own width and
    // height. With a window 300 wide and a panel 380 wide the offset would be -40, and the lower
    // limit of 0 keeps the left edge visible.
    adjustSize();
    const QWidget *window = parentWidget();
    move(std::max((window->width() - width()) / 2, 0), std::max((window->height() - height()) / 2, 0));
    show();
    raise();
    ButtonTovabb->setFocus(Qt::OtherFocusReason);
}

QList<int> RecordSheetChoice::TickedKeys() const
{
    QList<int> keys;
    for (int i = 0; i < sectionList->count(); ++i) {
        const QListWidgetItem *item = sectionList->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        // An item whose text does not start with a number before a dot is passed over.
        if (const std::optional<int> key = ExaminationChoiceKey(item->text()))
            keys << *key;
    }
    return keys;
}

} // namespace zenka
