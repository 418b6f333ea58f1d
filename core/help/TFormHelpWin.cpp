/*
 * Reads the help topics into a memory table when first needed and feeds a contents tree, a keyword
 * search and a page view from it. A showing runs from showEvent through ShowTopic to openTable,
 * RebuildTree and showPage; clicks in the tree or the hit list go through ShowTitle, and links in
 * a page through followLink. Hiding the window closes the table, so each entry point calls
 * openTable before it looks anything up. The row helpers and RebuildTree do not open it
 * themselves.
 */
#include "core/help/TFormHelpWin.h"

#include "core/Version.h"
#include "platform/files/ParadoxTable.h"
#include "platform/files/PathCase.h"
#include "platform/system/Desktop.h"
#include "platform/ui/Dialogs.h"

#include <QTimer>
#include <QCollator>
#include <QDir>
#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>

namespace zenka {

namespace {
// Number of nesting levels the tree keeps: MELYSEG values 1 to 20 use slots 0 to 19 of the array
// in RebuildTree.
constexpr int kMaxDepth = 20;
const QString kBlankPage = QStringLiteral("Blank.htm");

// Strips separators of either kind from the end but keeps at least one character, so a root "/"
// stays as it is while "/a/b//" becomes "/a/b".
QString withoutTrailingSeparator(QString dir)
{
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
        dir.chop(1);
    return dir;
}
} // namespace

TFormHelpWin::TFormHelpWin(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHelpWin"));
    setWindowTitle(QStringLiteral("Help v1.1"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setModal(false);
    setMinimumSize(788, 500);
    resize(900, 600);
    HelpDir = withoutTrailingSeparator(programDirectory());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    backButton = new QToolButton(toolBar);
    backButton->setObjectName(QStringLiteral("ToolButton1"));
    backButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    backButton->setFocusPolicy(Qt::NoFocus);
    toolBar->addWidget(backButton);
    layout->addWidget(toolBar);
    connect(backButton, &QToolButton::clicked, this,
            [] { ui::showMessage(QStringLiteral("Jelenleg ez a funkció nem érhető el!")); });

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    layout->addWidget(splitter, 1);

    sidePages = new QTabWidget(splitter);
    sidePages->setObjectName(QStringLiteral("PageControl1"));
    TabSheetContents = new QWidget;
    TabSheetContents->setObjectName(QStringLiteral("TabSheet1"));
    auto *contentsLayout = new QVBoxLayout(TabSheetContents);
    contentsLayout->setContentsMargins(2, 2, 2, 2);
    contentsTree = new QTreeWidget(TabSheetContents);
    contentsTree->setObjectName(QStringLiteral("TreeView1"));
    contentsTree->setHeaderHidden(true);
    contentsTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    contentsTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    contentsLayout->addWidget(contentsTree);
    sidePages->addTab(TabSheetContents, QStringLiteral("Tartalomjegyzék"));

    TabSheetSearch = new QWidget;
    TabSheetSearch->setObjectName(QStringLiteral("TabSheet2"));
    auto *searchLayout = new QVBoxLayout(TabSheetSearch);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    auto *keywordLabel = new QLabel(QStringLiteral("Adja meg a keresendő kulcsszót!"), TabSheetSearch);
    keywordLabel->setObjectName(QStringLiteral("Label1"));
    searchLayout->addWidget(keywordLabel);
    searchEdit = new QLineEdit(TabSheetSearch);
    searchEdit->setObjectName(QStringLiteral("Edit1"));
    searchLayout->addWidget(searchEdit);
    ButtonSearch = new QPushButton(QStringLiteral("Témakör keresés"), TabSheetSearch);
    ButtonSearch->setObjectName(QStringLiteral("Button1"));
    // Return in the search field already runs Search through returnPressed. As an auto-default
    // button of the dialog this one would be pressed by the same key and search a second time.
    ButtonSearch->setAutoDefault(false);
    searchLayout->addWidget(ButtonSearch);
    auto *hitsLabel = new QLabel(QStringLiteral("A megjeleníteni kívánt témakör"), TabSheetSearch);
    hitsLabel->setObjectName(QStringLiteral("Label2"));
    searchLayout->addWidget(hitsLabel);
    hitList = new QListWidget(TabSheetSearch);
    hitList->setObjectName(QStringLiteral("DBGrid1"));
    searchLayout->addWidget(hitList, 1);
    PanelCount = new QLabel(TabSheetSearch);
    PanelCount->setObjectName(QStringLiteral("Panel1"));
    PanelCount->setFrameShape(QFrame::Panel);
    PanelCount->setFrameShadow(QFrame::Sunken);
    PanelCount->setAlignment(Qt::AlignCenter);
    searchLayout->addWidget(PanelCount);
    sidePages->addTab(TabSheetSearch, QStringLiteral("Keresés"));

    pageView = new QTextBrowser(splitter);
    pageView->setObjectName(QStringLiteral("WebBrowser1"));
    // The browser must not follow links by itself; with this off a click only emits anchorClicked,
    // and followLink decides where the target opens.
    pageView->setOpenLinks(false);
    splitter->addWidget(sidePages);
    splitter->addWidget(pageView);
    // Index 1 is the page view, so extra width goes to the page and the side tabs keep theirs.
    splitter->setStretchFactor(1, 1);
    // The two widths add up to the 900 pixels of the first window size.
    splitter->setSizes({260, 640});

    connect(ButtonSearch, &QPushButton::clicked, this, &TFormHelpWin::Search);
    connect(searchEdit, &QLineEdit::returnPressed, this, &TFormHelpWin::Search);
    connect(contentsTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ShowTitle(item->text(0)); });
    connect(hitList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { ShowTitle(item->text()); });
    connect(pageView, &QTextBrowser::anchorClicked, this, &TFormHelpWin::followLink);

    sidePages->setCurrentWidget(TabSheetContents);
}

QString TFormHelpWin::tablePath() const
{
    return files::resolveIgnoringCase(HelpDir, QStringLiteral("help/HelpData.DB"));
}

QString TFormHelpWin::pagesDir() const { return files::resolveIgnoringCase(HelpDir, QStringLiteral("Help/HTML")); }

// Makes sure the topics are loaded and tells whether they are. An already open table is reused
// without reading the file again; a failure shows a message and returns false, and the next call
// tries again. The rows come ordered by SORSZAMSZOV, which RebuildTree relies on to meet a parent
// before its children.
bool TFormHelpWin::openTable()
{
    if (table_.active())
        return true;
    files::ParadoxTable file;
    if (!file.open(tablePath()) || !file.read(table_, {.equals = {}, .orderBy = {QStringLiteral("SORSZAMSZOV")}})) {
        ui::showMessage(QStringLiteral("A súgó adatai nem olvashatók.\n") + file.error());
        return false;
    }
    // Checked once here so that later code can use these fields without testing for them. The
    // table is closed when one is absent, because an active table counts as usable on the next
    // call.
    for (const char *f : {"MELYSEG", "HELPCONTEXT", "TEMAKOR", "WORDS", "HELPHTML"})
        if (!table_.findField(QString::fromLatin1(f))) {
            table_.close();
            ui::showMessage(QStringLiteral("A súgó adatai nem olvashatók.\nA(z) %1 táblában nincs %2 mező!")
                                .arg(QDir::toNativeSeparators(tablePath()), QString::fromLatin1(f)));
            return false;
        }
    return true;
}

// Gives an empty string for a null value as well as for an unknown field, so callers need only one
// test. The row must be a valid index.
QString TFormHelpWin::text(int row, const char *field) const
{
    const db::Field *f = table_.findField(QString::fromLatin1(field));
    return f ? table_.valueAt(row, f->index()).toString() : QString();
}

// Returns the first matching row in table order, or -1. With ignoreCase the values are compared as
// text and null is skipped, since it would otherwise equal an empty title; without it the variants
// themselves are compared, as for the numeric HELPCONTEXT.
int TFormHelpWin::findRow(const QString &field, const QVariant &value, bool ignoreCase) const
{
    const db::Field *f = table_.findField(field);
    if (!f)
        return -1;
    auto &t = table_;
    for (int r = 0; r < t.recordCount(); ++r) {
        const QVariant v = t.valueAt(r, f->index());
        if (ignoreCase ? v.toString().compare(value.toString(), Qt::CaseInsensitive) == 0 && !v.isNull()
                       : v == value)
            return r;
    }
    return -1;
}

void TFormHelpWin::RebuildTree()
{
    contentsTree->clear();
    if (!table_.active())
        return;
    // Holds the latest node of each level on the current branch. With MELYSEG 1, 2, 3, 2 the
    // fourth row has depth 1, hangs under last[0] and becomes the second child of the first row.
    QTreeWidgetItem *last[kMaxDepth] = {};
    const int depthField = table_.fieldByName(QStringLiteral("MELYSEG")).index();
    for (int r = 0; r < table_.recordCount(); ++r) {
        const int depth = table_.valueAt(r, depthField).toInt() - 1;
        // Depths outside 1..20, or below a depth that has no node yet, go to the top level.
        QTreeWidgetItem *parent = depth > 0 && depth < kMaxDepth ? last[depth - 1] : nullptr;
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contentsTree);
        item->setText(0, text(r, "TEMAKOR"));
        // A row without a usable parent is recorded as level 0, where it really stands. After
        // MELYSEG 1 a row with 3 finds last[1] null, goes to the top level and becomes last[0] for
        // the rows after it.
        const int at = parent ? depth : 0;
        last[at] = item;
        // Forgets the deeper nodes of the branch just left, so that a later row cannot be hung
        // under a node of an earlier branch.
        for (int deeper = at + 1; deeper < kMaxDepth; ++deeper)
            last[deeper] = nullptr;
    }
}

void TFormHelpWin::ShowTopic()
{
    // Set before anything else so that the activation following this request does not rebuild the
    // tree in event() and lose the selection made below.
    skipActivation_ = true;
    const bool open = openTable();
    sidePages->setCurrentWidget(TabSheetContents);
    contentsTree->setFocus();
    // Runs even when the table could not be opened: it then only empties the tree, so no old
    // topics remain.
    RebuildTree();
    if (!open) {
        pageView->clear();
        currentPage_.clear();
        return;
    }
    // A missing folder is reported but does not end the request; showPage then puts its own "not
    // found" text in the page view.
    if (!QFileInfo(pagesDir()).isDir()) {
        ui::showMessage(QStringLiteral("A súgó oldalainak mappája nem található:\n")
                        + QDir::toNativeSeparators(pagesDir()));
    }
    const int row = findRow(QStringLiteral("HELPCONTEXT"), HelpContextNo, false);
    const QString page = row >= 0 ? text(row, "HELPHTML").trimmed() : QString();
    if (page.isEmpty()) {
        showPage(kBlankPage);
        return;
    }
    showPage(page);
    const QString title = text(row, "TEMAKOR");
    // An empty title is contained in every node's text and would select the first node of the
    // tree.
    if (title.isEmpty())
        return;
    // Walks the nodes from the top and stops at the first whose text contains the title, so a
    // longer title that includes it and stands earlier is the one selected.
    for (QTreeWidgetItemIterator it(contentsTree); *it; ++it)
        if ((*it)->text(0).contains(title)) {
            contentsTree->setCurrentItem(*it);
            contentsTree->scrollToItem(*it, QAbstractItemView::PositionAtTop);
            break;
        }
}

// The title is the only key a clicked node or hit carries, so rows with equal titles all lead to
// the page of the first one.
void TFormHelpWin::ShowTitle(const QString &title)
{
    if (!openTable())
        return;
    const int row = findRow(QStringLiteral("TEMAKOR"), title, true);
    showPageOfRow(row);
}

// Accepts -1 from findRow, which gives the blank page just like a row whose HELPHTML is empty or
// only spaces.
void TFormHelpWin::showPageOfRow(int row)
{
    const QString page = row >= 0 ? text(row, "HELPHTML").trimmed() : QString();
    showPage(page.isEmpty() ? kBlankPage : page);
}

void TFormHelpWin::showPage(const QString &fileName)
{
    const QString dir = pagesDir();
    // Stored before the file is checked, so currentPage also names a page that was not found.
    currentPage_ = files::resolveIgnoringCase(dir, fileName);
    if (!QFileInfo(currentPage_).isFile()) {
        pageView->setHtml(QStringLiteral("<p>A(z) %1 oldal nem található.</p>")
                                 .arg(QDir::toNativeSeparators(currentPage_).toHtmlEscaped()));
        return;
    }
    pageView->setSource(QUrl::fromLocalFile(currentPage_));
}

void TFormHelpWin::followLink(const QUrl &url)
{
    // Relative links are resolved against the page on show: "b.htm" in a page of the HTML folder
    // becomes a file of that folder, and "#part" becomes the same file with a fragment.
    const QUrl target = pageView->source().resolved(url);
    if (target.isLocalFile()) {
        if (QFileInfo(target.toLocalFile()).isFile()) {
            currentPage_ = target.toLocalFile();
            pageView->setSource(target);
        } else {
            // The exact path does not exist, perhaps only because of its case. The bare file name
            // is looked up again in the pages folder, where case is ignored.
            showPage(target.fileName());
        }
        return;
    }
    system::desktop().openUrl(target);
}

void TFormHelpWin::Search()
{
    hitList->clear();
    if (!openTable()) {
        PanelCount->clear();
        return;
    }
    // Every letter is compared in lower case, accented capitals too.
    const QString keyword = searchEdit->text().toLower();
    // Can be used unchecked in the loop because openTable refuses a table without WORDS.
    const db::Field *words = table_.findField(QStringLiteral("WORDS"));
    std::set<QString> seen;
    QStringList hits;
    for (int r = 0; r < table_.recordCount(); ++r) {
        const QVariant w = table_.valueAt(r, words->index());
        // A plain substring test, so part of a keyword is enough, and an empty search field lists
        // the topics whose WORDS is not null. Only the typed keyword is lowered here; WORDS is
        // compared as stored.
        if (w.isNull() || !w.toString().contains(keyword))
            continue;
        const QString title = text(r, "TEMAKOR");
        // Several rows may share a title. Three matching rows with two different titles give two
        // hits and a count of 2.
        if (seen.insert(title).second)
            hits << title;
    }
    // Hungarian collation puts accented letters where a Hungarian reader expects them; ordering by
    // character code would place them after z.
    QCollator collator{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    std::sort(hits.begin(), hits.end(), [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    hitList->addItems(hits);
    PanelCount->setText(QString::number(hits.size()) + QStringLiteral(" témakör összesen"));
}

void TFormHelpWin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Skips showings caused by the window system, such as restoring from minimized, so the page
    // being read is not replaced by the requested topic.
    if (!event->spontaneous())
        ShowTopic();
}

void TFormHelpWin::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Closing drops the loaded rows, so the next showing reads the file again. Minimizing is
    // spontaneous and keeps them.
    if (!event->spontaneous())
        table_.close();
    if (Caller && Caller->isVisible()) {
        Caller->raise();
        Caller->activateWindow();
        // Once the caller is active again, its control gets the focus back.
        QTimer::singleShot(0, Caller, [caller = Caller, focus = CallerFocus] {
            if (focus && focus->isVisible())
                focus->setFocus(Qt::ActiveWindowFocusReason);
            else if (caller)
                caller->setFocus(Qt::ActiveWindowFocusReason);
        });
    }
}

bool TFormHelpWin::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        // Returning to the window shows the contents anew; the activation that
        // follows a topic request keeps the topic's selection.
        if (skipActivation_) {
            // One request excuses one activation; the next one refreshes the tree again.
            skipActivation_ = false;
        } else if (isVisible()) {
            if (openTable())
                RebuildTree();
            sidePages->setCurrentWidget(TabSheetContents);
        }
    }
    return QDialog::event(event);
}

} // namespace zenka
