/*
 * Turns a list declaration into a working query, grid, editors and record routines, and checks
 * that the declaration fits the query. The constructor builds the parts in order of dependence,
 * and the destructor takes them apart so that nothing reacts to the closing. ShowDeclaredLists
 * drives the opening: the statements are checked first, then the lists are opened, then the field
 * names are compared with the open datasets. The `checked` flag of each list lets later shows skip
 * both checks.
 */
#include "core/templates/RecordList.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QRegularExpression>
#include <QSet>
#include <QTimer>

namespace zenka {

RecordList::RecordList(const ListDecl &decl, const RecordControls &controls, QWidget *editorPanel,
                       const std::vector<EditorPageDecl> &pages)
    : decl_(decl), dataset_(std::make_unique<db::Query>(hasDM() ? &DM().ZConnection : nullptr)),
      grid_(controls.grid), paged_(controls.window && controls.paging)
{
    db::Query &q = *dataset_;
    // The fallback joins the prefix and the table name, so a table named items gives ZQueryitems.
    // The problem texts use this name to say which query is meant.
    q.setObjectName(decl_.datasetName.isEmpty() ? QStringLiteral("ZQuery") + decl_.table : decl_.datasetName);
    q.sql = decl_.sql;
    q.updateTable = decl_.table;
    q.updateMode = decl_.updateMode;
    if (!decl_.key.isEmpty())
        q.keyFields = QStringList{decl_.key};
    for (const db::FieldDecl &d : decl_.fields)
        q.declareField(d);
    // A required field that is also described in `fields` is declared again from a copy of that
    // description, so its other settings are not lost. Names are compared without regard to case,
    // and a name found nowhere gets the plain declaration.
    for (const QString &name : decl_.required) {
        db::FieldDecl d{name, {}, true, 0, 1};
        for (const db::FieldDecl &e : decl_.fields)
            if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
                d = e;
                d.required = 1;
            }
        q.declareField(d);
    }

    if (grid_) {
        grid_->setDataset(&q);
        grid_->setColumns(decl_.gridColumns);
    }
    if (editorPanel)
        editors_ = LayoutEditors(editorPanel, decl_.editors, q, decl_.editorColumns, decl_.editorGroups, pages);

    routines_ = std::make_unique<RecordRoutines>(q, decl_.key, controls, decl_.routines);
    for (const OwnedRowsDecl &owned : decl_.ownedRows)
        routines_->addOwnedRows(owned);
    // An empty name means the first editor laid out. The editors must exist by now, so this
    // follows LayoutEditors.
    routines_->setFirstEditor(decl_.firstEditor.isEmpty() ? editors_.first : editors_.editor(decl_.firstEditor));
    routines_->setSearchField(decl_.searchField, decl_.findCapitalizeFirst);
    if (controls.window)
        controls.window->addDataset(&q);
}

RecordList::~RecordList()
{
    // The window is being destroyed: no handler of it, and no control, may
    // hear the list close.
    dataset_->detach();
    // The routines' destructor clears the save routine and edit guard it set on the dataset, so it
    // must run while the dataset exists and before the close below.
    routines_.reset();
    if (grid_)
        grid_->setDataset(nullptr);
    dataset_->close();
}

void RecordList::layOutPage(QWidget *page, const EditorPageDecl &decl)
{
    EditorPanel more = LayoutEditors(page, decl.editors, *dataset_, decl.columns, decl.groups);
    editors_.editors.insert(more.editors);
    editors_.captions.insert(more.captions);
    editors_.groups.insert(more.groups);
    // fieldProblems walks these declarations, so the fields of a further page are checked with the
    // rest.
    editors_.decls.insert(editors_.decls.end(), more.decls.begin(), more.decls.end());
    if (!editors_.first)
        editors_.first = more.first;
    // Chosen again because the declared first editor may stand on the page just added.
    routines_->setFirstEditor(decl_.firstEditor.isEmpty() ? editors_.first : editors_.editor(decl_.firstEditor));
}

// ------------------------------------------------------------ the check

namespace {
QString quoted(const QString &s) { return QStringLiteral("„") + s + QStringLiteral("”"); }

bool startsWithWord(const QString &line, const char *word)
{
    const QString t = line.trimmed();
    const QLatin1String w(word);
    // The word must end where the match ends: "  FROM t" starts with the word from, "fromage" does
    // not.
    return t.startsWith(w, Qt::CaseInsensitive) && (t.size() == w.size() || !t[w.size()].isLetterOrNumber());
}
} // namespace

