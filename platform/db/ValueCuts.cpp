/*
 * Collects the texts that were shortened to fit their fields and words them as a message for the
 * user. Watches on one thread form a chain through outer_, with innermost as its head; note() logs
 * a cut and then hands it to each watch in the chain. Since the destructor puts the outer watch
 * back as head, watches must end in the reverse order of their making, on their own thread.
 */
#include "platform/db/ValueCuts.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/system/ProgramLog.h"

namespace zenka::db {

namespace {
thread_local ValueCutWatch *innermost = nullptr;
constexpr size_t kLinesShown = 5;
} // namespace

ValueCutWatch::ValueCutWatch() : outer_(innermost) { innermost = this; }

ValueCutWatch::~ValueCutWatch() { innermost = outer_; }

QString ValueCutWatch::message() const
{
    QStringList lines;
    // Seven cuts give five lines and a closing line that counts the other 2; no cuts give an empty
    // text.
    for (size_t i = 0; i < cuts_.size() && i < kLinesShown; ++i)
        lines << QStringLiteral("A(z) „%1” mezőbe legfeljebb %2 karakter fér, a(z) %3 karakteres szöveg vége nem került bele!")
                     .arg(cuts_[i].field)
                     .arg(cuts_[i].width)
                     .arg(cuts_[i].length);
    if (cuts_.size() > kLinesShown)
        lines << QStringLiteral("(és további %1 levágott érték)").arg(cuts_.size() - kLinesShown);
    return lines.join(QLatin1Char('\n'));
}

void ValueCutWatch::note(const Field &field, int length)
{
    ValueCut cut{field.displayLabel(), field.fieldName(), field.size(), length};
    const auto *q = dynamic_cast<const Query *>(&field.dataset());
    // The table's own column is named only when the query has resolved its table and the field
    // comes from it.
    if (q && field.inUpdateTable && !field.originColumn.isEmpty() && !q->resolvedTable().isEmpty())
        cut.column = q->resolvedTable() + QLatin1Char('.') + field.originColumn;
    // Lengths only: the text may be a patient's data.
    system::ProgramLog::write(QStringLiteral("Adatmező"),
                              QStringLiteral("%1: %2 karakteres szöveg a mező %3 karakteres szélességére vágva")
                                  .arg(cut.column)
                                  .arg(cut.length)
                                  .arg(cut.width));
    for (ValueCutWatch *w = innermost; w; w = w->outer_)
        w->cuts_.push_back(cut);
}

} // namespace zenka::db
