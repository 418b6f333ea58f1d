/*
 * Keeps a survey's psychological and equipment lists in step with their group rows. Adding rejects
 * a heading or a code already listed, posts the item, and then posts the group's heading if the
 * item needs one that is missing. Deleting rejects a heading, removes the current row, and then
 * removes the heading if it is the one row left with the group's prefix. The group comes from the
 * code: its first two characters in the psychological list, its first character and a dot in the
 * equipment list.
 */
#include "employers/survey/SurveyItems.h"

#include "platform/db/Query.h"

#include <functional>

namespace zenka {

namespace {

QString text(const db::Dataset &d, const char *field) { return d.fieldByName(QString::fromLatin1(field)).asString(); }

// Whether a row of `d` satisfies `match` (the dataset keeps its row).
bool anyRow(db::Dataset &d, const std::function<bool()> &match)
{
    bool found = false;
    // The walk has no early exit, but once a row has matched, `match` is not called again.
    d.forEachRow([&] { found = found || match(); });
    return found;
}

int countRows(db::Dataset &d, const std::function<bool()> &match)
{
    int n = 0;
    d.forEachRow([&] { n += match() ? 1 : 0; });
    return n;
}

// Removes the first row of `d` that satisfies `match`.
void removeRow(db::Dataset &d, const std::function<bool()> &match)
{
    for (d.first(); !d.eof(); d.next())
        if (match()) {
            d.remove();
            return;
        }
}

// A row counts as a heading by its flag or by a two-character code such as "3.", so a heading
// whose flag is null is still recognised.
bool isEveGroup(const db::Dataset &d)
{
    const db::Field &f = d.fieldByName(QStringLiteral("szulo"));
    return (!f.isNull() && f.asBoolean()) || text(d, "szuloszov").size() == 2;
}

// Leaves the new row unposted: the caller still has to set `szulo` and post it.
void appendItem(db::Query &items, const QString &link, int surveyKey, const QString &code, const QString &name)
{
    items.append();
    items.fieldByName(link).setAsInteger(surveyKey);
    items.fieldByName(QStringLiteral("szuloszov")).setAsString(code);
    items.fieldByName(QStringLiteral("nev")).setAsString(name);
}

} // namespace

QString EveGroupName(QChar digit)
{
    static const char *const names[] = {"Fejvédelem",  "Szem- és arcvédelem", "Légzésvédelem",
                                        "Hallásvédelem", "Védőruházat",        "Kézvédelem",
                                        "Lábvédelem",  "Leesés elleni eszközök"};
    // '3' gives 2 and so the third name; a character below '1' gives a negative number, which the
    // range test catches.
    const int n = digit.unicode() - '1';
    return n >= 0 && n < 8 ? QString::fromUtf8(names[n]) : QString();
}

bool AddPszichoItem(db::Query &items, db::Dataset &alap, int surveyKey)
{
    if (!items.active() || !alap.active() || alap.isEmpty())
        return false;
    const QString code = text(alap, "szuloszov");
    const QString name = text(alap, "nev");
    const QString szulo = text(alap, "szulo");
    if (szulo == QLatin1String("1"))
        return false;
    if (anyRow(items, [&] { return text(items, "szuloszov") == code; }))
        return false;
    const QString link = QStringLiteral("kockazat_felmeropszicho_tkod");
    appendItem(items, link, surveyKey, code, name);
    items.fieldByName(QStringLiteral("szulo")).setAsString(szulo);
    items.post();
    // An item marked "2" stands without a heading, so the group search is skipped.
    if (szulo == QLatin1String("2"))
        return true;
    const QString group = code.left(2);
    if (anyRow(items, [&] { return text(items, "szulo") == QLatin1String("1") && text(items, "szuloszov") == group; }))
        return true;
    QString groupName;
    bool found = false;
    alap.forEachRow([&] {
        if (!found && text(alap, "szulo") == QLatin1String("1") && text(alap, "szuloszov") == group) {
            groupName = text(alap, "nev");
            found = true;
        }
    });
    // If the register has no such heading, the item stays in the list without one and the result
    // is still true.
    if (found) {
        appendItem(items, link, surveyKey, group, groupName);
        items.fieldByName(QStringLiteral("szulo")).setAsString(QStringLiteral("1"));
        items.post();
    }
    return true;
}

bool DeletePszichoItem(db::Query &items)
{
    if (!items.active() || items.isEmpty() || text(items, "szulo") == QLatin1String("1"))
        return false;
    const QString group = text(items, "szuloszov").left(2);
    items.remove();
    auto inGroup = [&] { return text(items, "szuloszov").startsWith(group); };
    // The heading's own code starts with the group too, so it is counted. If the one row left is
    // an item and not the heading, the stricter test here finds nothing to remove.
    if (countRows(items, inGroup) == 1)
        removeRow(items, [&] { return text(items, "szulo") == QLatin1String("1") && text(items, "szuloszov") == group; });
    return true;
}

bool AddEveItem(db::Query &items, db::Dataset &alap, int surveyKey)
{
    if (!items.active() || !alap.active() || alap.isEmpty())
        return false;
    const db::Field &head = alap.fieldByName(QStringLiteral("szulo"));
    if (!head.isNull() && head.asBoolean())
        return false;
    const QString code = text(alap, "szuloszov");
    if (anyRow(items, [&] { return text(items, "szuloszov") == code; }))
        return false;
    const QString link = QStringLiteral("kockazat_felmeroeve_tkod");
    appendItem(items, link, surveyKey, code, text(alap, "nev"));
    items.fieldByName(QStringLiteral("szabvany")).setAsString(text(alap, "szabvany"));
    items.fieldByName(QStringLiteral("szulo")).setAsBoolean(false);
    items.post();
    const QChar digit = code.isEmpty() ? QChar() : code[0];
    // Code "3.1" gives group "3.", whose name comes from EveGroupName and not from the register.
    const QString group = QString(digit) + QLatin1Char('.');
    if (!anyRow(items, [&] { return isEveGroup(items) && text(items, "szuloszov") == group; })) {
        appendItem(items, link, surveyKey, group, EveGroupName(digit));
        items.fieldByName(QStringLiteral("szulo")).setAsBoolean(true);
        items.post();
    }
    return true;
}

bool DeleteEveItem(db::Query &items)
{
    if (!items.active() || items.isEmpty() || isEveGroup(items))
        return false;
    // Read before the removal, after which these values can no longer be taken from the current
    // row.
    const QString code = text(items, "szuloszov");
    const QString group = code.left(1) + QLatin1Char('.');
    items.remove();
    if (countRows(items, [&] { return text(items, "szuloszov").startsWith(group); }) == 1)
        removeRow(items, [&] { return isEveGroup(items) && text(items, "szuloszov") == group; });
    return true;
}

} // namespace zenka
