/*
 * Shows the rows of an import buffer in a grid and lets the user pick which of them to copy. The
 * window does no copying itself: it hands the picked row numbers to the copyRows callback.
 * Columns, captions and object name come from an ImportSelectionDecl, so the same dialog can serve
 * another import by way of the second constructor. A caller attaches the data with setBuffer, and
 * the buttons then work on the grid's selection, which is the only record of what was picked.
 */
#include "employers/partners/TFormPartner_Excel.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DBGrid.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zenka {

namespace {
// The first string of each column is a field name of the buffer, the second its heading and the
// number its width.
ImportSelectionDecl partnerSelection()
{
    return {QStringLiteral("FormPartner_Excel"), QStringLiteral("Partnerek Excel táblából importálása"),
            QStringLiteral("Partnerek Excel táblából importálása"),
            {{QStringLiteral("_sor"), QStringLiteral("Sor"), 40},
             {QStringLiteral("_nev"), QStringLiteral("Név"), 150},
             {QStringLiteral("_isz"), QStringLiteral("Isz."), 45},
             {QStringLiteral("_telepules"), QStringLiteral("Település"), 180},
             {QStringLiteral("_cim"), QStringLiteral("Cím"), 210},
             {QStringLiteral("_telefon"), QStringLiteral("Telefon"), 100},
             {QStringLiteral("_email"), QStringLiteral("E-mail"), 140},
             {QStringLiteral("_vezetoneve"), QStringLiteral("Vezető neve"), 140},
             {QStringLiteral("_adoszam"), QStringLiteral("Adószám"), 100}}};
}
} // namespace

void AddWorkbookRowField(db::Dataset &buffer)
{
    buffer.addCalculatedField(QStringLiteral("_sor"), db::FieldType::Integer);
    buffer.onCalcFields.add(
        [](db::Dataset &d) {
            // Turns the code into a row number one higher: a _kod of 0 shows as 1, and 4 as 5.
            d.fieldByName(QStringLiteral("_sor")).setAsInteger(d.fieldByName(QStringLiteral("_kod")).asInteger() + 1);
        },
        &buffer);
}

TFormPartner_Excel::TFormPartner_Excel(QWidget *parent) : TFormPartner_Excel(partnerSelection(), parent) {}

// The parameter is moved into decl_, so the body has to read decl_ and not decl.
TFormPartner_Excel::TFormPartner_Excel(ImportSelectionDecl decl, QWidget *parent) : QDialog(parent), decl_(std::move(decl))
{
    setObjectName(decl_.name);
    setWindowTitle(decl_.caption);
    resize(795, 498);
    setMinimumWidth(795);
    auto *layout = new QVBoxLayout(this);
    titleLabel = new QLabel(decl_.title, this);
    titleLabel->setObjectName(QStringLiteral("Panel2"));
    titleLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(titleLabel);
    DBGrid = new ui::DBGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    // Whole-row selection matters to selectedRows(), since Qt's selection model reports a row
    // there only when all its columns are selected.
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);   // click, Ctrl-click, Shift-click
    DBGrid->wheelMovesRows = false;
    layout->addWidget(DBGrid, 1);
    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](const char *name, const char *caption) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(caption));
        buttons->addWidget(b);
        return b;
    };
    SpeedButtonInsert = button("SpeedButtonInsert", "Kijelölt tételek másolása");
    selectAllButton = button("SpeedButton1", "Mind kijelöl");
    selectNoneButton = button("SpeedButton2", "Kijelölés visszavonása");
    buttons->addStretch();
    SpeedButtonCancel = button("SpeedButtonCancel", "Bezárás <Esc>");
    layout->addLayout(buttons);
    PanelMasol = new QWidget(this);
    PanelMasol->setObjectName(QStringLiteral("PanelMasol"));
    auto *progress = new QHBoxLayout(PanelMasol);
    progress->setContentsMargins(0, 0, 0, 0);
    copyBar = new QProgressBar(PanelMasol);
    copyBar->setObjectName(QStringLiteral("ProgressBar1"));
    progress->addWidget(copyBar);
    PanelMasol->hide();
    layout->addWidget(PanelMasol);
    connect(SpeedButtonInsert, &QToolButton::clicked, this, &TFormPartner_Excel::SpeedButtonInsertClick);
    connect(selectAllButton, &QToolButton::clicked, this, &TFormPartner_Excel::SpeedButton1Click);
    connect(selectNoneButton, &QToolButton::clicked, this, &TFormPartner_Excel::SpeedButton2Click);
    // QDialog also calls reject() for the Esc key, so the button and the key named in its caption
    // end the same way.
    connect(SpeedButtonCancel, &QToolButton::clicked, this, &QDialog::reject);
}

void TFormPartner_Excel::setBuffer(db::Dataset *buffer)
{
    DBGrid->setDataset(buffer);
    DBGrid->setColumns(decl_.columns);
    // Row numbers picked in an earlier buffer would point at other records in this one.
    DBGrid->clearSelection();
}

QList<int> TFormPartner_Excel::selectedRows() const
{
    QList<int> rows;
    if (DBGrid->selectionModel())
        for (const QModelIndex &i : DBGrid->selectionModel()->selectedRows())
            rows << i.row();
    // Qt does not promise row order, so clicking row 7 and then row 2 still gives 2, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TFormPartner_Excel::SpeedButtonInsertClick()
{
    // With nothing selected the callback still runs and gets an empty list.
    if (copyRows)
        copyRows(selectedRows());
}

void TFormPartner_Excel::SpeedButton1Click()
{
    DBGrid->clearSelection();
    // Painting is held back while the selection changes, and switching it on again repaints the
    // grid once.
    DBGrid->setUpdatesEnabled(false);
    DBGrid->selectAll();
    DBGrid->setUpdatesEnabled(true);
}

void TFormPartner_Excel::SpeedButton2Click() { DBGrid->clearSelection(); }

} // namespace zenka
