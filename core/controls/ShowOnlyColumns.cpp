/*
 * Redeclares a dataset's columns after each open, showing the listed ones with their captions and
 * hiding the others.
 */
#include "core/controls/ShowOnlyColumns.h"

#include "platform/db/Dataset.h"

namespace zenka {

void ShowOnlyColumns(db::Dataset &list, const QStringList &fields, const QStringList &captions)
{
    list.afterOpen.add(
        [fields, captions](db::Dataset &d) {
            for (const QString &f : d.fieldNames()) {
                const qsizetype i = fields.indexOf(f);
                // A listed field beyond the end of `captions` is still shown, with an empty
                // caption.
                d.declareField({f, i < 0 || i >= captions.size() ? QString() : captions[i], i >= 0});
            }
        },
        &list);
}

} // namespace zenka
