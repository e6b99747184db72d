/*
 * Derives per-block RC4 keys as the legacy format's two RC4 schemes do, writes the matching
 * FILEPASS body with an encrypted verifier, and hands the builder a function that encrypts the
 * stream's record bodies. The FILEPASS and the later stream encryption share one BlockKey, so the
 * key that unlocks the verifier at block 0 also yields the keys for the records.
 */
#include "LegacyXlsEncryption.h"

#include "platform/sheet/XlsDecryption.h"

#include <QCryptographicHash>

#include <map>
#include <memory>

using platform::sheet::detail::Rc4;

namespace {

void U16(QByteArray& b, std::uint32_t v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
void U32(QByteArray& b, std::uint32_t v) {
    U16(b, v & 0xFFFF);
    U16(b, v >> 16);
}
QByteArray Utf16(const QString& s) {
    QByteArray b;
    for (QChar c : s) U16(b, c.unicode());
    return b;
}
QByteArray Hash(const QByteArray& b, bool sha1) {
    return QCryptographicHash::hash(b, sha1 ? QCryptographicHash::Sha1 : QCryptographicHash::Md5);
}

// The key of a block of 1024 bytes of the stream.
struct BlockKey {
    XlsCipher cipher;
    QString password;
    QByteArray salt;
    // RC4 mode hashes the first 5 MD5 bytes of the UTF-16 password with the salt, repeated 16
    // times (336 bytes), cuts that hash to 5 bytes and hashes it with the block number. CryptoAPI
    // hashes SHA-1(salt + password) with the block number and keeps 16 bytes for 128 bits, or 5
    // bytes plus 11 zeros for 40.
    QByteArray operator()(std::uint32_t block) const {
        QByteArray number;
        U32(number, block);
        if (cipher == XlsCipher::Rc4) {
            const QByteArray h0 = Hash(Utf16(password), false).left(5);
            QByteArray buffer;
            for (int i = 0; i < 16; ++i) buffer += h0 + salt;
            return Hash(Hash(buffer, false).left(5) + number, false).left(16);
        }
        const QByteArray final = Hash(Hash(salt + Utf16(password), true) + number, true);
        return cipher == XlsCipher::CryptoApi128 ? final.left(16) : final.left(5) + QByteArray(11, '\0');
    }
};

}  // namespace

void EncryptXls(LegacyXlsBuilder& xls, XlsCipher cipher, const QString& password) {
    const BlockKey key{cipher, password, QByteArray::fromHex("6a09d6080ddcc3c434a68f7c68ae8b57")};
    const QByteArray verifier = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    const bool sha1 = cipher != XlsCipher::Rc4;
    // The verifier and its hash, encrypted one after the other with the key of block 0.
    QByteArray sealed = verifier + Hash(verifier, sha1);
    // A single RC4 pass over both, so the hash is encrypted with the key-stream bytes that follow
    // the verifier's 16.
    Rc4(key(0)).Apply(sealed.data(), sealed.size());

    QByteArray filePass;
    U16(filePass, 1);  // RC4, not XOR obfuscation
    if (cipher == XlsCipher::Rc4) {
        U16(filePass, 1);
        U16(filePass, 1);
        filePass += key.salt + sealed;
    } else {
        U16(filePass, 4);
        U16(filePass, 2);
        U32(filePass, 0x04);  // fCryptoAPI
        QByteArray header;
        U32(header, 0x04);
        U32(header, 0);
        U32(header, 0x6801);  // RC4
        U32(header, 0x8004);  // SHA-1
        U32(header, cipher == XlsCipher::CryptoApi128 ? 128 : 40);
        U32(header, 1);  // PROV_RSA_FULL
        U32(header, 0);
        U32(header, 0);
        header += Utf16(QStringLiteral("Microsoft Enhanced Cryptographic Provider v1.0")) + QByteArray(2, '\0');
        U32(filePass, std::uint32_t(header.size()));
        filePass += header;
        U32(filePass, 16);
        // The salt and the encrypted verifier sit behind their size of 16, and the encrypted
        // 20-byte SHA-1 hash behind its size of 20.
        filePass += key.salt + sealed.left(16);
        U32(filePass, 20);
        filePass += sealed.mid(16);
    }

    xls.Encrypted(filePass, [key](QByteArray& stream) {
        // Each block's whole key stream, XORed into the record data at its offset in the stream.
        std::map<std::uint32_t, QByteArray> blocks;
        // Keys follow 1024-byte blocks of the absolute stream offset and are cached, so byte 2050
        // uses block 2's key stream at position 2; headers and clear records still count toward
        // offsets.
        auto keyStream = [&](qsizetype at) {
            const std::uint32_t block = std::uint32_t(at / 1024);
            auto it = blocks.find(block);
            if (it == blocks.end()) {
                QByteArray bytes(1024, '\0');
                Rc4(key(block)).Apply(bytes.data(), bytes.size());
                it = blocks.emplace(block, bytes).first;
            }
            return static_cast<unsigned char>(it->second[at % 1024]);
        };
        bool afterFilePass = false;
        // Record headers are never encrypted, so each length can be read as the walk goes; the
        // walk stops when fewer than 4 bytes remain.
        for (qsizetype at = 0; at + 4 <= stream.size();) {
            const auto byte = [&](qsizetype i) { return std::uint32_t(static_cast<unsigned char>(stream[i])); };
            const std::uint32_t type = byte(at) | byte(at + 1) << 8;
            const qsizetype length = byte(at + 2) | byte(at + 3) << 8;
            // BOF, FILEPASS and INTERFACEHDR stay in the clear, and a sheet's position in BOUNDSHEET.
            if (afterFilePass && type != 0x0809 && type != 0x002F && type != 0x00E1)
                for (qsizetype i = type == 0x0085 ? 4 : 0; i < length; ++i)
                    stream[at + 4 + i] = char(byte(at + 4 + i) ^ keyStream(at + 4 + i));
            // Set only after the check, so FILEPASS itself and every record before it stay clear.
            afterFilePass = afterFilePass || type == 0x002F;
            at += 4 + length;
        }
    });
}
