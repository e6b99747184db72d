#include "shell/Password.h"

#include <sodium.h>

#include <stdexcept>

namespace {

// U+0001 cannot be typed into an edit, so no clear password begins with it.
const QString kMarker = QStringLiteral("\u0001argon2id:");

void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

bool IsPasswordHash(const QString& stored) { return stored.startsWith(kMarker); }

QString HashPassword(const QString& password) {
    ensureSodium();
    const QByteArray clear = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, clear.constData(), quint64(clear.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return kMarker + QString::fromLatin1(out);
}

bool VerifyPassword(const QString& typed, const QString& stored) {
    ensureSodium();
    const QByteArray clear = typed.toUtf8();
    if (IsPasswordHash(stored)) {
        const QByteArray hash = stored.mid(kMarker.size()).toLatin1();
        return crypto_pwhash_str_verify(hash.constData(), clear.constData(), quint64(clear.size())) == 0;
    }
    // A clear value from before: compared through digests so the time taken does not depend on
    // where the texts differ.
    const QByteArray old = stored.toUtf8();
    unsigned char a[crypto_generichash_BYTES];
    unsigned char b[crypto_generichash_BYTES];
    crypto_generichash(a, sizeof a, reinterpret_cast<const unsigned char*>(clear.constData()),
                       quint64(clear.size()), nullptr, 0);
    crypto_generichash(b, sizeof b, reinterpret_cast<const unsigned char*>(old.constData()), quint64(old.size()),
                       nullptr, 0);
    return sodium_memcmp(a, b, sizeof a) == 0;
}
