#pragma once
// Long texts for the printouts: a 25-line memo in every memo (text) column of
// a table's rows, each line naming its table and column, and every tick
// (boolean column) ticked; and the checks that printed pages hold them whole.
#include "platform/report/Document.h"
#include "tests/support/TestDatabase.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

namespace zenka::test {

constexpr int kLongTextLines = 25;

// Line `n` (from 1) of the long text of `memo` ("table.column").
inline QString longTextLine(const QString &memo, int n)
{
    return QStringLiteral("%1 %2.").arg(memo).arg(n, 2, 10, QLatin1Char('0'));
}

inline QString longText(const QString &memo)
{
    QStringList lines;
    for (int n = 1; n <= kLongTextLines; ++n)
        lines << longTextLine(memo, n);
    return lines.join(QLatin1Char('\n'));
}

// Fills the rows of `table` that match `where`; returns its memos ("table.column").
inline QStringList fillLongTexts(const TestDatabase &db, const QString &table, const QString &where = QStringLiteral("true"))
{
    const QString columns = db.scalar(
        QStringLiteral("SELECT string_agg(column_name || ':' || data_type, ',' ORDER BY ordinal_position)"
                       " FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = '%1'"
                       " AND data_type IN ('text', 'boolean')")
            .arg(table));
    QStringList sets, memos;
    for (const QString &c : columns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = c.section(QLatin1Char(':'), 0, 0);
        if (c.endsWith(QLatin1String(":boolean"))) {
            sets << name + QStringLiteral(" = true");
        } else {
            memos << table + QLatin1Char('.') + name;
            sets << QStringLiteral("%1 = '%2'").arg(name, longText(memos.last()));
        }
    }
    if (!sets.isEmpty())
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where));
    return memos;
}

// A text of whole words naming `what` and their number ("dolgozo.nev-1
// dolgozo.nev-2 ..."), as long as `width` characters allow.
inline QString wideText(const QString &what, int width)
{
    QString t;
    for (int n = 1;; ++n) {
        const QString word = QStringLiteral("%1%2-%3").arg(t.isEmpty() ? QString() : QStringLiteral(" "), what).arg(n);
        if (t.size() + word.size() > width)
            return t;
        t += word;
    }
}

// A text in the widest letters, accents included, as long as `text`: the
// vowels turn into accented capitals, the rest into capitals, a dot into
// "M" and an underscore into "W" ("dolgozo.nev-1" gives "DŐLGŐZŐMNÉV-1").
inline QString wideLetters(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 'a': out += QChar(0x00C1); break;   // Á
        case 'e': out += QChar(0x00C9); break;   // É
        case 'i': out += QChar(0x00CD); break;   // Í
        case 'o': out += QChar(0x0150); break;   // Ő
        case 'u': out += QChar(0x0170); break;   // Ű
        case '.': out += QLatin1Char('M'); break;
        case '_': out += QLatin1Char('W'); break;
        default: out += c.toUpper();
        }
    }
    return out;
}

// Fills every character column of `table` at least `minWidth` wide in the rows
// that match `where` with its wideText (in wideLetters when `wide`); returns
// the texts by "table.column".
inline QMap<QString, QString> fillWideTexts(const TestDatabase &db, const QString &table,
                                            const QString &where = QStringLiteral("true"), int minWidth = 40,
                                            bool wide = false)
{
    const QString columns = db.scalar(
        QStringLiteral("SELECT string_agg(column_name || ':' || character_maximum_length, ',') FROM information_schema.columns"
                       " WHERE table_schema = current_schema() AND table_name = '%1' AND data_type = 'character varying'"
                       " AND character_maximum_length >= %2")
            .arg(table)
            .arg(minWidth));
    QMap<QString, QString> texts;
    QStringList sets;
    for (const QString &c : columns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = c.section(QLatin1Char(':'), 0, 0);
        QString text = wideText(table + QLatin1Char('.') + name, c.section(QLatin1Char(':'), 1).toInt());
        if (wide)
            text = wideLetters(text);
        texts.insert(table + QLatin1Char('.') + name, text);
        sets << QStringLiteral("%1 = '%2'").arg(name, text);
    }
    if (!sets.isEmpty())
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where));
    return texts;
}

// Every printed line, page after page, joined by blanks: a line the printout
// wrapped reads as one again.
inline QString printedText(const report::Document &doc) { return doc.allLines().join(QLatin1Char(' ')).simplified(); }

// How many lines of the memo's long text the pages hold.
inline int printedLines(const QString &text, const QString &memo)
{
    int n = 0;
    for (int i = 1; i <= kLongTextLines; ++i)
        n += text.contains(longTextLine(memo, i)) ? 1 : 0;
    return n;
}

// The pages hold every line of each of `whole`, the memos the printout
// prints, and of every other of `memos` either every line or none (a
// printout need not print every column, but never a part of one).
inline void expectLongTextsWhole(const report::Document &doc, const QStringList &whole, const QStringList &memos = {})
{
    const QString text = printedText(doc);
    for (const QString &m : whole)
        EXPECT_EQ(printedLines(text, m), kLongTextLines) << m.toStdString();
    for (const QString &m : memos) {
        const int n = printedLines(text, m);
        EXPECT_TRUE(n == 0 || n == kLongTextLines) << m.toStdString() << ": " << n << " lines";
    }
}

// Whether the printed `lines` hold `typed` whole, blanks and line breaks
// aside: in one place, or begun in one place (a field on a form) and its rest
// printed later from the start of a line (under its caption on the form's
// continuation page).
inline bool printedWhole(const QStringList &lines, const QString &typed)
{
    const auto bare = [](const QString &s) {
        QString out;
        for (const QChar c : s)
            if (!c.isSpace())
                out += c;
        return out;
    };
    QString all;
    QList<qsizetype> starts;
    for (const QString &line : lines) {
        starts << all.size();
        all += bare(line);
    }
    const QString t = bare(typed);
    if (t.isEmpty() || all.contains(t))
        return true;
    for (qsizetype k = t.size() - 1; k > 0; --k) {
        const qsizetype at = all.indexOf(t.left(k));
        if (at < 0)
            continue;
        for (qsizetype rest = all.indexOf(t.mid(k), at + k); rest >= 0; rest = all.indexOf(t.mid(k), rest + 1))
            if (starts.contains(rest))
                return true;
    }
    return false;
}

// The pages hold each of `columns` ("table.column") of `texts` whole.
inline void expectWideTextsWhole(const report::Document &doc, const QMap<QString, QString> &texts,
                                 const QStringList &columns)
{
    ASSERT_FALSE(columns.isEmpty());
    const QStringList lines = doc.allLines();
    for (const QString &c : columns) {
        ASSERT_TRUE(texts.contains(c)) << c.toStdString();
        EXPECT_TRUE(printedWhole(lines, texts.value(c))) << c.toStdString() << " in " << printedText(doc).toStdString();
    }
}

} // namespace zenka::test
