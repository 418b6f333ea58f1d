/*
 * Loads a Paradox table into one table of the database through field pairs the user puts together.
 * Opening a file fills the source list and choosing a dataset fills the target list with its
 * table's columns; pairing a row of each adds a line to FieldMemoryTable and marks both rows as
 * used. SpeedButtonCopyClick turns those lines into one INSERT statement and runs it for every
 * source row in a single transaction. targetTable_ holds the checked target and is empty while
 * there is none, and StorageZQuery stays open on it to supply column widths.
 */
#include "journals/imports/TFormAdminImport.h"

#include "core/TDM.h"
#include "core/users/CurrentUser.h"
#include "core/templates/TemplateTexts.h"
#include "platform/db/DbError.h"
#include "journals/ImportSequences.h"
#include "platform/db/Sequences.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JobProgress.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/StandardIcons.h"
#include "platform/ui/UiErrors.h"
#include "journals/imports/ImportCuts.h"

#include <QComboBox>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {


namespace {

const QString kConnectFailed = QStringLiteral("Nem lehet a külső adattáblához csatlakozni!");
const QString kField = QStringLiteral("Field");
const QString kReq = QStringLiteral("Req");
const QString kMove = QStringLiteral("Move");
const QString kDestination = QStringLiteral("DestinationField");
const QString kSource = QStringLiteral("SourceField");
const QColor kPairedText(0x80, 0x80, 0x80);

// Makes an SQL identifier that keeps its capitals and special characters. A quote inside is
// doubled: a"b becomes "a""b".
QString quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The name of a table of the program's schema, as the catalogue spells it;
// empty when `name` is no such table (a view, another schema, nothing).
QString catalogueTable(db::Connection &conn, const QString &name)
{
    // The name is bound and compared exactly, so a name that differs in capitals from the
    // catalogue's finds nothing.
    const db::ResultPtr r = conn.exec(
        QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p') AND c.relname = $1"),
        {QVariant(name)});
    return PQntuples(r.get()) == 1 ? QString::fromUtf8(PQgetvalue(r.get(), 0, 0)) : QString();
}

// Finds a column whatever its capitals. The pointer leads into meta.columns, so it is valid just
// as long as meta is kept.
const db::ColumnMeta *columnOf(const db::TableMeta &meta, const QString &name)
{
    for (const db::ColumnMeta &c : meta.columns)
        if (!c.name.isEmpty() && c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

ui::DBGrid *fieldList(const QString &name, db::Dataset *dataset, QWidget *parent)
{
    auto *g = new ui::DBGrid(parent);
    g->setObjectName(name);
    g->setDataset(dataset);
    g->horizontalHeader()->hide();
    return g;
}

QToolButton *button(const QString &name, const QString &hint, const QString &caption, QStyle::StandardPixmap icon,
                    QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    // An icon-only button is named by its hint (for the screen reader and the keyboard user).
    b->setAccessibleName(caption.isEmpty() ? hint : caption);
    b->setText(caption);
    b->setIcon(ui::standardIcon(icon));
    b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

// A pair of the load: the target column, and the source field's index (-1
// when the source has no field of that name: its name is written).
struct LoadPair {
    // The catalogue's spelling, as columnOf found it; it goes quoted into the INSERT.
    QString column;
    QString source;
    // Copied from the pair's Req mark; an empty source value then loads as "-" instead of null.
    bool required = false;
    int sourceIndex = -1;
    bool keyed = false;   // the column has a serial sequence
    int width = 0;        // characters of a text column (0: unbounded); longer texts are cut
    QVariant fixed;       // a value of the program's own for every row (no source field)
    bool isFixed = false;
};

} // namespace

TFormAdminImport::TFormAdminImport(QWidget *parent) : PlainWindow(parent)
{
    setObjectName(QStringLiteral("FormAdminImport"));
    setWindowTitle(QStringLiteral("Adminisztrátor - Adatok importálása (egyszerű táblák esetén)"));
    setModal(true);

    // Without a data module the queries get no connection, but the window can still be built.
    for (db::Query *q : {&StorageZQuery, &DeleteZQuery})
        if (hasDM())
            q->setConnection(&DM().ZConnection);
    StorageZQuery.setObjectName(QStringLiteral("StorageZQuery"));
    StorageZQuery.readOnly = true;
    DeleteZQuery.setObjectName(QStringLiteral("DeleteZQuery"));
    MemoryTableDest.setObjectName(QStringLiteral("MemoryTableDest"));
    // The order of the fields matters: loadRows is given flat rows of Field, Req, Move here and of
    // Field, Move for the source list. Move marks a field that already has a pair.
    MemoryTableDest.addField(kField, db::FieldType::String, 40);
    MemoryTableDest.addField(kReq, db::FieldType::Boolean);
    MemoryTableDest.addField(kMove, db::FieldType::Boolean);
    MemoryTableSour.setObjectName(QStringLiteral("MemoryTableSour"));
    MemoryTableSour.addField(kField, db::FieldType::String, 40);
    MemoryTableSour.addField(kMove, db::FieldType::Boolean);
    FieldMemoryTable.setObjectName(QStringLiteral("FieldMemoryTable"));
    FieldMemoryTable.addField(kDestination, db::FieldType::String, 40);
    FieldMemoryTable.addField(kSource, db::FieldType::String, 40);
    FieldMemoryTable.addField(kReq, db::FieldType::Boolean);
    // Links a dataset name in the drop-down to its position in the registry.
    MemoryTableComboBox.setObjectName(QStringLiteral("MemoryTableComboBox"));
    MemoryTableComboBox.addField(QStringLiteral("Kod"), db::FieldType::Integer);
    MemoryTableComboBox.addField(QStringLiteral("TableName"), db::FieldType::String, 50);
    for (db::MemTable *t : {&MemoryTableDest, &MemoryTableSour, &FieldMemoryTable, &MemoryTableComboBox})
        t->open();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PanelClient = new QWidget(this);
    PanelClient->setObjectName(QStringLiteral("PanelClient"));
    outer->addWidget(PanelClient);
    auto *client = new QVBoxLayout(PanelClient);

    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Importálandó fájl:"), PanelClient));
    PanelPath = new QLabel(PanelClient);
    PanelPath->setObjectName(QStringLiteral("PanelPath"));
    PanelPath->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    header->addWidget(PanelPath, 1);
    fileButton = button(QStringLiteral("SpeedButton2"), QString(), QString(), QStyle::SP_DialogOpenButton, PanelClient);
    header->addWidget(fileButton);
    client->addLayout(header);

    auto *lists = new QHBoxLayout;
    auto *dest = new QVBoxLayout;
    dest->addWidget(new QLabel(QStringLiteral("Belső adatbázis tábla mezőinek nevei:"), PanelClient));
    DBGridDest = fieldList(QStringLiteral("DBGridDest"), &MemoryTableDest, PanelClient);
    DBGridDest->setColumns({{kField, QString(), 200}});
    dest->addWidget(DBGridDest, 1);
    ComboBoxTable = new QComboBox(PanelClient);
    ComboBoxTable->setObjectName(QStringLiteral("ComboBoxTable"));
    dest->addWidget(ComboBoxTable);
    lists->addLayout(dest, 1);

    auto *middle = new QVBoxLayout;
    SpeedButtonDeleteAllField = button(QStringLiteral("SpeedButtonDeleteAllField"), QStringLiteral("Minden összerendelt mező törlése"),
                                       QString(), QStyle::SP_DialogResetButton, PanelClient);
    SpeedButtonDeleteField = button(QStringLiteral("SpeedButtonDeleteField"), QStringLiteral("Összerendelt mezők törlés"),
                                    QString(), QStyle::SP_DialogDiscardButton, PanelClient);
    SpeedButtonAddField = button(QStringLiteral("SpeedButtonAddField"), QStringLiteral("Mezők összerendelése"), QString(),
                                 QStyle::SP_DialogApplyButton, PanelClient);
    middle->addStretch();
    for (QToolButton *b : {SpeedButtonDeleteAllField, SpeedButtonDeleteField, SpeedButtonAddField})
        middle->addWidget(b);
    middle->addStretch();
    lists->addLayout(middle);

    auto *sour = new QVBoxLayout;
    sour->addWidget(new QLabel(QStringLiteral("Külső adatbázis tábla mezőinek nevei:"), PanelClient));
    DBGridSour = fieldList(QStringLiteral("DBGridSour"), &MemoryTableSour, PanelClient);
    DBGridSour->setColumns({{kField, QString(), 200}, {kMove, QString(), 60}});
    sour->addWidget(DBGridSour, 1);
    lists->addLayout(sour, 1);
    client->addLayout(lists, 2);

    DBGridField = fieldList(QStringLiteral("DBGridField"), &FieldMemoryTable, PanelClient);
    DBGridField->setColumns({{kDestination, QString(), 200}, {kSource, QString(), 200}, {kReq, QString(), 60}});
    client->addWidget(DBGridField, 1);
    loadBar = new QProgressBar(PanelClient);
    loadBar->setObjectName(QStringLiteral("ProgressBar1"));
    loadBar->setRange(0, 1);
    loadBar->setValue(0);
    client->addWidget(loadBar);

    auto *bottom = new QHBoxLayout;
    SpeedButtonClose = button(QStringLiteral("SpeedButtonClose"), QString(), QStringLiteral("Kilépés <Esc>"),
                              QStyle::SP_DialogCloseButton, PanelClient);
    SpeedButtonCopy = button(QStringLiteral("SpeedButtonCopy"), QString(), QStringLiteral("Adatok feltöltése"),
                             QStyle::SP_ArrowDown, PanelClient);
    bottom->addWidget(SpeedButtonClose);
    bottom->addStretch();
    bottom->addWidget(SpeedButtonCopy);
    client->addLayout(bottom);

    // A paired row is drawn grey (a selected row keeps the selection's colours).
    for (ui::DBGrid *g : {DBGridDest, DBGridSour})
        g->tableModel().rowTextColor = [g](int row) -> QColor {
            // Both lists have a Move field, so the same function serves either grid. An invalid
            // colour leaves the grid's normal text colour in place.
            const QVariant paired = g->tableModel().value(row, kMove);
            return !paired.isNull() && paired.toBool() ? kPairedText : QColor();
        };

    connect(fileButton, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton2Click(); }); });
    // activated comes when the user chooses an entry, not when code sets the index, so filling the
    // drop-down in FormShow does not start a target change.
    connect(ComboBoxTable, &QComboBox::activated, this, [this](int) { ui::guarded([this] { ComboBoxTableChange(); }); });
    connect(SpeedButtonAddField, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButtonAddFieldClick(); }); });
    connect(SpeedButtonDeleteField, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButtonDeleteFieldClick(); }); });
    connect(SpeedButtonDeleteAllField, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButtonDeleteAllFieldClick(); }); });
    connect(SpeedButtonCopy, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButtonCopyClick(); }); });
    connect(SpeedButtonClose, &QToolButton::clicked, this, &QDialog::reject);
    keys->bind(Qt::Key_Escape, [this] { reject(); });
    resize(760, 600);
}

