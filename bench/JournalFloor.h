/*
 * Gives a benchmark the time that plain libpq calls take for a journal's database work. The caller
 * passes one of the query arrays to bareJournalRun, whose template parameter takes the array's
 * length, along with an open connection. One transaction spans the selects, the delete, the COPY
 * and the commit. The rows written are synthetic: the selected values are only counted in
 * characters and don't feed the COPY.
 */
#pragma once
// The bare side of a journal build: the build's input rows read with libpq
// (the same columns, every value into a QString), then the user's old rows
// deleted and as many journal rows COPYed in, in one transaction.
#include "bench/BenchSupport.h"
#include "journals/daybooks/TrafficJournal.h"
#include "journals/daybooks/VaccinationJournal.h"
#include "platform/db/CopyData.h"

#include <QDate>
#include <QStringList>
#include <chrono>
#include <libpq-fe.h>

namespace zenka::bench {

// The input rows the traffic build reads (the same columns), every value touched.
#define JOIN_EMPLOYEE(t) " left join dolgozo d on d.dolgozo_kod = r." t "_dkod and d.dolgozo_pkod = r." t "_pkod" \
                         " and d.dolgozo_tkod = r." t "_tkod where r.datum_kelt between $1 and $2"
// `t` serves as both the table name and the column prefix, so it must be a string literal. `extra`
// follows datum_szuletes directly, so it starts with its own comma or is empty.
#define RECORD(t, extra) "select r." t "_kod, r." t "_dkod, r." t "_pkod, r." t "_tkod, r.datum_kelt, r.naploszam," \
                         " d.nev, d.datum_szuletes" extra " from " t " r" JOIN_EMPLOYEE(t)
// The left join in the macro keeps a record whose employee is not found, with null name and birth
// date. The last query joins plainly and drops such a record.
inline const char *const kTrafficInput[] = {
    "select r.dolgozo_alap_dkod, r.dolgozo_alap_pkod, r.dolgozo_alap_tkod, r.datum_kelt, r.vizsgalatfajta, r.oltas,"
    " d.nev, d.datum_szuletes, g_foglalkozasi, g_rehab, g_sziv, g_mozgas, g_anyag, g_ideg, g_legzo, g_emeszto,"
    " g_vulnerabilis, g_egyeb from dolgozo_alap r" JOIN_EMPLOYEE("dolgozo_alap"),
    RECORD("dolgozo_orvalk", ", r.fajta, r.alkalmas"),
    RECORD("dolgozo_gepalk", ", r.alkalmas"),
    RECORD("dolgozo_lofalk", ", r.alkalmas"),
    RECORD("dolgozo_bakter", ""),
    RECORD("dolgozo_foglalkoz", ", r.nemfoglalkozhat"),
    RECORD("dolgozo_hajos", ", r.alkalmas_fedelzet, r.alkalmas_gep, r.alkalmas_seged"),
    RECORD("dolgozo_oltas", ", r.b_kullancs, r.b_hastifusz, r.b_hepatitisb, r.b_hepatitisa, r.b_difteria, r.b_mening,"
                            " r.b_tetanusz, r.b_veszettseg, r.b_influenza, r.b_egyeb"),
    "select d.dolgozo_kod, d.dolgozo_pkod, d.dolgozo_tkod, r.datum_kelt, d.nev, d.datum_szuletes, r.s_sziv, r.s_mozgas,"
    " r.s_legzo, r.s_ideg, r.s_daganat, r.s_egyeb, r.g_foglalkozasi, r.g_rehab, r.g_sziv, r.g_mozgas, r.g_anyag,"
    " r.g_ideg, r.g_legzo, r.g_emeszto, r.g_vulnerabilis, r.g_terhes, r.g_idosek, r.g_fiatal, r.g_egyeb, r.baleset,"
    " r.munkabaleset, r.hevenyr, r.fbetegseg, r.fexpozicio, r.e_ekg, r.e_audiohelyben, r.e_legzeshelyben,"
    " r.e_egyebhyelyben, r.e_labor from dolgozo_ellatas r join dolgozo d on d.dolgozo_kod = r.dolgozo_ellatas_dkod"
    " where r.datum_kelt between $1 and $2",
};
inline const char *const kVaccinationInput[] = {
    "select d.dolgozo_kod, d.dolgozo_pkod, d.dolgozo_tkod, r.datum_kelt, d.nev, d.datum_szuletes, r.b_kullancs,"
    " r.s_kullancs, r.r_kullancs, r.b_hastifusz, r.s_hastifusz, r.r_hastifusz, r.b_hepatitisb, r.s_hepatitisb,"
    " r.r_hepatitis_b, r.b_hepatitisa, r.s_hepatitisa, r.r_hepatitis_a, r.b_difteria, r.s_difteria, r.r_difteria,"
    " r.b_mening, r.s_mening, r.r_mening, r.b_tetanusz, r.s_tetanusz, r.r_tetanusz, r.b_veszettseg, r.s_veszettseg,"
    " r.r_veszettseg, r.b_influenza, r.s_influenza, r.r_influenza, r.b_egyeb, r.s_egyeb, r.r_egyeb"
    " from dolgozo_oltas r join dolgozo d on d.dolgozo_kod = r.dolgozo_oltas_dkod where r.datum_kelt between $1 and $2",
};
#undef RECORD
#undef JOIN_EMPLOYEE

// Reads the inputs, then deletes the user's rows and COPYs `rows` rows of
// the journal's width in one transaction.
template <size_t N>
inline double bareJournalRun(PGconn *conn, const char *const (&inputs)[N], const char *table, int columns, int rows,
                             QDate from, QDate to)
{
    const auto t0 = std::chrono::steady_clock::now();
    PQclear(PQexec(conn, "BEGIN ISOLATION LEVEL SERIALIZABLE"));
    // These arrays own the text that `params` points into, so they must live until the last select
    // has run.
    const QByteArray fromText = from.toString(Qt::ISODate).toLatin1(), toText = to.toString(Qt::ISODate).toLatin1();
    const char *params[] = {fromText.constData(), toText.constData()};
    qsizetype chars = 0;
    for (const char *sql : inputs) {
        PGresult *r = PQexecParams(conn, sql, 2, nullptr, params, nullptr, nullptr, 0);
        chars += bench::readEveryValue(r);
        PQclear(r);
    }
    // A table name can't be a bound parameter, so it is concatenated, and it also prefixes the key
    // column: naplo_forgalmi gives naplo_forgalmi_userkod. The 2 must match the first value of the
    // rows added below, so that a repeated run replaces its own rows.
    PQclear(PQexec(conn, (QByteArray("DELETE FROM ") + table + " WHERE " + table + "_userkod = 2").constData()));
    db::CopyData data;
    for (int i = 0; i < rows; ++i) {
        // The five values follow the order of `names` below. The day wraps after 365 rows, so row
        // 365 falls on `from` again, whatever `to` is.
        data.add(2).add(from.addDays(i % 365)).add(QStringLiteral("1/1")).add(i).add(QStringLiteral("Kovács Anna 1"));
        // Columns 0, 3, 6 and so on get 0 and the others 1, so five columns read 0, 1, 1, 0, 1.
        for (int c = 0; c < columns; ++c)
            data.add(c % 3 ? 1 : 0);
        data.endRow();
    }
    QStringList names{QStringLiteral("_userkod"), QStringLiteral("datum_nap"), QStringLiteral("vallalatikod"),
                      QStringLiteral("sorszam"), QStringLiteral("dolgozo_nev")};
    names[0] = QLatin1String(table) + names[0];
    const QStringList &counts = QLatin1String(table) == QLatin1String("naplo_forgalmi")
                                    ? TrafficJournalTable().countColumns
                                    : VaccinationJournalTable().countColumns;
    // `columns` must not exceed the length of the list: mid() stops at its end, while each row
    // still carries `columns` values, and COPY rejects rows with more values than named columns.
    names << counts.mid(0, columns);
    PQclear(PQexec(conn, QStringLiteral("COPY %1 (%2) FROM STDIN").arg(QLatin1String(table), names.join(',')).toUtf8()));
    const QByteArray bytes = data.bytes();
    PQputCopyData(conn, bytes.constData(), int(bytes.size()));
    PQputCopyEnd(conn, nullptr);
    // The connection takes no new command until PQgetResult has returned null, so this loop must
    // finish before the COMMIT.
    while (PGresult *r = PQgetResult(conn))
        PQclear(r);
    PQclear(PQexec(conn, "COMMIT"));
    const double ms = msSince(t0);
    return chars >= 0 ? ms : 0;
}

} // namespace zenka::bench
