/*
 * Runs the SQL console: typed queries, row deletion, emptying of the base tables and update
 * scripts from a folder. The window owns a separate connection, opened on show with the data
 * module's parameters and closed on close, and both the result dataset and the script query work
 * on it. Typed text is split by its first word into queries, shown in the grid, and statements,
 * which only report a row count. Most server work passes through one guard that turns an exception
 * into a message box.
 */
#include "journals/console/TFormAdmin_Teszt.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/Version.h"
#include "core/mainwindow/TFormFomenu.h"
#include "journals/console/TruncateBaseTables.h"
#include "platform/files/IniFile.h"
#include "platform/files/PathCase.h"
#include "platform/db/Transaction.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {


namespace {

const QString kDatabasesQuery = QStringLiteral("select datname from pg_database");
const QString kTablesQuery = QStringLiteral(
    "SELECT tablename FROM pg_tables where (tablename not like 'pg_%') and (tablename not like 'sql_%') order by tablename");

// The starting SQL wraps the database list in the same "select * from (...) as eredmeny" form that
// SpeedButton1Click gives to typed queries. The button names here are the keys by which the
// constructor finds the buttons again.
RecordWindowDecl consoleDecl()
{
    RecordWindowDecl s;
    s.name = QStringLiteral("FormAdmin_Teszt");
    s.caption = QStringLiteral("Teszt labor");
    s.datasetName = QStringLiteral("ZQuery");
    s.sql = {QStringLiteral("select *"), QStringLiteral("from (") + kDatabasesQuery + QStringLiteral(") as eredmeny")};
    s.updateMode = db::Query::UpdateMode::WhereAll;
    s.topBar.name = QStringLiteral("PanelConsole");
    s.topBar.buttons = {
        {QStringLiteral("SpeedButton1"), QString(), QStringLiteral("Futtatás <F9>"), QStyle::SP_MediaPlay},
        {QStringLiteral("SpeedButton2"), QString(), QStringLiteral("Tábla ürítése"), QStyle::SP_TrashIcon},
        {QStringLiteral("SpeedButton3"), QStringLiteral("Minden tábla törlése"), QStringLiteral("Minden tábla törlése")},
    };
    s.besideGrid.name = QStringLiteral("PanelQuery");
    return s;
}

// Runs work on the server; a refusal is logged and shown in a Hungarian box
// with the server's message, and gives false.
template <class F>
bool serverGuarded(const QString &where, F &&work)
{
    // By the time false comes back the box has already been shown, so callers just stop and add no
    // message of their own.
    try {
        work();
        return true;
    } catch (const std::exception &e) {
        ui::reportFailure(QStringLiteral("A szerver nem hajtotta végre az utasítást:"), e, where);
        return false;
    }
}

// Finds the main window by type among the top-level widgets; the result is null when there is
// none, so the caller has to test it.
TFormFomenu *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<TFormFomenu *>(w))
            return m;
    return nullptr;
}

} // namespace

