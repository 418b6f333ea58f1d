/*
 * Gives a Tahoma font, calling installFontSubstitutes first each time.
 */
#include "core/templates/TemplateFont.h"

#include "platform/report/Font.h"

namespace zenka {

QFont TemplateFont()
{
    report::installFontSubstitutes();
    return QFont(QStringLiteral("Tahoma"));
}

} // namespace zenka