// Starts each showing from nothing: no source file, no target and no pairs from an earlier use of
// the window.
void TFormAdminImport::FormShow()
{
    TableImport.close();
    PanelPath->clear();
    targetTable_.clear();
    for (db::MemTable *t : {&MemoryTableDest, &MemoryTableSour, &FieldMemoryTable, &MemoryTableComboBox})
        t->emptyTable();
    const QStringList names = hasDM() ? DM().registry.names() : QStringList();
    std::vector<QVariant> rows;
    // Kod is the position in the registry's own order, while the drop-down is sorted. With the
    // registry order b, a the drop-down shows a, b, and choosing a leads to Kod 1.
    for (int i = 0; i < names.size(); ++i) {
        rows.emplace_back(i);
        rows.emplace_back(names[i]);
    }
    MemoryTableComboBox.loadRows(std::move(rows));
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    ComboBoxTable->clear();
    ComboBoxTable->addItems(sorted);
    // No entry is selected, which also tells OpenSource that there is no target list to read yet.
    ComboBoxTable->setCurrentIndex(-1);
}

void TFormAdminImport::FormClose() { TableImport.close(); }

// A cancelled dialog returns an empty path and leaves the current source as it is.
void TFormAdminImport::SpeedButton2Click()
{
    const QString path = ui::Dialogs::current().openFileName(this, QStringLiteral("Adat import fájl"), QStringLiteral("."),
                                                             QStringLiteral("Paradox (*.db *.DB)"));
    if (!path.isEmpty())
        OpenSource(path);
}

