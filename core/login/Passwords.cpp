/*
 * Makes and checks password hashes with libsodium; hashing and verifying a hash both wait for
 * sodiumReady(), and a failure comes back as an empty string or false.
 */
#include "core/login/Passwords.h"

#include <QByteArray>
#include <sodium.h>

namespace zenka {

namespace {
const QLatin1String kPrefix("$argon2id$");

bool sodiumReady()
{
    // sodium_init is safe to call again, but once is enough; it fails only
    // when no source of randomness can be opened.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

QString hashPassword(const QString &plain)
{
    if (!sodiumReady())
        return {};
    QByteArray utf8 = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // The UTF-8 copy is wiped before rc is looked at, so a failed hash leaves no copy in this
    // buffer either; the caller's QString stays as it is.
    sodium_memzero(utf8.data(), static_cast<size_t>(utf8.size()));
    if (rc != 0)
        return {};
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString &stored) { return stored.startsWith(kPrefix); }

bool verifyPassword(const QString &typed, const QString &stored)
{
    // Decided before sodiumReady(), as this comparison needs nothing from libsodium.
    if (!isPasswordHash(stored))
        return typed == stored;
    if (!sodiumReady())
        return false;
    const QByteArray hash = stored.toLatin1();
    QByteArray utf8 = typed.toUtf8();
    const bool ok = crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                             static_cast<unsigned long long>(utf8.size())) == 0;
    sodium_memzero(utf8.data(), static_cast<size_t>(utf8.size()));
    return ok;
}

} // namespace zenka
