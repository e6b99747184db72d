// Legacy .xls workbooks encrypted under the format's default password (as a protected workbook
// structure is saved) read as the same workbook in the clear; under any other password, or
// damaged where the encryption is declared, they are refused with a message.
#include "LegacyXlsEncryption.h"
#include "ShownValue.h"
#include "platform/sheet/SheetReader.h"
#include "platform/sheet/XlsDecryption.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::sheet;

namespace {

const QString kDefaultPassword = QStringLiteral("VelvetSweatshop");
const QString kProtected = QStringLiteral("文件有密码保护,无法导入。请在电子表格程序中取消密码后再导入");

constexpr int kRows = 600;

// A sheet whose shared strings run over CONTINUE records and many blocks of the encryption,
// with numbers among them.
LegacyXlsBuilder Teachers() {
    LegacyXlsBuilder xls;
    xls.Text(0, 0, QStringLiteral("教师全称"));
    xls.Text(0, 1, QStringLiteral("任课节数"));
    for (int row = 1; row <= kRows; ++row) {
        xls.Text(row, 0, QStringLiteral("第%1位教师(语文组)").arg(row));
        xls.Number(row, 1, row % 17 + 0.5);
    }
    return xls;
}

class XlsEncryptionTest : public ::testing::Test {
protected:
    // Whether it read or why not, and every value read.
    std::vector<std::string> Reading(const QByteArray& bytes) {
        const QString path = m_dir.filePath(QStringLiteral("教师信息.xls"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        SheetData data;
        const SheetResult r = ReadFirstWorksheet(path, data);
        std::vector<std::string> out{r.ok ? "read" : "refused: " + r.detail.section(QLatin1Char('\n'), -1).toStdString()};
        for (const auto& [at, value] : data.Values())
            out.push_back(std::to_string(at.first) + "," + std::to_string(at.second) + " " + Show(value));
        return out;
    }
    QTemporaryDir m_dir;
};

}  // namespace

// The cipher itself, against published test vectors.
TEST(Rc4Test, KnownVectors) {
    const struct {
        const char* key;
        const char* plain;
        const char* cipher;
    } vectors[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "45a01f645fc35b383552544b9bf5"},
    };
    for (const auto& v : vectors) {
        QByteArray text(v.plain);
        platform::sheet::detail::Rc4(QByteArrayView(v.key)).Apply(text.data(), text.size());
        EXPECT_EQ(text.toHex(), QByteArray(v.cipher)) << v.key;
    }
}

TEST_F(XlsEncryptionTest, TheDefaultPasswordOpensEveryRc4KindAndNoOtherPasswordIs) {
    const QByteArray plain = Teachers().Build();
    const QByteArray marker("\x2c\x7b\x31\x00", 4);  // "第1" as the shared strings hold it
    ASSERT_TRUE(plain.contains(marker));
    const std::vector<std::string> clear = Reading(plain);
    ASSERT_EQ(clear.front(), "read");
    ASSERT_EQ(clear.size(), 1u + 2 + 2 * kRows);
    const struct {
        const char* kind;
        XlsCipher cipher;
    } kinds[] = {{"RC4", XlsCipher::Rc4}, {"RC4 CryptoAPI, 40 bits", XlsCipher::CryptoApi40},
                 {"RC4 CryptoAPI, 128 bits", XlsCipher::CryptoApi128}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        LegacyXlsBuilder opens = Teachers();
        EncryptXls(opens, k.cipher, kDefaultPassword);
        const QByteArray encrypted = opens.Build();
        EXPECT_FALSE(encrypted.contains(marker));
        EXPECT_EQ(Reading(encrypted), clear);
        for (const QString& password : {QStringLiteral("密码"), QStringLiteral("velvetsweatshop")}) {
            LegacyXlsBuilder locked = Teachers();
            EncryptXls(locked, k.cipher, password);
            EXPECT_EQ(Reading(locked.Build()), std::vector<std::string>{"refused: " + kProtected.toStdString()})
                << password.toStdString();
        }
    }
}

// A FILEPASS record that declares what cannot be read is refused, never read as garbage: the
// XOR obfuscation of older versions (not decrypted) as protected, a record cut short or one
// repeated as damaged.
TEST_F(XlsEncryptionTest, AnEncryptionThatCannotBeReadIsRefused) {
    const auto none = [](QByteArray&) {};
    const struct {
        const char* why;
        std::vector<QByteArray> filePasses;
        const char* says;
    } cases[] = {
        {"XOR obfuscation", {QByteArray::fromHex("00000d7a1c3f")}, "文件有密码保护"},
        {"an RC4 version of no kind", {QByteArray::fromHex("010005000500") + QByteArray(48, '\0')}, "文件有密码保护"},
        {"RC4 cut short", {QByteArray::fromHex("0100010001006a1c3f02")}, "文件已损坏"},
        {"CryptoAPI with a header larger than the record", {QByteArray::fromHex("01000400020004000000ffffff7f")}, "文件已损坏"},
        {"two FILEPASS records", {QByteArray::fromHex("0100010001000000"), QByteArray::fromHex("0100010001000000")}, "文件已损坏"},
    };
    for (const auto& c : cases) {
        LegacyXlsBuilder xls;
        xls.Text(0, 0, QStringLiteral("教师全称"));
        for (const QByteArray& filePass : c.filePasses) xls.Encrypted(filePass, none);
        const std::vector<std::string> read = Reading(xls.Build());
        ASSERT_EQ(read.size(), 1u) << c.why;
        EXPECT_NE(read.front().find(c.says), std::string::npos) << c.why << ": " << read.front();
    }
}