// Returns false when the file cannot be opened. The path label and the closing of the previous
// file come first, so after a failure the label names the file that was refused.
bool TFormAdminImport::OpenSource(const QString &path)
{
    PanelPath->setText(QDir::toNativeSeparators(path));
    TableImport.close();
    if (!TableImport.open(path)) {
        ui::logKeptError(QStringLiteral("Paradox import"), db::DbError(TableImport.error()));
        ui::showWarning(kConnectFailed, kUserWarningTitle);
        return false;
    }
    std::vector<QVariant> rows;
    // Two values make one row of the source list: the field's name and its Move mark, which starts
    // as not paired.
    for (const files::ParadoxField &f : TableImport.fields()) {
        rows.emplace_back(f.name);
        rows.emplace_back(false);
    }
    MemoryTableSour.loadRows(std::move(rows));
    // The pairs stay (a field the new file lacks writes its name); an emptied
    // target list is read again for the table the drop-down names, so that
    // the two agree.
    if (ComboBoxTable->currentIndex() >= 0 && MemoryTableDest.isEmpty())
        ComboBoxTableChange();
    return true;
}

// Finds the table by text alone: the last line that begins with FROM counts, and everything after
// its first five characters is the name. "from partner" gives "partner"; "from partner p" gives
// "partner p", which the catalogue check then refuses. Without such a line the result is empty.
QString TFormAdminImport::TableOfQuery(const QStringList &sql)
{
    QString table;
    for (const QString &line : sql)
        if (line.trimmed().toUpper().left(4) == QLatin1String("FROM"))
            table = line.mid(5);
    return table.trimmed();
}

