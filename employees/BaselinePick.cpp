/*
 * Links a record of an employee to one of that employee's examinations in dolgozo_alap and copies
 * values from it. Run opens the examinations, lets the user pick one and fills the record; Locate
 * finds the examination again by its key. Where the declaration allows one row per baseline, the
 * journal number is checked twice: in Run against the employee's loaded rows, and at save by a
 * direct query. Both queries take the current employee as dkod and are closed and reopened for
 * each use, so they follow a change of employee.
 */
#include "employees/BaselinePick.h"

#include "core/templates/TemplateWindow.h"
#include "employees/CurrentEmployee.h"
#include "platform/db/DbError.h"
#include "platform/db/Identifier.h"
#include "platform/ui/Dialogs.h"

#include <QDate>

namespace zenka {

namespace {
const QString kDate = QStringLiteral("datum_kelt");
const QString kJournal = QStringLiteral("naploszam");
} // namespace

// The filter lines land between the where condition and the order by, so they must continue the
// condition, for example by starting with "and". An empty filter lists all examinations of the
// employee.
QStringList BaselinePick::BaselineSql(const QStringList &kindFilter)
{
    QStringList sql = {QStringLiteral("select * "), QStringLiteral("from dolgozo_alap"),
                       QStringLiteral("where (dolgozo_alap_dkod=:dkod)")};
    sql << kindFilter;
    sql << QStringLiteral("order by datum_kelt");
    return sql;
}

// Joins the kinds with commas and puts "vagy" before the last: A, B and C give „A”, „B” vagy „C”,
// while a single kind stands alone. No kinds gives the general text.
QString BaselinePick::NoBaselineText(const QStringList &kinds)
{
    if (kinds.isEmpty())
        return QStringLiteral("A dolgozónak nincs alapstátusza (vizsgálata)! Először azt kell rögzíteni.");
    QString named = QStringLiteral("„") + kinds.front() + QStringLiteral("”");
    for (qsizetype i = 1; i < kinds.size(); ++i)
        named += (i + 1 == kinds.size() ? QStringLiteral(" vagy „") : QStringLiteral(", „")) + kinds[i] + QStringLiteral("”");
    return QStringLiteral("A dolgozónak nincs %1 fajtájú alapstátusza (vizsgálata)! Először azt kell rögzíteni.").arg(named);
}

BaselinePick::BaselinePick(TemplateWindow &window, const BaselinePickDecl &decl, const QString &linkPrefix,
                           const QStringList &rowSql, const QString &searchName)
    : decl_(decl), linkPrefix_(linkPrefix)
{
    window.addQuery(ZQueryDolgozo_Alap, QStringLiteral("ZQueryDolgozo_Alap"), BaselineSql(decl.kindFilter));
    ZQueryDolgozo_Alap.readOnly = true;
    // The pick list shows the examination's date, kind and journal number;
    // the other columns stay readable for the pick's copies.
    ZQueryDolgozo_Alap.afterOpen.add([](db::Dataset &d) {
        static const QStringList shown = {kDate, QStringLiteral("vizsgalatfajta"), kJournal};
        for (int i = 0; i < d.fieldCount(); ++i)
            d.fieldAt(i).visible = shown.contains(d.fieldAt(i).fieldName(), Qt::CaseInsensitive);
    }, &window);
    // rowSql must have a :dkod parameter and return a naploszam column, because journalNumberTaken
    // sets the one and reads the other.
    window.addQuery(ZQuerySearch, searchName, rowSql);
    ZQuerySearch.readOnly = true;
    BaselinePicker.setObjectName(QStringLiteral("DBSelectData1"));
    BaselinePicker.DialogCaption = QStringLiteral("Alapsátusz kiválasztása");
    BaselinePicker.ListSource = &ZQueryDolgozo_Alap;
    BaselinePicker.ListField = kDate;
    BaselinePicker.KeyField = kDate;
    BaselinePicker.DataField = kDate;
    BaselinePicker.WriteField = FWriteFieldType::wfClear;
    BaselinePicker.FindOptions = FFindType::CaseInsensitive;
    BaselinePicker.AutoComplete = false;
}

// Compares without regard to case. The walk goes through the remaining rows even after a match;
// the flag only spares the comparisons. ZQuerySearch stays open and is closed by Run.
bool BaselinePick::journalNumberTaken(const QString &naploszam)
{
    ZQuerySearch.close();
    ZQuerySearch.setParam(QStringLiteral("dkod"), CurrentEmployeeKod());
    ZQuerySearch.open();
    bool taken = false;
    ZQuerySearch.forEachRow([&] {
        if (!taken && ZQuerySearch.fieldByName(kJournal).asString().compare(naploszam, Qt::CaseInsensitive) == 0)
            taken = true;
    });
    return taken;
}

void BaselinePick::refuseTakenNumberAtSave(db::Dataset &row, const QString &table, const QString &keyColumn) const
{
    if (!decl_.oneRowPerBaseline)
        return;
    // A dataset that is not a query, or has no connection, cannot be checked here, and an empty
    // number is not counted as a duplicate.
    auto *q = qobject_cast<db::Query *>(&row);
    const db::Field &journal = row.fieldByName(kJournal);
    const QString naploszam = journal.asString();
    if (!q || !q->connection() || naploszam.isEmpty())
        return;
    // An edit that leaves the number alone is not checked, so a row can be saved again for changes
    // in its other columns.
    if (row.state() != db::DatasetState::Insert && journal.oldValue().toString() == naploszam)
        return;
    // Looks for another row of the same employee with this number, ignoring case. IS DISTINCT FROM
    // leaves out the row itself, and also works for a new row whose key is still null, where <>
    // would match nothing. Table and column names cannot be parameters, so they are quoted into
    // the text.
    const db::ResultPtr r = q->connection()->exec(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = $1 AND lower(naploszam) = lower($2) AND %3 IS DISTINCT FROM $3 LIMIT 1")
            .arg(db::quoteIdentifier(table), db::quoteIdentifier(linkPrefix_ + QStringLiteral("_dkod")),
                 db::quoteIdentifier(keyColumn)),
        {row.fieldByName(linkPrefix_ + QStringLiteral("_dkod")).value(), naploszam,
         row.fieldByName(keyColumn).value()});
    if (PQntuples(r.get()) == 0)
        return;
    ui::showMessage(QStringLiteral("Ilyen naplószámmal már létezik vizsgálat!"));
    db::abortOperation();
}

// On success the query stays open on the examination found, ready to be read by the caller. A null
// key fails without a search.
bool BaselinePick::Locate(const QVariant &baselineKey)
{
    db::Query &alap = ZQueryDolgozo_Alap;
    alap.close();
    alap.setParam(QStringLiteral("dkod"), CurrentEmployeeKod());
    alap.open();
    if (!baselineKey.isNull() && alap.locate(QStringLiteral("dolgozo_alap_kod"), baselineKey))
        return true;
    ui::showMessage(QStringLiteral("Az adott naplószámhoz nem található az alapstátusz!"));
    return false;
}

// Ends in one of three ways: true with the row filled, false with the row left unlinked where
// keepsUnpicked allows it, or abortOperation. The queries are closed before each abort, since
// nothing after it runs.
bool BaselinePick::Run(db::Dataset &row)
{
    db::Query &alap = ZQueryDolgozo_Alap;
    alap.close();
    alap.setParam(QStringLiteral("dkod"), CurrentEmployeeKod());
    alap.open();
    // Nothing to pick: the list does not open; a member that needs the link says which examination it needs.
    if (alap.isEmpty() && !decl_.keepsUnpicked) {
        alap.close();
        ui::showMessage(NoBaselineText(decl_.neededKinds));
        db::abortOperation();
    }
    // The pick list shows the examination's date, journal number and kind only.
    for (int i = 0; i < alap.fieldCount(); ++i)
        alap.fieldAt(i).visible = false;
    for (const auto &[column, caption] : {std::pair{kDate, QStringLiteral("Vizsgálat dátuma")},
                                          std::pair{kJournal, QStringLiteral("Naplószám")},
                                          std::pair{QStringLiteral("vizsgalatfajta"), QStringLiteral("Vizsgálat fajtája")}})
        if (db::Field *f = alap.findField(column)) {
            f->visible = true;
            f->setDisplayLabel(caption);
        }
    // The picker gets the row as its target only when the date is to be copied; with a null source
    // it has no record to write to.
    BaselinePicker.DataSource = decl_.copiesDate ? &row : nullptr;
    // A member that keeps unlinked rows does not show an empty list.
    const bool chosen = !alap.isEmpty() && BaselinePicker.ExecuteSelectData();
    if (chosen) {
        const QString naploszam = alap.fieldByName(kJournal).asString();
        // Checked before the link and the copies are written, so a refused pick leaves those
        // fields as they were.
        if (decl_.oneRowPerBaseline && journalNumberTaken(naploszam)) {
            alap.close();
            ZQuerySearch.close();
            ui::showMessage(QStringLiteral("Ilyen naplószámmal már létezik vizsgálat!"));
            db::abortOperation();
        }
        row.fieldByName(linkPrefix_ + QStringLiteral("_akod")).setAsInteger(alap.fieldByName(QStringLiteral("dolgozo_alap_kod")).asInteger());
        for (const auto &[target, source] : decl_.copies)
            row.fieldByName(target).setValue(alap.fieldByName(source).value());
        // Called while the examination query still stands on the chosen row. The journal number is
        // written afterwards, so a value the callback gives that field is replaced.
        if (picked)
            picked(row, alap);
        row.fieldByName(kJournal).setValue(alap.fieldByName(kJournal).value());
    }
    // Comes after the pick, so today's date replaces a date copied from the examination, and it is
    // also set on a row kept without a link.
    if (decl_.datesToday)
        row.fieldByName(kDate).setAsDate(QDate::currentDate());
    alap.close();
    ZQuerySearch.close();
    if (!chosen && !decl_.keepsUnpicked)
        db::abortOperation();
    return chosen;
}

} // namespace zenka
