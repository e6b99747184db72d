#include "platform/sheet/XlsDecryption.h"

#include <QCryptographicHash>

#include <algorithm>
#include <optional>
#include <utility>

namespace platform::sheet::detail {

Rc4::Rc4(QByteArrayView key) {
    for (int i = 0; i < 256; ++i) m_state[i] = std::uint8_t(i);
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = std::uint8_t(j + m_state[i] + static_cast<unsigned char>(key[i % key.size()]));
        std::swap(m_state[i], m_state[j]);
    }
}

std::uint8_t Rc4::Next() {
    ++m_i;
    m_j = std::uint8_t(m_j + m_state[m_i]);
    std::swap(m_state[m_i], m_state[m_j]);
    return m_state[std::uint8_t(m_state[m_i] + m_state[m_j])];
}

void Rc4::Apply(char* bytes, qsizetype count) {
    for (qsizetype k = 0; k < count; ++k) bytes[k] = char(static_cast<unsigned char>(bytes[k]) ^ Next());
}

void Rc4::Skip(qsizetype count) {
    for (qsizetype k = 0; k < count; ++k) Next();
}

namespace {

constexpr qsizetype kBlockBytes = 1024;

std::uint32_t Le(const QByteArray& b, qsizetype at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

QByteArray LeBytes(std::uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// The password every spreadsheet program uses when the user gave none to open the file.
QByteArray DefaultPassword() {
    QByteArray utf16;  // in UTF-16, little-endian
    for (const char c : QByteArrayView("VelvetSweatshop")) utf16.append(c).append('\0');
    return utf16;
}

// How the key of each block is made from the password and the file's salt.
struct Keys {
    QCryptographicHash::Algorithm hash = QCryptographicHash::Md5;
    QByteArray base;    // what the block number is hashed with
    int keyBytes = 16;  // taken from the hash
    QByteArray Key(std::uint32_t block) const {
        QByteArray key = QCryptographicHash::hash(base + LeBytes(block), hash).left(keyBytes);
        // A 40-bit key of CryptoAPI is used as 128 bits, the rest zero.
        if (key.size() == 5) key.append(QByteArray(11, '\0'));
        return key;
    }
};

// RC4 with MD5: the password hashed, cut to 5 bytes and hashed sixteen times with the salt.
Keys StandardKeys(const QByteArray& salt) {
    const QByteArray h0 = QCryptographicHash::hash(DefaultPassword(), QCryptographicHash::Md5).left(5);
    const QByteArray h1 = QCryptographicHash::hash((h0 + salt).repeated(16), QCryptographicHash::Md5).left(5);
    return {QCryptographicHash::Md5, h1, 16};
}

// RC4 CryptoAPI: the salt and the password hashed with SHA-1.
Keys CryptoApiKeys(const QByteArray& salt, int keyBits) {
    return {QCryptographicHash::Sha1, QCryptographicHash::hash(salt + DefaultPassword(), QCryptographicHash::Sha1), keyBits / 8};
}

// Whether the verifier decrypted with the key of block 0 hashes to the verifier's hash.
bool Opens(const Keys& keys, QByteArray verifier, QByteArray verifierHash) {
    Rc4 cipher(keys.Key(0));
    cipher.Apply(verifier.data(), verifier.size());
    cipher.Apply(verifierHash.data(), verifierHash.size());
    return QCryptographicHash::hash(verifier, keys.hash) == verifierHash;
}

// The key stream at any offset of the stream, offsets asked in increasing order.
class KeyStream {
public:
    explicit KeyStream(const Keys& keys) : m_keys(keys) {}
    void Apply(char* bytes, qsizetype offset, qsizetype count) {
        while (count > 0) {
            const std::uint32_t block = std::uint32_t(offset / kBlockBytes);
            const qsizetype inBlock = offset % kBlockBytes;
            if (block != m_block || inBlock < m_at) {
                m_cipher.emplace(m_keys.Key(block));
                m_block = block;
                m_at = 0;
            }
            m_cipher->Skip(inBlock - m_at);
            const qsizetype here = std::min(count, kBlockBytes - inBlock);
            m_cipher->Apply(bytes, here);
            m_at = inBlock + here;
            bytes += here;
            offset += here;
            count -= here;
        }
    }

private:
    const Keys& m_keys;
    std::optional<Rc4> m_cipher;
    std::uint32_t m_block = 0xFFFFFFFFu;
    qsizetype m_at = 0;
};

// Records written in the clear in an encrypted stream.
bool NeverEncrypted(std::uint32_t type) {
    switch (type) {
    case 0x0809:  // BOF
    case 0x002F:  // FILEPASS
    case 0x0194:  // USREXCL
    case 0x0195:  // FILELOCK
    case 0x00E1:  // INTERFACEHDR
    case 0x0196:  // RRDINFO
    case 0x0138:  // RRDHEAD
        return true;
    default: return false;
    }
}

}  // namespace

XlsDecryption DecryptWorkbookStream(QByteArray& stream, qsizetype from, const QByteArray& filePass) {
    if (filePass.size() < 6) return XlsDecryption::Damaged;
    if (Le(filePass, 0, 2) != 1) return XlsDecryption::OtherPassword;  // XOR obfuscation
    const std::uint32_t major = Le(filePass, 2, 2), minor = Le(filePass, 4, 2);
    Keys keys;
    if (major == 1 && minor == 1) {
        if (filePass.size() < 54) return XlsDecryption::Damaged;
        keys = StandardKeys(filePass.mid(6, 16));
        if (!Opens(keys, filePass.mid(22, 16), filePass.mid(38, 16))) return XlsDecryption::OtherPassword;
    } else if (major >= 2 && major <= 4 && minor == 2) {
        // Flags and the header's size, the header (its algorithms and key size at 8, 12 and
        // 16), then the verifier: salt size, salt, verifier, its hash's size and hash.
        if (filePass.size() < 14) return XlsDecryption::Damaged;
        const qsizetype header = 14, headerSize = Le(filePass, 10, 4);
        if (headerSize < 32 || headerSize > filePass.size()) return XlsDecryption::Damaged;
        const qsizetype verifier = header + headerSize;
        if (verifier + 4 + 16 + 16 + 4 + 20 > filePass.size()) return XlsDecryption::Damaged;
        const std::uint32_t algorithm = Le(filePass, header + 8, 4), hash = Le(filePass, header + 12, 4);
        std::uint32_t keyBits = Le(filePass, header + 16, 4);
        if (keyBits == 0) keyBits = 40;
        if ((algorithm != 0 && algorithm != 0x6801) || (hash != 0 && hash != 0x8004) || keyBits < 40 ||
            keyBits > 128 || keyBits % 8 != 0 || Le(filePass, verifier, 4) != 16 || Le(filePass, verifier + 36, 4) != 20)
            return XlsDecryption::OtherPassword;  // not RC4 with SHA-1
        keys = CryptoApiKeys(filePass.mid(verifier + 4, 16), int(keyBits));
        if (!Opens(keys, filePass.mid(verifier + 20, 16), filePass.mid(verifier + 40, 20))) return XlsDecryption::OtherPassword;
    } else {
        return XlsDecryption::OtherPassword;
    }

    KeyStream key(keys);
    char* bytes = stream.data();
    // A record cut short by the end of the stream is left for the reading to refuse.
    for (qsizetype at = from; at + 4 <= stream.size();) {
        const std::uint32_t type = Le(stream, at, 2);
        const qsizetype length = Le(stream, at + 2, 2);
        const qsizetype data = at + 4;
        if (data + length > stream.size()) break;
        if (!NeverEncrypted(type)) {
            // A sheet's position in its BOUNDSHEET record stays readable without the key.
            const qsizetype clear = type == 0x0085 ? std::min<qsizetype>(4, length) : 0;
            key.Apply(bytes + data + clear, data + clear, length - clear);
        }
        at = data + length;
    }
    return XlsDecryption::Decrypted;
}

}  // namespace platform::sheet::detail
