/*
 * Puts two record lists on a master/detail template and ties them together. The constructor builds
 * the master list, then the points list, then the link between them, and binds F2, Esc and F5 once
 * for both pages. At the moment of a key press, current() picks the list of the page shown. When
 * declared so, deleting a master row first deletes its points one at a time behind a progress bar.
 */
#include "core/templates/MasterDetailWindow.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultRows.h"
#include "platform/ui/JobProgress.h"
#include "platform/ui/UiErrors.h"

#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>

#include <QToolButton>

namespace zenka {

namespace {
// Both lists' keys are routed by the window, page by page.
ListDecl withoutOwnKeys(ListDecl d)
{
    // Two lists binding the same keys on one window would compete, so neither binds them and the
    // constructor does it for both.
    d.routines.keys.bindKeys = false;
    return d;
}

// The points' order line ("order by ..."), else their key's order.
QString pointsOrder(const ListDecl &points)
{
    // The first line that begins with "order by" wins, in any letter case. A clause that starts in
    // the middle of a line is not found, and a clause that runs on to the next line is taken
    // without its rest. With no such line and the key "id" the result is "order by id".
    for (const QString &line : points.sql)
        if (line.trimmed().startsWith(QLatin1String("order by"), Qt::CaseInsensitive))
            return line.trimmed();
    return QStringLiteral("order by ") + points.key;
}
} // namespace

MasterDetailLists::MasterDetailLists(MasterDetailTemplate &window, MasterDetailDecl decl)
    : window_(window), decl_(std::move(decl))
{
    if (!decl_.name.isEmpty())
        window_.setObjectName(decl_.name);
    window_.setWindowTitle(decl_.caption);
    // Without the link column a point would belong to no master row. This must come before the
    // points list is built, because that list gets a copy of the declaration.
    if (!decl_.linkField.isEmpty() && !decl_.points.required.contains(decl_.linkField, Qt::CaseInsensitive))
        decl_.points.required << decl_.linkField;

    master_ = std::make_unique<RecordList>(withoutOwnKeys(decl_.master), window_.masterControls(), window_.PanelAlap);
    // Where the points navigator neither inserts nor deletes, the list's keys do not either.
    const RecordControls pointControls = window_.pointControls();
    ListDecl pointsDecl = withoutOwnKeys(decl_.points);
    if (!pointControls.insert && !pointControls.remove)
        pointsDecl.routines.keys.gridKeys = false;
    points_ = std::make_unique<RecordList>(pointsDecl, pointControls, window_.PanelPont);
    if (!decl_.linkParam.isEmpty())
        points_->requiredParams << decl_.linkParam;

    if (decl_.pointsDeleteProgress)
        // Before the owned rows' own delete, which then finds none left.
        master_->dataset().beforeDelete.add([this](db::Dataset &d) { deletePointsOneByOne(d); }, &window_);

    // The link refers to both lists, so it is made after them and the destructor drops it first.
    link_ = std::make_unique<DetailLink>(*master_, *points_,
                                         DetailLinkDecl{.linkParam = decl_.linkParam, .linkField = decl_.linkField},
                                         nullptr);

    // The keys of the page shown.
    ui::KeyRules &keys = *window_.keys;
    // The list is looked up inside the lambdas, at the key press, so changing the page needs no
    // new binding.
    keys.bind(Qt::Key_F2, [this] { current().routines().DoPost(); },
              [this] { return current().routines().editAllowed(); });
    // Esc is held back only if the list's options ask for an enabled grid and its grid is missing
    // or disabled.
    keys.bind(Qt::Key_Escape, [this] { current().routines().DoCancel(); }, [this] {
        const RecordRoutines &r = current().routines();
        return !r.options().keys.escNeedsEnabledGrid || (r.controls().grid && r.controls().grid->isEnabled());
    });
    // The print button's routine, with the window's own print action.
    keys.bind(Qt::Key_F5, [this] { current().routines().runPrint(); },
              [this] { return current().routines().hasPrintHandler(); });

    // The buttons are found by name and exist by now, as the template base is constructed before
    // the lists.
    window_.bindHelpButton(window_.DBNavPanel->button(QStringLiteral("SpeedButtonHelp")), decl_.helpTopic);
    window_.bindHelpButton(window_.DBNavPanel_Pont->button(QStringLiteral("SpeedButtonHelp_Pont")), decl_.helpTopic);
}

// Reads the keys of the points first, then deletes them one by one so that the bar can move. For
// key "id", table "pont" and link field "tkod" the query is: select id from pont where tkod = $1
// order by id.
void MasterDetailLists::deletePointsOneByOne(db::Dataset &master)
{
    const QVariant owner = master.fieldByName(decl_.master.key).value();
    db::Connection *c = master_->dataset().connection();
    // Without a master key or a connection there are no points to look for.
    if (owner.isNull() || !c)
        return;
    const ListDecl &p = decl_.points;
    const db::ResultRows keys(c->exec(QStringLiteral("select %1 from %2 where %3 = $1 ").arg(p.key, p.table, decl_.linkField) +
                                          pointsOrder(p),
                                      {owner}));
    if (keys.count() == 0)
        return;
    ui::JobProgress job(&window_);
    const QString caption = window_.progressLabel->text();
    window_.progressLabel->setText(QStringLiteral("Törlés folyamatban"));
    window_.PanelProgress->raise();
    job.show(window_.PanelProgress);
    // The guard also runs when a delete throws, so a failed run does not leave the strip on screen
    // or the label changed.
    const auto hide = qScopeGuard([&] {
        window_.ProgressBarTorles->reset();
        window_.PanelProgress->hide();
        window_.progressLabel->setText(caption);
    });
    job.start(window_.ProgressBarTorles, keys.count());
    const QString remove = QStringLiteral("delete from %1 where %2 = $1").arg(p.table, p.key);
    for (int i = 0; i < keys.count(); ++i) {
        // The keys are read as integers, so the points table needs an integer key.
        c->exec(remove, {keys.integer(i, 0)});
        job.advance(window_.ProgressBarTorles);
    }
    job.paintNow();
}

MasterDetailLists::~MasterDetailLists()
{
    // Closing the lists must not reach back into them.
    link_.reset();
    // These bindings capture this object, and the window's key rules outlive it, so they have to
    // go now.
    for (int key : {Qt::Key_F2, Qt::Key_Escape, Qt::Key_F5})
        window_.keys->unbind(key);
}

RecordList &MasterDetailLists::current() const
{
    return window_.PageControl->currentWidget() == window_.pointsPage ? *points_ : *master_;
}

void MasterDetailLists::show(const std::function<void()> &prepare)
{
    // The template resets the points grid to its defaults; the declared columns come back.
    if (!decl_.points.gridColumns.empty())
        window_.DBGridPont->setColumns(decl_.points.gridColumns);
    // The focus moves to the master grid only if the lists were shown successfully.
    if (ShowDeclaredLists(window_, {master_.get(), points_.get()}, prepare))
        window_.DBGridTorzs->setFocus(Qt::OtherFocusReason);
}


} // namespace zenka
