#pragma once
// The 46 employment restriction items of the employability opinion, in the
// order of the window and the prints: each item's code ("1_31"), its caption,
// and its two columns, the exclusion (`_<code>_ki`, "kizáró") and the
// restriction (`_<code>_ko`, "korlátozó").
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zenka::employability {

struct RestrictionItem {
    QString code;
    QString caption;
    QString exclusionColumn() const { return QLatin1Char('_') + code + QStringLiteral("_ki"); }
    QString restrictionColumn() const { return QLatin1Char('_') + code + QStringLiteral("_ko"); }
};

const std::vector<RestrictionItem> &RestrictionItems();

// The item's text on the detailed opinion.
QString DetailedCaption(const RestrictionItem &item);

// The client copy's two lists: the items whose restriction column is true and
// those whose exclusion column is true, in item order; "Nincsen" for an empty one.
struct ClientLists {
    QStringList restrictions, exclusions;
};
ClientLists ClientCopyLists(const std::function<bool(const QString &column)> &flag);

} // namespace zenka::employability