// Makes the table behind the chosen dataset the target of the load. The old target, its columns
// and all pairs are dropped before the new table is checked, so a refusal further down leaves no
// target, and SpeedButtonCopyClick has nothing to write to.
void TFormAdminImport::ComboBoxTableChange()
{
    const QString chosen = ComboBoxTable->currentText();
    if (!MemoryTableComboBox.locate(QStringLiteral("TableName"), chosen, db::LocateCaseInsensitive))
        return;
    const int index = MemoryTableComboBox.fieldByName(QStringLiteral("Kod")).asInteger();
    const QStringList names = DM().registry.names();
    // The stored position is checked against the current list of names. The cast gives null for a
    // dataset that is not a db::Query, as there is no SQL text to read a table from.
    auto *dataset = index >= 0 && index < names.size() ? qobject_cast<db::Query *>(DM().registry.find(names[index])) : nullptr;
    if (!dataset)
        return;
    // The dataset is only read: its text, state and row stay as they are.
    const QString named = TableOfQuery(dataset->sql);
    targetTable_.clear();
    StorageZQuery.close();
    MemoryTableDest.emptyTable();
    // The pairs belonged to the previous target: the source fields are free again.
    FieldMemoryTable.emptyTable();
    if (MemoryTableSour.active()) {
        // Each marked row is edited and posted on its own; the list then goes back to its first
        // row, since the walk leaves it at the end.
        for (MemoryTableSour.first(); !MemoryTableSour.eof(); MemoryTableSour.next())
            if (MemoryTableSour.fieldByName(kMove).asBoolean()) {
                MemoryTableSour.edit();
                MemoryTableSour.fieldByName(kMove).setAsBoolean(false);
                MemoryTableSour.post();
            }
        MemoryTableSour.first();
    }
    if (named.isEmpty()) {
        ui::showMessage(QStringLiteral("A(z) %1 lekérdezése nem nevez meg táblát, nem lehet betöltés célja!").arg(chosen));
        return;
    }
    db::Connection &conn = DM().ZConnection;
    const QString table = catalogueTable(conn, named);
    // tableMeta is asked with the quoted catalogue name, so a table with capitals in its name is
    // found as well.
    const auto meta = table.isEmpty() ? nullptr : conn.tableMeta(quoted(table));
    if (!meta) {
        ui::showMessage(QStringLiteral("A(z) %1 nem az adatbázis táblája, nem lehet betöltés célja!").arg(named));
        return;
    }
    // Set once the table is known to exist; from here on the load may use it.
    targetTable_ = table;
    StorageZQuery.close();
    // limit 0 brings the field types and sizes without any rows. SpeedButtonCopyClick reads the
    // text widths from this open query.
    StorageZQuery.sql = {QStringLiteral("select *"), QStringLiteral("from ") + quoted(table), QStringLiteral("limit 0")};
    StorageZQuery.open();
    // Prepared here but not run; the load executes it if the user agrees to empty the table first.
    DeleteZQuery.sql = {QStringLiteral("delete"), QStringLiteral("from ") + quoted(table)};
    // The columns as the catalogue has them, NOT NULL as required.
    std::vector<QVariant> rows;
    // Values go in the order of the list's fields: name, required, paired. A NOT NULL column
    // arrives as required, and none is paired yet.
    for (const db::ColumnMeta &c : meta->columns) {
        if (c.name.isEmpty())
            continue;
        rows.emplace_back(c.name);
        rows.emplace_back(c.notNull);
        rows.emplace_back(false);
    }
    MemoryTableDest.loadRows(std::move(rows));
}

