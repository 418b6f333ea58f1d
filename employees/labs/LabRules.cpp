/*
 * Works out two value rules from the arguments alone: how far a measured value lies outside its
 * limits, and how test names are laid out three to a row. Deviation() compares and subtracts as
 * db::Decimal and turns only the result into text. RequestRows() collects everything in one
 * vector, to which addNames() appends first the blood block and then the urine block.
 */
#include "employees/labs/LabRules.h"

#include "platform/db/Decimal.h"

namespace zenka::lab {

std::optional<QString> Deviation(const QString &measured, const QString &lower, const QString &upper)
{
    const std::optional<db::Decimal> m = db::Decimal::parse(measured.trimmed());
    const std::optional<db::Decimal> lo = db::Decimal::parse(lower.trimmed());
    const std::optional<db::Decimal> hi = db::Decimal::parse(upper.trimmed());
    if (!m || !lo || !hi)
        return std::nullopt;
    // Within the limits, a value equal to a limit included, d keeps its default and isZero()
    // selects "rendben". With limits 3 and 5 a measured 5,2 gives d = 0,2 and the text "+0,2".
    db::Decimal d;
    QString sign;
    if (*m < *lo) {
        d = *lo - *m;
        sign = QStringLiteral("-");
    }
    if (*m > *hi) {
        d = *m - *hi;
        sign = QStringLiteral("+");
    }
    const QString text = d.isZero() ? QStringLiteral("rendben") : sign + d.toDisplayString();
    return text.left(kDeviationWidth);
}

namespace {
void addNames(std::vector<QStringList> &rows, const QString &heading, const QStringList &names)
{
    rows.push_back({heading, QString(), QString()});
    QStringList row;
    for (const QString &name : names) {
        // Four names give the heading row, one full row, and a row with the fourth name and two
        // empty cells.
        row << name;
        if (row.size() == 3) {
            rows.push_back(row);
            row.clear();
        }
    }
    // The last row as far as names remain; after a full row it stays empty.
    while (row.size() < 3)
        row << QString();
    rows.push_back(row);
}
} // namespace

std::vector<QStringList> RequestRows(const QStringList &blood, const QStringList &urine)
{
    std::vector<QStringList> rows;
    if (!blood.isEmpty())
        addNames(rows, QStringLiteral("Vér:"), blood);
    if (!urine.isEmpty()) {
        if (!rows.empty())
            rows.push_back({QString(), QString(), QString()});
        addNames(rows, QStringLiteral("Vizelet:"), urine);
    }
    return rows;
}

} // namespace zenka::lab
