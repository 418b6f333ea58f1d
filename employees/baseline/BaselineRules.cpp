/*
 * Decides which findings count as normal and colours them accordingly, words the supplement
 * column, and names the columns a new row does not take from an older one. FindingColour asks
 * IsNormalFinding and picks either the caller's window colour or the fixed abnormal one.
 * NotCarriedForwardColumns extends NotCopiedColumns, so a name added to the latter is left out of
 * both kinds of copy.
 */
#include "employees/baseline/BaselineRules.h"
#include "core/TDM.h"
#include "employees/baseline/BaselineLists.h"
#include "platform/ui/Colors.h"

namespace zenka {

bool IsNormalFinding(const QString &field, const QString &text, FindingText source)
{
    if (text.isEmpty() && (source == FindingText::Stored || field == QLatin1String("emlo")))
        return true;
    // A field without a list, or with an empty one, has nothing to compare with and counts as
    // normal.
    const FindingList *list = FindingListOf(field);
    if (!list || list->items.isEmpty())
        return true;
    if (text == list->items.first())
        return true;
    return field == QLatin1String("rektalis") && list->items.size() > 1 && text == list->items.at(1);
}

QColor AbnormalFindingColour() { return ui::colorFromBgr(33023); }

QColor FindingColour(const QString &field, const QString &text, FindingText source, const QColor &windowColour)
{
    return IsNormalFinding(field, text, source) ? windowColour : AbnormalFindingColour();
}

QString SupplementText(bool oltas, bool beutalo, const QString &kind)
{
    QString text;
    if (oltas && kind != QStringLiteral("Védőoltások"))
        text = QStringLiteral("Védőoltás");
    if (beutalo) {
        // With both flags set and the kind "Védőoltások", the text is still empty here, so
        // "Beutalással" stands without the separator.
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += QStringLiteral("Beutalással");
    }
    return text;
}

QStringList NotCopiedColumns()
{
    return QStringList{QStringLiteral("dolgozo_alap_kod"), QStringLiteral("vedooltas")} << TDM::AuditColumns();
}

QStringList NotCarriedForwardColumns()
{
    return NotCopiedColumns() << QStringLiteral("naploszam") << QStringLiteral("vizsgalatfajta");
}

} // namespace zenka
