#pragma once
// The floor of a window's opening: a plain QDialog with the same widget
// tree (the nearest Qt class of each widget, its geometry, visibility and
// texts, grids as QTableWidgets with the same cells) built, shown and
// painted; and the dialogs seam that shows each modal window, lets Qt paint
// it, takes the time and closes it again (a preview keeps its document
// unshown).
#include "platform/report/TfrmNetScapePreview.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <chrono>
#include <functional>
#include <map>
#include <vector>

namespace zenka::bench {

// Each modal window is shown and painted, the time taken, and closed.
class TimedDialogs : public ui::ScriptedDialogs {
public:
    int exec(QDialog &dialog) override
    {
        ++modalCount;
        // A preview is not shown: its prepared document is kept.
        if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&dialog)) {
            shownAt = std::chrono::steady_clock::now();
            document = preview->document();
            return QDialog::Rejected;
        }
        dialog.show();
        QApplication::processEvents();
        shownAt = std::chrono::steady_clock::now();
        if (inspect)
            inspect(dialog);   // after the time is taken
        dialog.hide();
        QApplication::processEvents();
        return QDialog::Rejected;
    }
    std::chrono::steady_clock::time_point shownAt;
    std::function<void(QDialog &)> inspect;
    report::Document document;   // the last preview's
};

// ------------------------------------------------------------ the floor

// What the floor builds for one widget of the window: its nearest Qt class,
// its place in the tree, its geometry and texts.
struct FloorWidget {
    enum Kind { Plain, Label, LineEdit, PlainText, RichText, Combo, Date, Spin, Check, Radio, Tool, Push, Group,
                Frame, Tabs, TabPage, Stack, Scroll, Grid, Splitter };
    Kind kind = Plain;
    int parent = -1;   // index in the list; -1: the window
    QRect geometry;
    bool visible = true;
    QString text;
    int items = 0;
    std::vector<QStringList> cells;   // grids: rows of column texts
    QStringList headers;
};

inline bool internalWidget(const QWidget *w) { return w->objectName().startsWith(QLatin1String("qt_")); }

inline FloorWidget::Kind kindOf(const QWidget *w)
{
    using K = FloorWidget;
    if (qobject_cast<const QTabWidget *>(w)) return K::Tabs;
    if (qobject_cast<const QAbstractItemView *>(w)) return K::Grid;
    if (qobject_cast<const QPlainTextEdit *>(w)) return K::PlainText;
    if (qobject_cast<const QTextEdit *>(w)) return K::RichText;
    if (qobject_cast<const QScrollArea *>(w)) return K::Scroll;
    if (qobject_cast<const QLineEdit *>(w)) return K::LineEdit;
    if (qobject_cast<const QComboBox *>(w)) return K::Combo;
    if (qobject_cast<const QDateTimeEdit *>(w)) return K::Date;
    if (qobject_cast<const QAbstractSpinBox *>(w)) return K::Spin;
    if (qobject_cast<const QCheckBox *>(w)) return K::Check;
    if (qobject_cast<const QRadioButton *>(w)) return K::Radio;
    if (qobject_cast<const QToolButton *>(w)) return K::Tool;
    if (qobject_cast<const QPushButton *>(w)) return K::Push;
    if (qobject_cast<const QGroupBox *>(w)) return K::Group;
    if (qobject_cast<const QLabel *>(w)) return K::Label;
    if (qobject_cast<const QSplitter *>(w)) return K::Splitter;
    if (qobject_cast<const QStackedWidget *>(w)) return K::Stack;
    if (qobject_cast<const QFrame *>(w)) return K::Frame;
    return K::Plain;
}

// Whether Qt makes the widget's children itself (they are not copied).
inline bool composite(FloorWidget::Kind k)
{
    using K = FloorWidget;
    return k == K::Grid || k == K::PlainText || k == K::RichText || k == K::LineEdit || k == K::Combo || k == K::Date
           || k == K::Spin;
}

