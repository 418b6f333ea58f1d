/*
 * Copies a partner's name and contact data into the site row with the smallest key, adding that
 * row when it has to. The partner row must already hold its key, which both finds the site and
 * links a new one to it.
 */
#include "employers/partners/HeadOffice.h"

#include "core/TDM.h"
#include "platform/db/Query.h"

namespace zenka {

void writeHeadOffice(db::Dataset &partner, bool partnerInserted)
{
    const QVariant key = partner.fieldByName(QStringLiteral("partner_kod")).value();
    db::Query office(&DM().ZConnection);
    office.sql = {QStringLiteral("select *"), QStringLiteral("from telephely"),
                  QStringLiteral("where telephely_pkod=:pkod"), QStringLiteral("order by telephely_kod asc"),
                  QStringLiteral("limit 1")};
    office.updateTable = QStringLiteral("telephely");
    office.keyFields = {QStringLiteral("telephely_kod")};
    office.setParam(QStringLiteral("pkod"), key);
    office.open();
    // After an insert a site is appended whatever the query found.
    if (partnerInserted || office.isEmpty()) {
        office.append();
        office.fieldByName(QStringLiteral("telephely_pkod")).setValue(key);
    } else {
        office.edit();
    }
    // Partner and site share these column names, so one list serves both sides.
    for (const char *f : {"nev", "isz", "telepules", "cim", "telefon", "fax"})
        office.fieldByName(QString::fromLatin1(f)).setValue(partner.fieldByName(QString::fromLatin1(f)).value());
    DM().StampAuditFields(office);
    office.post();
    office.close();
}

} // namespace zenka
