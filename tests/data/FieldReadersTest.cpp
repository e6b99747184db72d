/*
 * Tests the readers that turn a database or spreadsheet Variant into an int, text or OleDateTime,
 * and a class ID into its grade ID. Each case table pins how one reader treats every variant type
 * it may meet. Empty and null values read as 0, empty text or an invalid date. CellToInt accepts
 * everything VariantToInt does and also reads full-width digits, signs and blanks, as typed with a
 * Chinese input method.
 */
#include "data/FieldReaders.h"

#include "platform/db/DbError.h"
#include "platform/variant/Characters.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(FieldReaders, VariantToInt) {
    struct Case { Variant v; int expected; };
    // Text skips leading blanks, reads an optional sign and then digits up to the first other
    // character, and is clamped to the int range. Reals round by adding 0.5 and dropping the
    // fraction toward zero, so 2.4 gives 2, -0.7 gives 0 and -2.5 gives -2.
    const Case cases[] = {
        {Variant(), 0},
        {Variant::Null(), 0},
        {Variant(u" 12ab"_qs), 12},
        {Variant(u"abc"_qs), 0},
        {Variant(u"-5"_qs), -5},
        {Variant(u"+7x"_qs), 7},
        {Variant(u"99999999999"_qs), 2147483647},
        {Variant(u"-99999999999"_qs), -2147483647 - 1},
        {Variant(2.5), 3},
        {Variant(2.4), 2},
        {Variant(-0.7), 0},
        {Variant(-1.7), -1},
        {Variant(-2.5), -2},
        {Variant::Real(VT_R4, 1.5), 2},
        {Variant::Integer(VT_UI2, 40000), 40000 - 65536},
        {Variant::Bool(true), -1},
        {Variant::Integer(VT_I1, -1), 255},
        {Variant::Integer(VT_UI1, 200), 200},
        {Variant(123456), 123456},
        {Variant::Currency(25000), 2},  // 2.5 rounds to even
        {Variant::Currency(35000), 4},
        {Variant::Real(VT_DECIMAL, 7.6), 8},
        {Variant::Real(VT_DATE, 45000.0), 0},
        {Variant::Integer(VT_I8, 5), 0},
        {Variant::OfType(VT_DISPATCH), 0},
    };
    // Small types are read by their bit pattern: an unsigned 16-bit 40000 comes back negative, a
    // signed byte -1 as 255, and true as -1. Currency counts ten-thousandths and rounds half to
    // even. Dates, 64-bit integers and objects give 0.
    for (const Case& c : cases)
        EXPECT_EQ(VariantToInt(c.v), c.expected) << "type " << c.v.vt() << " text " << c.v.text().toStdString();
    // A decimal beyond the int range throws rather than being clamped as text is.
    EXPECT_THROW(VariantToInt(Variant::Real(VT_DECIMAL, 1e12)), db::DbError);
}

