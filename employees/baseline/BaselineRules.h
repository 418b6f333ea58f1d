#pragma once
// The rules of the baseline examination that read only its values: the
// finding colours, the "Kiegészítés" column and the column sets that the
// carry-forward insert and the copy take over.
#include <QColor>
#include <QString>
#include <QStringList>

namespace zenka {

// Where a finding's text comes from: typed by the user just now, or the
// stored value of a row being shown (where an empty finding counts as normal).
enum class FindingText { Typed, Stored };

// Whether `text` is the normal finding of the findings list of `field`: its
// first item; for `emlo` also an empty text, for `rektalis` also the second
// item. A stored empty value is normal for every list.
bool IsNormalFinding(const QString &field, const QString &text, FindingText source);

// The colour of a findings list: the window colour when normal, orange
// otherwise.
QColor FindingColour(const QString &field, const QString &text, FindingText source, const QColor &windowColour);
QColor AbnormalFindingColour();

// "Kiegészítés": "Védőoltás" (a vaccination, unless the kind is
// "Védőoltások"), "Beutalással" (a referral), both joined by " - ".
QString SupplementText(bool oltas, bool beutalo, const QString &kind);

// Columns never taken over from another examination: the audit stamps (the
// new row gets its own), and the computed column.
QStringList NotCopiedColumns();
// What the carry-forward insert leaves out besides those: the key, the
// journal number and the kind.
QStringList NotCarriedForwardColumns();

} // namespace zenka
