#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace platform::sheet::detail {

// The RC4 stream cipher: applying it encrypts and decrypts alike.
class Rc4 {
public:
    explicit Rc4(QByteArrayView key);
    void Apply(char* bytes, qsizetype count);
    void Skip(qsizetype count);

private:
    std::uint8_t Next();
    std::uint8_t m_state[256];
    std::uint8_t m_i = 0;
    std::uint8_t m_j = 0;
};

enum class XlsDecryption {
    Decrypted,
    // Encrypted under a password to open, or in a way this reader does not decrypt (the XOR
    // obfuscation of older versions): the user must remove the password.
    OtherPassword,
    Damaged,
};

// A workbook saved with its structure protected, or by a program that always encrypts, is
// encrypted under the format's public default password and opens without asking for one. Its
// records after the FILEPASS record (whose data is `filePass` and which ends at `from`) are
// decrypted in place when that password opens them, with RC4 or RC4 CryptoAPI. The stream is
// encrypted in blocks of 1024 bytes counted from its start, whatever records they cut; the
// record headers and a few records that say how to read the rest are never encrypted.
XlsDecryption DecryptWorkbookStream(QByteArray& stream, qsizetype from, const QByteArray& filePass);

}  // namespace platform::sheet::detail