TFormAdmin_Teszt::TFormAdmin_Teszt(QWidget *parent)
    : RecordWindow(consoleDecl(), parent), console_(std::make_unique<db::Connection>())
{
    CreateTable.setObjectName(QStringLiteral("CreateTable"));
    // Both queries are tied to the console's own connection while it is still closed; FormShow
    // opens it later.
    dataset().setConnection(console_.get());
    CreateTable.setConnection(console_.get());

    for (QToolButton *b : {SpeedButtonInsert, SpeedButtonPost, SpeedButtonDelete, SpeedButtonPrint})
        b->hide();

    runButton = declaredButton(QStringLiteral("SpeedButton1"));
    deleteRowsButton = declaredButton(QStringLiteral("SpeedButton2"));
    truncateButton = declaredButton(QStringLiteral("SpeedButton3"));
    connect(runButton, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(deleteRowsButton, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(truncateButton, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });

    auto *box = besideGrid()->layout();
    cannedQueries = new QComboBox(besideGrid());
    cannedQueries->setObjectName(QStringLiteral("ComboBox1"));
    cannedQueries->addItems({kDatabasesQuery, kTablesQuery});
    // No entry is preselected, so the box does not suggest that a query is already in the editor.
    cannedQueries->setCurrentIndex(-1);
    cannedQueries->setMaximumWidth(260);
    // activated fires only on a user's choice, even of the same entry again, so a canned query can
    // be restored after editing. The lambda reads queryEdit when it runs, which is why it may be
    // connected before the editor exists.
    connect(cannedQueries, &QComboBox::activated, this, [this](int) { queryEdit->setPlainText(cannedQueries->currentText()); });
    queryEdit = new QPlainTextEdit(besideGrid());
    queryEdit->setObjectName(QStringLiteral("Memo1"));
    queryEdit->setMinimumWidth(260);
    scriptList = new QListWidget(besideGrid());
    scriptList->setObjectName(QStringLiteral("FileListBox1"));
    connect(scriptList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { RunScript(item->text()); });
    box->addWidget(cannedQueries);
    box->addWidget(queryEdit);
    box->addWidget(scriptList);
    queryEdit->installEventFilter(this);
    installEventFilter(this);
}

QString TFormAdmin_Teszt::scriptFolder() const
{
    // The folder is found regardless of the letter case of its name.
    return files::resolveIgnoringCase(programDirectory(), QStringLiteral("SQLUpdate")) + QLatin1Char('/');
}

// Rebuilds the list from the folder at each showing, sorted by name; the extension may be in any
// letter case, so "a.SQL" is listed too.
void TFormAdmin_Teszt::LoadScriptList()
{
    scriptList->clear();
    const QDir dir(scriptFolder());
    QStringList names;
    for (const QString &n : dir.entryList(QDir::Files, QDir::Name))
        if (n.endsWith(QStringLiteral(".sql"), Qt::CaseInsensitive))
            names << n;
    scriptList->addItems(names);
}

TFormAdmin_Teszt::~TFormAdmin_Teszt()
{
    // The datasets let go of the connection before it closes.
    dataset().close();
    // console_ is destroyed after this body but before the base class, so this is the last point
    // where the connection and the base are both whole.
    CreateTable.close();
}

void TFormAdmin_Teszt::FormShow()
{
    queryEdit->clear();
    LoadScriptList();
    // The console's session: the logged-in user's database values, opened
    // afresh with each showing. A refusal is shown; the window stays.
    if (!console_->isOpen() && hasDM() && DM().ZConnection.isOpen()) {
        console_->open(DM().ZConnection.params());
        busyCursor_ = std::make_unique<ui::BusyCursor>(*console_);
    }
    // The base runs last, so that it finds the session already open when there is one.
    RecordWindow::FormShow();
}

// Works from the users of the connection down to the connection itself: the base and the script
// query first, then the busy cursor that was built on it, and only then the session.
void TFormAdmin_Teszt::FormClose()
{
    RecordWindow::FormClose();
    CreateTable.close();
    busyCursor_.reset();
    console_->close();
}

// Watches both the editor and the window, so F9 works with the focus in either. Returning true
// ends the key there; passed on from the editor to the window, one press could run the statement
// twice.
bool TFormAdmin_Teszt::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F9) {
        SpeedButton1Click();
        return true;
    }
    return RecordWindow::eventFilter(watched, event);
}

// Cuts trailing semicolons and blanks, mixed in any order: "select 1; ;" becomes "select 1". A
// semicolon left in place would break the subquery that SpeedButton1Click builds around the text.
QString TFormAdmin_Teszt::StatementText(const QString &memo)
{
    static const QRegularExpression tail(QStringLiteral("[\\s;]+$"));
    QString text = memo;
    text.remove(tail);
    return text.trimmed();
}

// Decides by the first word, after any opening brackets: "((SELECT 1) UNION SELECT 2)" gives
// "select". Text with no such word counts as a statement without rows.
bool TFormAdmin_Teszt::ReturnsRows(const QString &statement)
{
    static const QRegularExpression first(QStringLiteral("^\\s*\\(*\\s*([A-Za-z]+)"));
    const QString word = first.match(statement).captured(1).toLower();
    return word == QLatin1String("select") || word == QLatin1String("with") || word == QLatin1String("values")
        || word == QLatin1String("table");
}

void TFormAdmin_Teszt::SpeedButton1Click()
{
    const QString text = StatementText(queryEdit->toPlainText());
    if (text.isEmpty())
        return;
    db::Query &q = dataset();
    if (!ReturnsRows(text)) {
        // A statement without rows runs as typed and reports what it changed.
        q.close();
        // A separate query carries the statement, so the dataset keeps its own SQL.
        db::Query statement(q.connection());
        statement.sql = {text};
        int changed = 0;
        // The old result was closed above, so the counts are refreshed whether or not the
        // statement succeeds.
        routines().counts();
        if (serverGuarded(QStringLiteral("ZQuery"), [&] { changed = statement.execSql(); }))
            ui::showMessage(QStringLiteral("Az utasítás lefutott, érintett sorok: ") + QString::number(changed));
        return;
    }
    // The query runs as the source of the result, so that the template's
    // row count and paging line apply to any query.
    q.close();
    q.sql = {QStringLiteral("select *"), QStringLiteral("from (") + text + QStringLiteral(") as eredmeny")};
    // A new result starts at its first page, not at the page left from the previous one.
    setCurrentPage(1);
    // A query the server refused leaves no rows, and the bar counts none.
    if (!serverGuarded(QStringLiteral("ZQuery"), [&] { q.open(); }))
        routines().counts();
}