// Makes the named field the list's current row and changes its mark; a name the list does not have
// is ignored, as after the list was emptied or reloaded.
void TFormAdminImport::setMove(db::MemTable &list, const QString &field, bool paired)
{
    if (!list.locate(kField, field, db::LocateCaseInsensitive))
        return;
    list.edit();
    list.fieldByName(kMove).setAsBoolean(paired);
    list.post();
}

// Pairs the current rows of the two lists. Nothing happens when either is already marked, so a
// marked field does not get a second pair.
void TFormAdminImport::SpeedButtonAddFieldClick()
{
    if (MemoryTableDest.isEmpty() || MemoryTableSour.isEmpty())
        return;
    if (MemoryTableDest.fieldByName(kMove).asBoolean() || MemoryTableSour.fieldByName(kMove).asBoolean())
        return;
    const QString dest = MemoryTableDest.fieldByName(kField).asString();
    const QString source = MemoryTableSour.fieldByName(kField).asString();
    FieldMemoryTable.append();
    FieldMemoryTable.fieldByName(kDestination).setAsString(dest);
    FieldMemoryTable.fieldByName(kSource).setAsString(source);
    // The required mark travels with the pair, because the load reads it from here and not from
    // the target list.
    FieldMemoryTable.fieldByName(kReq).setAsBoolean(MemoryTableDest.fieldByName(kReq).asBoolean());
    FieldMemoryTable.post();
    // Both rows are marked after the pair is posted; the cursors have not moved, so these are
    // still the rows just paired.
    for (db::MemTable *list : {&MemoryTableDest, &MemoryTableSour}) {
        list->edit();
        list->fieldByName(kMove).setAsBoolean(true);
        list->post();
    }
}

// Removes the current pair. Its two names are read before the row goes, since they are needed to
// free the fields in both lists.
void TFormAdminImport::SpeedButtonDeleteFieldClick()
{
    if (FieldMemoryTable.isEmpty())
        return;
    setMove(MemoryTableDest, FieldMemoryTable.fieldByName(kDestination).asString(), false);
    setMove(MemoryTableSour, FieldMemoryTable.fieldByName(kSource).asString(), false);
    FieldMemoryTable.remove();
}

void TFormAdminImport::SpeedButtonDeleteAllFieldClick()
{
    // Both lists and every pairing go: asked first.
    if (!ui::askYes(QStringLiteral("Valóban törölni kívánja az összes összerendelt mezőt?"),
                    QStringLiteral("Figyelmeztetés a felhasználónak")))
        return;
    // The chosen target and the open file stay. Opening a file again refills the source list, and
    // OpenSource then also reads the target list anew because it finds it empty.
    for (db::MemTable *t : {&MemoryTableDest, &MemoryTableSour, &FieldMemoryTable})
        t->emptyTable();
}

