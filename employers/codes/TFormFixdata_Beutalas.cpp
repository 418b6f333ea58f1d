/*
 * Builds a two-level tree of counties and institutions and copies the picked institution into the
 * target row. The row rule stores the three values of an institution with its node as well as
 * joining them for display. pickNode reads the stored list back, so it never has to split the
 * visible text.
 */
#include "employers/codes/TFormFixdata_Beutalas.h"

#include "platform/db/Dataset.h"

#include <QTreeWidgetItem>

namespace zenka {


namespace {
const QString kSeparator = QStringLiteral(" - ");

CodeTreeDecl institutionsDecl()
{
    CodeTreeDecl d;
    d.name = QStringLiteral("FormFixdata_Beutalas");
    d.caption = QStringLiteral("Intézmény kódok");
    d.sql = {QStringLiteral("select megye, intezet, gyfkod, nev"), QStringLiteral("from fixdata_beutalas"),
             QStringLiteral("order by megye, intezet")};
    // A county node whenever the county changes; each institution under it,
    // keeping its three values (a name may itself hold " - ").
    d.rowNodes = [](const db::Dataset &query) -> CodeTreeRowRule {
        const db::Field &megye = query.fieldByName(QStringLiteral("megye"));
        const db::Field &intezet = query.fieldByName(QStringLiteral("intezet"));
        const db::Field &gyfkod = query.fieldByName(QStringLiteral("gyfkod"));
        const db::Field &nev = query.fieldByName(QStringLiteral("nev"));
        // The rule remembers the county of the previous row, which is why it is mutable and needs
        // the query ordered by megye: unordered rows would give a county several nodes. The flag
        // `first` is needed because an empty county in the first row would equal the empty start
        // value and get no node.
        return [&, county = QString(), first = true](CodeTreeRows &nodes) mutable {
            const QString rowCounty = megye.asString();
            if (first || rowCounty != county)
                nodes.add(0, rowCounty);
            first = false;
            county = rowCounty;
            const QStringList parts = {intezet.asString(), gyfkod.asString(), nev.asString()};
            nodes.add(1, parts.join(kSeparator), parts);
        };
    };
    d.pickable = [](const QTreeWidgetItem &node) { return node.parent() != nullptr; };
    d.selectMode = true;
    d.continuingSearch = true;
    return d;
}
} // namespace

TFormFixdata_Beutalas::TFormFixdata_Beutalas(QWidget *parent) : CodeTreePicker(institutionsDecl(), parent)
{
}

TFormFixdata_Beutalas::~TFormFixdata_Beutalas() = default;

bool TFormFixdata_Beutalas::pickNode(const QString &, const QTreeWidgetItem &node)
{
    const QStringList parts = node.data(0, Qt::UserRole).toStringList();
    if (parts.size() != 3)
        return false;
    // The column names differ in meaning between the two tables: the source's intezet goes into
    // `nev`, while the source's nev goes into `terulet`.
    return Target.write({{QStringLiteral("nev"), parts[0]},
                         {QStringLiteral("intezmenykod"), parts[1]},
                         {QStringLiteral("terulet"), parts[2]}});
}

} // namespace zenka
