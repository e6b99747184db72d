#pragma once

#include "LegacyXlsBuilder.h"

#include <QString>

// Encrypts a built legacy .xls as the format's RC4 encryptions do, so that the reader's
// decryption can be tested on files no program here writes: RC4 with MD5 keys (what Calc
// writes) and RC4 CryptoAPI with SHA-1 keys of 40 or 128 bits (what Excel writes).
enum class XlsCipher { Rc4, CryptoApi40, CryptoApi128 };

// Gives `xls` the FILEPASS record and the encryption of `cipher` under `password`.
void EncryptXls(LegacyXlsBuilder& xls, XlsCipher cipher, const QString& password);