QStringList RecordList::statementProblems() const
{
    const QString query = dataset_->objectName();
    const QStringList &sql = dataset_->sql;
    QStringList problems;
    // An empty statement is reported alone, and the checks below can rely on a first line being
    // there.
    if (sql.isEmpty() || sql.join(QString()).trimmed().isEmpty())
        return {QStringLiteral("a(z) %1 lekérdezése üres").arg(query)};
    for (const QString &param : requiredParams)
        if (!dataset_->findParam(param))
            problems << QStringLiteral("a(z) %1 lekérdezésében nincs %2 paraméter").arg(query, quoted(QLatin1Char(':') + param));
    if (!paged_)
        return problems;
    // The lists' common form: the select list alone on the first line, "from"
    // and "order by" each starting a line, no paging line of its own (the
    // template appends it).
    static const QRegularExpression fromWord(QStringLiteral("\\bfrom\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orderBy(QStringLiteral("\\border\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!startsWithWord(sql[0], "select"))
        problems << QStringLiteral("a(z) %1 lekérdezésének első sora nem %2 sor").arg(query, quoted("select"));
    bool fromLine = false;
    // The search starts at the second line, since the first may hold just the select list. The
    // single line "select a from t" is therefore a problem, while "select a" followed by "from t"
    // passes.
    for (int i = 1; i < sql.size(); ++i)
        fromLine = fromLine || startsWithWord(sql[i], "from");
    if (sql[0].contains(fromWord) || !fromLine)
        problems << QStringLiteral("a(z) %1 lekérdezésében a %2 rész nem külön sorban kezdődik").arg(query, quoted("from"));
    for (int i = 0; i < sql.size(); ++i) {
        const QString &line = sql[i];
        // A line "from t order by a" is reported, and a line "order by a" passes.
        if (line.contains(orderBy) && !startsWithWord(line, "order"))
            problems << QStringLiteral("a(z) %1 lekérdezésében az %2 nem külön sorban áll").arg(query, quoted("order by"));
        // "  LIMIT n" is the paging line the template writes itself.
        if (startsWithWord(line, "limit") && line.left(7) != QLatin1String("  LIMIT"))
            problems << QStringLiteral("a(z) %1 lekérdezése saját %2 sort tartalmaz (a lapozás sorát a sablon írja)")
                            .arg(query, quoted("limit"));
    }
    // Two lines breaking the same rule give the same text, which is shown once.
    problems.removeDuplicates();
    return problems;
}

QStringList RecordList::fieldProblems() const
{
    const db::Query &q = *dataset_;
    QStringList problems;
    QSet<QString> reported;
    auto need = [&](const QString &field, const char *role) {
        // A missing field is reported once, under the first role that names it: a key that is also
        // a grid column appears as the key. Empty names mean the declaration leaves that role out.
        if (field.isEmpty() || q.findField(field) || reported.contains(field.toLower()))
            return;
        reported.insert(field.toLower());
        problems << QStringLiteral("a(z) %1 mező (%2) nincs a(z) %3 lekérdezésében")
                        .arg(quoted(field), QString::fromUtf8(role), q.objectName());
    };
    need(decl_.key, "kulcsmező");
    for (const EditorDecl &d : editors_.decls)
        need(d.field, "szerkesztőmező");
    need(decl_.firstEditor, "első szerkesztőmező");
    for (const ui::GridColumn &c : decl_.gridColumns)
        need(c.field, "listaoszlop");
    need(decl_.searchField, "keresőmező");
    for (const QString &f : decl_.required)
        need(f, "kötelező mező");
    for (const db::FieldDecl &d : decl_.fields)
        need(d.name, "mezőleírás");
    return problems;
}

QString DeclarationRefusedText(const QString &windowName, const QStringList &problems)
{
    QString text = QStringLiteral("A(z) %1 ablak leírása hibás, az ablak nem nyitható meg:").arg(windowName);
    for (const QString &p : problems)
        text += QStringLiteral("\n- ") + p + QLatin1Char('.');
    return text;
}

bool ShowDeclaredLists(TemplateWindow &window, const std::vector<RecordList *> &lists,
                       const std::function<void()> &prepare)
{
    // Lookups are resolved across the window, so the combo of one list can use a dataset found
    // under another's name.
    for (RecordList *l : lists)
        l->editors().resolveLookups([&window](const QString &n) { return window.findDataset(n); });
    if (hasDM() && DM().ZQueryUser.active())
        ui::guarded([] {
            DM().ZQueryUser.locate(QStringLiteral("felhasznalo"), AppSettings().CurrentUser, db::LocateCaseInsensitive);
        });
    if (prepare)
        prepare();

    QStringList problems;
    // Runs after `prepare`, which may rebuild the SQL or set parameters, and covers all lists
    // before any is opened here.
    for (RecordList *l : lists)
        if (!l->checked)
            problems += l->statementProblems();
    if (problems.isEmpty())
        for (RecordList *l : lists) {
            // A detail list may already be open: it follows its master.
            if (!l->dataset().active())
                l->routines().Open();
            // Fields can be compared only on an open dataset. A list that did not open keeps
            // `checked` false and is looked at again on the next show.
            if (l->checked || !l->dataset().active())
                continue;
            const QStringList missing = l->fieldProblems();
            // The problems of all lists are collected, so one message names them together.
            problems += missing;
            l->checked = missing.isEmpty();
        }
    if (problems.isEmpty())
        return true;

    // One faulty list closes them all, including those that passed.
    for (RecordList *l : lists)
        l->dataset().close();
    ui::showMessage(DeclarationRefusedText(window.objectName(), problems));
    // The close waits for the event loop, so it does not run inside the show handling that called
    // this. With the window as context, the timer is dropped if the window is destroyed first.
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    return false;
}

} // namespace zenka
