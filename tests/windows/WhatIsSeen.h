#pragma once
// What a person sees of a shown window, for the tests that walk every
// window: the texts, captions and masks its widgets cut, and each page of its
// page controls brought to the front in turn.
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>
#include <functional>

namespace zenka::test {

// What of the window `w` shows cut at its size: labels and button captions
// narrower than their text, masked edits narrower than their mask, and
// panels that scroll sideways. Only what is shown now is looked at.
inline QStringList cutAtDefaultSize(QWidget &w)
{
    QStringList cut;
    // (A calendar draws its own month and year buttons.)
    auto shown = [&w](QWidget *c) {
        for (QWidget *p = c; p && p != &w; p = p->parentWidget())
            if (qobject_cast<QCalendarWidget *>(p))
                return false;
        return c->isVisibleTo(&w) && c->isVisible();
    };
    auto name = [](QWidget *c) {
        return QString::fromLatin1(c->metaObject()->className()) + QLatin1Char(' ') + c->objectName();
    };
    for (QLabel *l : w.findChildren<QLabel *>()) {
        if (!shown(l) || l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text()) || !l->pixmap().isNull())
            continue;
        // (Blanks at the end of a line show nothing.)
        int needed = 0;
        for (QString line : l->text().split(QLatin1Char('\n'))) {
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            needed = std::max(needed, l->fontMetrics().horizontalAdvance(line));
        }
        if (l->contentsRect().width() < needed)
            cut << QStringLiteral("%1 „%2”: %3 < %4").arg(name(l), l->text()).arg(l->contentsRect().width()).arg(needed);
    }
    for (QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
        if (!shown(b) || b->text().isEmpty())
            continue;
        const int needed = b->sizeHint().width();
        if (b->width() < needed)
            cut << QStringLiteral("%1 „%2”: %3 < %4").arg(name(b), b->text()).arg(b->width()).arg(needed);
    }
    for (QLineEdit *e : w.findChildren<QLineEdit *>()) {
        if (!shown(e))
            continue;
        // A short code (a postcode, a FEOR number) shows all its digits.
        if (e->inputMask().isEmpty() && e->maxLength() <= 6) {
            const int needed = e->fontMetrics().horizontalAdvance(QString(e->maxLength(), QLatin1Char('0'))) + 8;
            if (e->width() < needed)
                cut << QStringLiteral("%1 (%2 jel): %3 < %4").arg(name(e)).arg(e->maxLength()).arg(e->width()).arg(needed);
        }
        if (e->inputMask().isEmpty())
            continue;
        // The mask filled with digits, with the edit's frame and margins.
        const QString mask = e->inputMask().section(QLatin1Char(';'), 0, 0);
        QString filled;
        for (qsizetype k = 0; k < mask.size(); ++k) {
            const QChar c = mask[k];
            if (c == QLatin1Char('\\') && k + 1 < mask.size())
                filled += mask[++k];
            else if (QStringLiteral("90AaNnXxHhBbDd#").contains(c))
                filled += QLatin1Char('0');
            else if (!QStringLiteral("<>!").contains(c))
                filled += c;
        }
        const int needed = e->fontMetrics().horizontalAdvance(filled) + 8;
        if (e->width() < needed)
            cut << QStringLiteral("%1 „%2”: %3 < %4").arg(name(e), e->inputMask()).arg(e->width()).arg(needed);
    }
    for (QAbstractScrollArea *a : w.findChildren<QAbstractScrollArea *>()) {
        if (!shown(a) || qobject_cast<QAbstractItemView *>(a) || qobject_cast<QTextEdit *>(a)
            || qobject_cast<QPlainTextEdit *>(a))
            continue;
        if (a->horizontalScrollBar()->isVisible())
            cut << name(a) + QStringLiteral(": sideways scrolling");
    }
    return cut;
}

// Every page of every page control of the window in turn.
inline void forEachPage(QWidget &w, const std::function<void(const QString &)> &check)
{
    check(QStringLiteral("first page"));
    for (QTabWidget *tabs : w.findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isVisible())
                break;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            check(tabs->objectName() + QLatin1Char('/') + tabs->tabText(i));
        }
}

} // namespace zenka::test