// A number cell as the imports read it: what a Chinese input method types full-width is the
// number it shows, alone, mixed with half-width digits or among blanks of either width; every
// other cell reads as VariantToInt reads it.
TEST(FieldReaders, CellToIntReadsFullWidthDigits) {
    struct Case { Variant v; int expected; };
    // Full-width digits and signs read like half-width ones, and a full-width point ends the
    // number just as any other non-digit does.
    const Case cases[] = {
        {Variant(u"１２"_qs), 12},
        {Variant(u"１２２"_qs), 122},
        {Variant(u"12"_qs), 12},
        {Variant(u"1２"_qs), 12},
        {Variant(u"１2２"_qs), 122},
        {Variant(u"\u3000１２"_qs), 12},
        {Variant(u" １２ "_qs), 12},
        {Variant(u"\u3000 \t12\u3000"_qs), 12},
        {Variant(u"－３"_qs), -3},
        {Variant(u"＋５"_qs), 5},
        {Variant(u"-３"_qs), -3},
        {Variant(u"１２节"_qs), 12},
        {Variant(u"１２．７"_qs), 12},
        // A blank inside ends the number, as "1 2" does.
        {Variant(u"１ ２"_qs), 1},
        {Variant(u"１\u3000２"_qs), 1},
        {Variant(u"９９９９９９９９９９９"_qs), 2147483647},
        {Variant(u"\u3000"_qs), 0},
        {Variant(u"十二"_qs), 0},
        {Variant(u""_qs), 0},
        {Variant(), 0},
        {Variant(12.0), 12},
        {Variant(2.5), 3},
        {Variant::Bool(true), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellToInt(c.v), c.expected) << "type " << c.v.vt() << " text " << c.v.text().toStdString();
    // As many blanks as a blank cell may hold and no more, whatever their width.
    EXPECT_EQ(CellToInt(Variant(QString(kLongestBlankText, u'\u3000') + u"７"_qs)), 7);
    EXPECT_EQ(CellToInt(Variant(QString(kLongestBlankText + 1, u'\u3000') + u"７"_qs)), 0);
}

TEST(FieldReaders, VariantToString) {
    struct Case { Variant v; const char* expected; };
    // Doubles print with eight decimals and floats with four, and currency drops trailing zeros. A
    // date prints its date and time four blanks apart, and a void value prints as hexadecimal
    // right-aligned in eight places. A 64-bit integer prints its low 32 bits, so 0x100000005 gives
    // 5.
    const Case cases[] = {
        {Variant(), ""},
        {Variant::Null(), ""},
        {Variant(1.5), "1.50000000"},
        {Variant(3.0), "3.00000000"},
        {Variant::Real(VT_R4, 0.25), "0.2500"},
        {Variant(-3), "-3"},
        {Variant::Integer(VT_I2, -2), "-2"},
        {Variant::Integer(VT_UI2, 65535), "65535"},
        {Variant::Integer(VT_I1, -1), "255"},
        {Variant::Integer(VT_UI4, 4294967295LL), "-1"},
        {Variant::Integer(VT_I8, 0x100000005LL), "5"},
        {Variant::Bool(true), "TRUE"},
        {Variant::Bool(false), "FALSE"},
        {Variant::Currency(15000), "1.5"},
        {Variant::Currency(-1), "-0.0001"},
        {Variant::Real(VT_DECIMAL, 2.0), "2.00000000"},
        {Variant(OleDateTime(2024, 3, 5, 7, 8, 9)), "2024-03-05    07:08:09"},
        {Variant::Integer(VT_VOID, 0xab), "      ab"},
        {Variant(u"文本"_qs), "文本"},
        {Variant::Blob("xy"), "[BLOB]"},
        {Variant::OfType(VT_DISPATCH), "UN_KNOW"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VariantToString(c.v), QString::fromUtf8(c.expected)) << "type " << c.v.vt();
}

TEST(FieldReaders, VariantToDateTime) {
    // A date value and a plain double are both taken as the day count itself.
    const OleDateTime fromDate = VariantToDateTime(Variant::Real(VT_DATE, 45000.5));
    EXPECT_EQ(fromDate.GetStatus(), OleDateTime::valid);
    EXPECT_EQ(fromDate.m_dt, 45000.5);
    EXPECT_EQ(VariantToDateTime(Variant(2.0)).m_dt, 2.0);

    // 2024-09-01 08:30:00 packed as an MS-DOS date and time.
    const int dos = (((2024 - 1980) << 9 | 9 << 5 | 1) << 16) | (8 << 11 | 30 << 5);
    EXPECT_EQ(VariantToDateTime(Variant(dos)).Format("%Y-%m-%d %H:%M"), "2024-09-01 08:30");
    EXPECT_EQ(VariantToDateTime(Variant(0)).GetStatus(), OleDateTime::invalid) << "month 0";

    EXPECT_EQ(VariantToDateTime(Variant(u"2024-09-01"_qs)).Format("%Y%m%d"), "20240901");
    // Text that does not parse gives an invalid value with a day count of zero.
    const OleDateTime bad = VariantToDateTime(Variant(u"not a date"_qs));
    EXPECT_EQ(bad.GetStatus(), OleDateTime::invalid);
    EXPECT_EQ(bad.m_dt, 0.0);

    // Only a plain int, as in the case above, is unpacked as a DOS date; short integers, booleans
    // and unsigned 32-bit integers give an invalid value.
    for (const Variant& v : {Variant(), Variant::Null(), Variant::Integer(VT_I2, 3), Variant::Bool(true),
                             Variant::Integer(VT_UI4, 5)})
        EXPECT_EQ(VariantToDateTime(v).GetStatus(), OleDateTime::invalid) << "type " << v.vt();
}

TEST(FieldReaders, GradeOfClass) {
    // A class ID's grade is its first three characters, and shorter IDs, including the empty one,
    // come back whole.
    EXPECT_EQ(GradeOfClass("00102"), "001");
    EXPECT_EQ(GradeOfClass("01"), "01");
    EXPECT_EQ(GradeOfClass(""), "");
}
