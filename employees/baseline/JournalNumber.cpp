/*
 * Forms journal numbers and hands them out from the counter in the owner row. NextRunningNumber
 * and FormatJournalNumber only compute, so they also serve for a provisional number;
 * TakeJournalNumber reads, advances and writes the counter.
 */
#include "employees/baseline/JournalNumber.h"

#include "core/TextRoutines.h"
#include "platform/db/Connection.h"

namespace zenka {

int NextRunningNumber(const JournalCounter &counter, const QDate &today)
{
    // A counter at 11 from today gives 12; the same counter from yesterday gives 1.
    if (counter.number.isNull() || DateToText(counter.day) != DateToText(today))
        return 1;
    return counter.number.toInt() + 1;
}

QString FormatJournalNumber(const QDate &day, int runningNumber)
{
    return day.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('/') + QString::number(runningNumber);
}

QString TakeJournalNumber(db::Connection &connection, const QDate &today)
{
    // The row lock lasts until the transaction ends, so a second save waits here. Outside a
    // transaction it would be released at once and two saves could read the same number.
    db::ResultPtr r = connection.exec(QStringLiteral("SELECT naploszam, naplodatum FROM tulajdonos LIMIT 1 FOR UPDATE"));
    if (PQntuples(r.get()) < 1)
        throw db::DbError(QStringLiteral("A tulajdonos adatai hiányoznak, a naplószám nem adható ki!"));
    JournalCounter counter;
    if (!PQgetisnull(r.get(), 0, 0))
        counter.number = QString::fromLatin1(PQgetvalue(r.get(), 0, 0)).toInt();
    if (!PQgetisnull(r.get(), 0, 1))
        counter.day = QDate::fromString(QString::fromLatin1(PQgetvalue(r.get(), 0, 1)), Qt::ISODate);
    const int number = NextRunningNumber(counter, today);
    connection.exec(QStringLiteral("UPDATE tulajdonos SET naploszam = $1, naplodatum = $2"), {number, today});
    return FormatJournalNumber(today, number);
}

} // namespace zenka