bool TFormAdmin_Teszt::ResultFromPublicTable()
{
    db::Query &q = dataset();
    if (!q.active() || q.resolvedTable().isEmpty())
        return false;
    // The table the deletes would reach, named as the result names it.
    db::Query where(q.connection());
    where.readOnly = true;
    where.sql = {QStringLiteral("select n.nspname from pg_class c join pg_namespace n on n.oid = c.relnamespace"),
                 QStringLiteral("where c.oid = to_regclass(:tabla) and c.relkind in ('r', 'p')")};
    where.setParam(QStringLiteral("tabla"), q.resolvedTable());
    where.open();
    // to_regclass gives null for a name it cannot find, so the lookup is then empty and the answer
    // false. Only ordinary and partitioned tables pass; a view does not.
    return !where.isEmpty() && where.fieldAt(0).asString() == QLatin1String("public");
}

void TFormAdmin_Teszt::SpeedButton2Click()
{
    db::Query &q = dataset();
    if (!q.active())
        return;
    bool own = false;
    // A failed check has already been reported, so it returns here and does not go on to the
    // message about foreign tables.
    if (!serverGuarded(QStringLiteral("ZQuery"), [&] { own = ResultFromPublicTable(); }))
        return;
    if (!own) {
        ui::showMessage(QStringLiteral("Csak a program saját (public sémájú) táblájának sorai törölhetők!"));
        return;
    }
    if (!ui::askYes(QStringLiteral("Végrehajtható a törlés?"), QStringLiteral("Figyelmeztetés a felhasználónak")))
        return;
    serverGuarded(QStringLiteral("ZQuery"), [&] {
        q.first();
        // The cursor is never advanced: each pass removes the current row, until none is left or
        // an exception leaves the loop.
        while (!q.isEmpty())
            q.remove();
    });
}

void TFormAdmin_Teszt::SpeedButton3Click()
{
    if (!ui::askYes(QStringLiteral("Végrehajtható a törlés?"), QStringLiteral("Figyelmeztetés a felhasználónak")))
        return;
    db::Query &q = dataset();
    q.close();
    // TruncateTable overwrites the SQL of the query it is given, so a throwaway one is used and
    // the dataset keeps its text.
    db::Query carrier(q.connection());
    if (!serverGuarded(QStringLiteral("TruncateTable"), [&] { TruncateAllBaseTables(carrier); }))
        return;
    // The logged-in user's row is gone with the user table: nothing to write
    // back; the data module's user list is read again (now empty).
    if (hasDM()) {
        DM().ZQueryUser.close();
        ui::guarded([] { DM().ZQueryUser.open(); });
    }
    // The partner table has just been emptied, so the main window must not go on showing the old
    // texts.
    if (TFormFomenu *m = mainWindow()) {
        m->PanelPartner->setText(QString());
        m->PanelTelephely->setText(QString());
    }
}

// Runs a whole script file in one transaction on the console's connection. Each failure returns
// early with the "not run" text, so the closing message appears only after the commit.
void TFormAdmin_Teszt::RunScript(const QString &fileName)
{
    if (!ui::askYes(QStringLiteral("Biztos futtatja az adott update scriptet?"),
                    QStringLiteral("Figyelmeztetés a felhasználónak!")))
        return;
    queryEdit->clear();
    const QString notRun = QStringLiteral("Az update script nem lett végrehajtva!");
    QFile file(scriptFolder() + fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ui::showMessage(notRun);
        return;
    }
    // Decoded as the start-up's upgrade run decodes it (UTF-8, else 1250).
    CreateTable.sql = files::IniFile::decode(file.readAll()).split(QLatin1Char('\n'));
    try {
        db::Transaction guard(*CreateTable.connection());
        CreateTable.connection()->execScript(CreateTable.sqlText());
        // An exception from the script skips this line, so a script that fails half-way is not
        // committed.
        guard.commit();
    } catch (const std::exception &e) {
        // The reason (the server's message, or why the script was refused) on the next line.
        ui::reportFailure(notRun, e, QStringLiteral("CreateTable"));
        return;
    }
    ui::showMessage(QStringLiteral("Az update script lefutott!"));
}

} // namespace zenka