// Carries out the load in three stages: the pairs are checked against the table, one INSERT is
// built from them, and the rows are sent in one transaction. Each refusal before the transaction
// is a plain message and leaves the data untouched.
void TFormAdminImport::SpeedButtonCopyClick()
{
    if (FieldMemoryTable.isEmpty()) {
        ui::showMessage(QStringLiteral("Nincs összerendelt mező, nincs mit betölteni!"));
        return;
    }
    if (targetTable_.isEmpty() || !TableImport.isOpen()) {
        ui::showMessage(QStringLiteral("Előbb ki kell választani az importálandó fájlt és a cél táblát!"));
        return;
    }
    db::Connection &conn = DM().ZConnection;
    // The table's columns are asked for again, so that the pairs are checked against the metadata
    // the connection gives now and not against the list filled earlier.
    const auto meta = conn.tableMeta(quoted(targetTable_));
    if (!meta) {
        ui::showMessage(QStringLiteral("A(z) %1 nem az adatbázis táblája, nem lehet betöltés célja!").arg(targetTable_));
        return;
    }

    // The pairs in mapping order; each target column must be the table's.
    std::vector<LoadPair> pairs;
    const auto &sourceFields = TableImport.fields();
    QString unknown;
    // A return inside the function ends just the current row's turn, so the walk goes on. If
    // several target columns are unknown, the message names the last one.
    FieldMemoryTable.forEachRow([&] {
        LoadPair p;
        p.source = FieldMemoryTable.fieldByName(kSource).asString();
        if (p.source.isEmpty())
            return;
        const db::ColumnMeta *c = columnOf(*meta, FieldMemoryTable.fieldByName(kDestination).asString());
        if (!c) {
            unknown = FieldMemoryTable.fieldByName(kDestination).asString();
            return;
        }
        p.column = c->name;
        p.required = FieldMemoryTable.fieldByName(kReq).asBoolean();
        // Remembered so that the sequence can be moved after the load; keys taken from the file do
        // not advance it.
        p.keyed = !c->sequence.isEmpty();
        // The width comes from the open limit 0 query. Columns that are not text get 0, which
        // switches the cutting off.
        if (const db::Field *f = StorageZQuery.findField(c->name))
            p.width = f->dataType() == db::FieldType::String ? f->size() : 0;
        // Without a match sourceIndex stays -1, and the source name itself is written to every row
        // as a constant.
        for (size_t i = 0; i < sourceFields.size(); ++i)
            if (sourceFields[i].name.compare(p.source, Qt::CaseInsensitive) == 0)
                p.sourceIndex = int(i);
        pairs.push_back(p);
    });
    if (!unknown.isEmpty()) {
        ui::showMessage(QStringLiteral("A(z) %1 táblának nincs %2 oszlopa!").arg(targetTable_, unknown));
        return;
    }
    if (pairs.empty()) {
        ui::showMessage(QStringLiteral("Nincs összerendelt mező, nincs mit betölteni!"));
        return;
    }
    // Partners belong to a user group: without a pair for it they take the
    // loading user's, as every other new partner does.
    if (targetTable_ == QLatin1String("partner") &&
        std::none_of(pairs.begin(), pairs.end(), [](const LoadPair &p) { return p.column == QLatin1String("group_name"); })) {
        // The pair is added just when the table has the column. Its value is read once and used
        // for all rows; its width stays 0, so it goes in uncut.
        if (const db::ColumnMeta *c = columnOf(*meta, QStringLiteral("group_name"))) {
            LoadPair group;
            group.column = c->name;
            group.isFixed = true;
            group.fixed = CurrentUserValue(QStringLiteral("group_name"));
            pairs.push_back(group);
        }
    }

    QStringList columns, placeholders;
    // The position in pairs fixes the parameter number. Pairs for nev and cim give the columns
    // "nev", "cim" and the placeholders $1, $2, and the row loop fills params in the same order.
    for (const LoadPair &p : pairs) {
        columns << quoted(p.column);
        placeholders << QLatin1Char('$') + QString::number(placeholders.size() + 1);
    }
    const QByteArray insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quoted(targetTable_), columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")))
                                  .toUtf8();

    // The controls stay disabled until the run ends, so pairs, target and file cannot be changed
    // from this window while they are in use. Both ways out enable them again.
    PanelClient->setEnabled(false);
    // The source row being loaded, counted from 1. While it is 0, a failure belongs to no row and
    // the message names none.
    int row = 0;
    ImportCuts cuts;
    try {
        // The deletion, the rows and the sequences share this transaction, and commit comes last.
        // That is why the failure message can say that the table has not changed.
        db::Transaction transaction(conn);
        // A "no" keeps the existing rows, and the file's rows are added to them.
        if (ui::askYes(QStringLiteral("Törölhető minden adat az importálást megelőzően a táblából?"),
                       QStringLiteral("Betöltés előtti törlés")))
            DeleteZQuery.execSql();
        // The whole source is read into memory before the first insert, so a file that cannot be
        // read fails before any row is sent.
        db::MemTable source;
        if (!TableImport.read(source))
            throw db::DbError(TableImport.error());
        const int count = source.recordCount();
        // The bar is drawn and the window painted, but no event loop runs
        // inside the open transaction: neither Esc, the close box nor a
        // timer's work can act in the middle of the load.
        ui::JobProgress job(this);
        job.start(loadBar, count);
        // Both vectors are reused for all rows; each pair overwrites its own entry every time, so
        // nothing carries over from the row before.
        std::vector<QByteArray> params(pairs.size());
        std::vector<bool> nulls(pairs.size());
        for (row = 1; row <= count; ++row) {
            job.set(loadBar, row);
            for (size_t i = 0; i < pairs.size(); ++i) {
                const LoadPair &p = pairs[i];
                QVariant value;
                if (p.isFixed) {
                    value = p.fixed;
                } else if (p.sourceIndex < 0) {
                    value = p.source;   // no such field in this source: its name is the value
                } else {
                    // valueAt counts rows from 0 while row counts from 1 for the messages, so the
                    // first pass reads row 0.
                    value = source.valueAt(row - 1, p.sourceIndex);
                    // Null and empty text are treated alike: a required column gets "-", which
                    // satisfies NOT NULL, and another column gets null. A zero or a text of blanks
                    // is not empty here and goes in as it is.
                    const bool empty = value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
                    if (empty)
                        value = p.required ? QVariant(QStringLiteral("-")) : QVariant();
                }
                // Applies to constants as well as to values from the file. With a width of 80, a
                // text of 97 characters is noted with both numbers and its first 80 characters are
                // loaded. The note has to come before the cut, which loses the original length.
                if (p.width > 0 && value.typeId() == QMetaType::QString && value.toString().size() > p.width) {
                    cuts.add(row, p.column, int(value.toString().size()), p.width);
                    value = value.toString().left(p.width);
                }
                // The flag is what tells null from empty text, as both have an empty byte array in
                // params.
                nulls[i] = value.isNull();
                params[i] = nulls[i] ? QByteArray() : db::toServerText(value);
            }
            // The statement text is the same for every row; just the parameters change.
            conn.exec(insert, params, nulls, nullptr, db::Connection::Reuse::Often);
        }
        // The rows are done. A failure in the sequences or in the commit must not be blamed on the
        // last row, so the number is cleared.
        row = 0;
        // Keys written from the file: their sequences go past the largest one.
        for (const LoadPair &p : pairs)
            if (p.keyed)
                RestartSequenceAfterMax(conn, targetTable_, p.column);
        transaction.commit();
    } catch (const std::exception &e) {
        // The window is made usable again before the report is shown.
        PanelClient->setEnabled(true);
        loadBar->setValue(0);
        QString lead = QStringLiteral("A betöltés nem sikerült, a tábla nem változott!");
        // A failure at the third row adds "A(z) 3. sor betöltése nem sikerült."; one while
        // deleting or reading the file leaves the first sentence alone.
        if (row > 0)
            lead += QStringLiteral("\nA(z) %1. sor betöltése nem sikerült.").arg(row);
        ui::reportFailure(lead, e, QStringLiteral("Paradox import"));
        return;
    }
    // Reached just after the commit, so cuts are logged and listed for rows that are really in the
    // table.
    cuts.log(QStringLiteral("Paradox import"), targetTable_);
    ui::showWarning(QStringLiteral("A betöltés elkészült!") + cuts.listing(), QStringLiteral("Betöltés kész"));
    PanelClient->setEnabled(true);
    loadBar->setValue(0);
}

} // namespace zenka