// The window's widget tree as the floor rebuilds it.
inline std::vector<FloorWidget> describe(QWidget &window)
{
    std::vector<FloorWidget> out;
    std::map<const QWidget *, int> index;
    std::function<void(QWidget *, int)> walk = [&](QWidget *w, int parent) {
        for (QObject *o : w->children()) {
            auto *c = qobject_cast<QWidget *>(o);
            if (!c || c->isWindow())
                continue;
            // The pages of a tab widget and the contents of a scroll area sit
            // in Qt's own widgets; the floor puts them in the same place.
            if (internalWidget(c)) {
                if (qobject_cast<QStackedWidget *>(c) || c->objectName() == QLatin1String("qt_scrollarea_viewport"))
                    walk(c, parent);
                continue;
            }
            FloorWidget f;
            f.kind = kindOf(c);
            f.parent = parent;
            f.geometry = c->geometry();
            f.visible = c->isVisibleTo(&window);
            if (parent >= 0 && out[size_t(parent)].kind == FloorWidget::Tabs)
                f.kind = FloorWidget::TabPage;
            if (auto *l = qobject_cast<QLabel *>(c)) f.text = l->text();
            if (auto *e = qobject_cast<QLineEdit *>(c)) f.text = e->text();
            if (auto *b = qobject_cast<QAbstractButton *>(c)) f.text = b->text();
            if (auto *g = qobject_cast<QGroupBox *>(c)) f.text = g->title();
            if (auto *p = qobject_cast<QPlainTextEdit *>(c)) f.text = p->toPlainText();
            if (auto *t = qobject_cast<QTextEdit *>(c)) f.text = t->toPlainText();
            if (auto *cb = qobject_cast<QComboBox *>(c)) {
                f.items = cb->count();
                f.text = cb->currentText();
            }
            if (f.kind == FloorWidget::TabPage) {
                auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget() : w);
                for (QWidget *t = c->parentWidget(); t && !tabs; t = t->parentWidget())
                    tabs = qobject_cast<QTabWidget *>(t);
                if (tabs)
                    f.text = tabs->tabText(tabs->indexOf(c));
            }
            if (auto *v = qobject_cast<QAbstractItemView *>(c); v && v->model()) {
                const QAbstractItemModel &m = *v->model();
                for (int col = 0; col < m.columnCount(); ++col)
                    f.headers << m.headerData(col, Qt::Horizontal).toString();
                for (int r = 0; r < m.rowCount(); ++r) {
                    QStringList row;
                    for (int col = 0; col < m.columnCount(); ++col)
                        row << m.index(r, col).data().toString();
                    f.cells.push_back(row);
                }
            }
            const int at = int(out.size());
            out.push_back(std::move(f));
            index[c] = at;
            if (!composite(out[size_t(at)].kind))
                walk(c, at);
        }
    };
    walk(&window, -1);
    return out;
}

// Builds the described window, shows and paints it; gives the widget count.
inline int buildFloorWindow(const std::vector<FloorWidget> &tree, QSize size)
{
    using K = FloorWidget;
    QDialog window;
    window.resize(size);
    std::vector<QWidget *> made(tree.size(), nullptr);
    for (size_t i = 0; i < tree.size(); ++i) {
        const FloorWidget &f = tree[i];
        QWidget *parent = f.parent < 0 ? &window : made[size_t(f.parent)];
        QWidget *w = nullptr;
        switch (f.kind) {
        case K::Label: w = new QLabel(f.text, parent); break;
        case K::LineEdit: w = new QLineEdit(f.text, parent); break;
        case K::PlainText: w = new QPlainTextEdit(f.text, parent); break;
        case K::RichText: {
            auto *t = new QTextEdit(parent);
            t->setPlainText(f.text);
            w = t;
            break;
        }
        case K::Combo: {
            auto *c = new QComboBox(parent);
            for (int k = 0; k < f.items; ++k)
                c->addItem(k == 0 ? f.text : QString::number(k));
            w = c;
            break;
        }
        case K::Date: w = new QDateEdit(QDate::currentDate(), parent); break;
        case K::Spin: w = new QSpinBox(parent); break;
        case K::Check: w = new QCheckBox(f.text, parent); break;
        case K::Radio: w = new QRadioButton(f.text, parent); break;
        case K::Tool: {
            auto *b = new QToolButton(parent);
            b->setText(f.text);
            w = b;
            break;
        }
        case K::Push: w = new QPushButton(f.text, parent); break;
        case K::Group: w = new QGroupBox(f.text, parent); break;
        case K::Frame: w = new QFrame(parent); break;
        case K::Tabs: w = new QTabWidget(parent); break;
        case K::TabPage: {
            w = new QWidget;
            if (auto *tabs = qobject_cast<QTabWidget *>(parent))
                tabs->addTab(w, f.text);
            else
                w->setParent(parent);
            break;
        }
        case K::Stack: w = new QStackedWidget(parent); break;
        case K::Scroll: w = new QScrollArea(parent); break;
        case K::Splitter: w = new QSplitter(parent); break;
        case K::Grid: {
            const int columns = int(f.headers.size());
            auto *g = new QTableWidget(int(f.cells.size()), columns, parent);
            g->setHorizontalHeaderLabels(f.headers);
            for (int r = 0; r < int(f.cells.size()); ++r)
                for (int col = 0; col < columns; ++col)
                    g->setItem(r, col, new QTableWidgetItem(f.cells[size_t(r)][col]));
            w = g;
            break;
        }
        case K::Plain: w = new QWidget(parent); break;
        }
        if (f.kind != K::TabPage)
            w->setGeometry(f.geometry);
        if (!f.visible)
            w->hide();
        made[i] = w;
    }
    window.show();
    QApplication::processEvents();
    const int count = int(window.findChildren<QWidget *>().size());
    window.hide();
    return count;
}

} // namespace zenka::bench
