#pragma once
// The baseline pick of a per-employee window: a new row (or a member's own
// command) asks, in the pick list "Alapsátusz kiválasztása", for the
// employee's baseline examination (dolgozo_alap) that the row belongs to,
// offered by the member's kind filter, oldest first. A journal number that
// already has a row in the window is refused ("Ilyen naplószámmal már
// létezik vizsgálat!") and the operation is cancelled silently; a pick
// links the row (`_akod`) and copies the journal number and the member's
// columns. Without a pick the operation is cancelled silently, unless the
// member keeps such a row (the care record, which makes its row at once
// when the employee has no such examination). When the employee has no
// examination to offer, the list does not open: a message names the kind
// of examination needed, and the operation is cancelled.
#include "core/controls/TDBSelectData.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace zenka {

class TemplateWindow;

struct BaselinePickDecl {
    bool enabled = false;
    QStringList kindFilter;    // conditions after the employee's ("and (vizsgalatfajta='Sürgős ellátás')")
    std::vector<std::pair<QString, QString>> copies;   // {row column, baseline column} besides naploszam
    bool keepsUnpicked = false;   // a row without a baseline stays
    bool datesToday = false;      // the row is dated today after the pick (not the baseline's date)
    bool atInsert = true;         // the pick runs when a row is inserted
    bool copiesDate = true;       // the pick writes the baseline's datum_kelt into the row
    bool oneRowPerBaseline = true;   // a journal number that a row of the window has already is refused
    QStringList neededKinds;   // the kinds of examination the filter offers, named when the employee has none
};

class BaselinePick {
public:
    // The queries are the window's own (`searchName` "ZQuerySearch_Ellatas",
    // on the member's statement `rowSql`), closed with the window.
    BaselinePick(TemplateWindow &window, const BaselinePickDecl &decl, const QString &linkPrefix,
                 const QStringList &rowSql, const QString &searchName);

    // The baseline statement: the employee's examinations (:dkod) of the kind
    // filter, oldest first.
    static QStringList BaselineSql(const QStringList &kindFilter);
    // "A dolgozónak nincs „Gépjárművezetői” fajtájú alapstátusza! ..." (any
    // kind when `kinds` is empty).
    static QString NoBaselineText(const QStringList &kinds);

    // Runs the pick for `row` (inserted or being edited): false when no row
    // was picked and the member keeps such a row; true when the row got its
    // baseline. Raises the silent abort for a refused or missing pick.
    bool Run(db::Dataset &row);
    // The save's check of a new row, or of one whose journal number changed,
    // inside the save's transaction: when another row of `table` for the
    // same employee holds the journal number now (another workstation
    // saved one meanwhile), says "Ilyen naplószámmal már létezik
    // vizsgálat!" and raises the silent abort; the row stays in editing.
    void refuseTakenNumberAtSave(db::Dataset &row, const QString &table, const QString &keyColumn) const;
    // Reopens the employee's examinations of the kind filter and stands on
    // the one with this key (a printout's baseline); when there is none, says
    // "Az adott naplószámhoz nem található az alapstátusz!" and gives false.
    bool Locate(const QVariant &baselineKey);

    // The member's step on a pick, after the link and before the journal
    // number is copied: `baseline` stands on the chosen examination (the
    // kind mapping of the certificates).
    std::function<void(db::Dataset &row, db::Dataset &baseline)> picked;

    db::Query ZQueryDolgozo_Alap;
    db::Query ZQuerySearch;
    TDBSelectData BaselinePicker;

private:
    bool journalNumberTaken(const QString &naploszam);

    BaselinePickDecl decl_;
    QString linkPrefix_;
};

} // namespace zenka
