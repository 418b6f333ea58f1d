/*
 * Forwards to db::displayText, so both layers give the same text.
 */
#include "platform/ui/DisplayText.h"

#include "platform/db/Values.h"

namespace zenka::ui {

QString displayText(const QVariant &v) { return db::displayText(v); }

} // namespace zenka::ui
