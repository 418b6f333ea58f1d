/*
 * Looks the stored citizenship code up in a fixed list of texts, so the order of the list must
 * follow the codes.
 */
#include "employees/CitizenshipText.h"

namespace zenka {

QString CitizenshipText(const QString &code)
{
    static const char *const texts[] = {"Ismeretlen állampolgáságú", "Magyar állampolgár (belföldi)",
                                        "Nem belföldi, de EU-tagállamból való",
                                        "Nem belföldi, és EU-tagállamon kívüli",
                                        "Egyéb (pl.: kettős állampolgárság)"};
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 5)
        return {};
    // "1" gives texts[0], "5" gives texts[4].
    return QString::fromUtf8(texts[n - 1]);
}

} // namespace zenka
