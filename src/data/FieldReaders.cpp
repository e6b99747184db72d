/*
 * Turns the variant values of database fields and spreadsheet cells into ints, strings and dates,
 * each by a switch on the variant's tag. VariantToInt reads the integer tags from their low bits
 * and rounds reals by adding 0.5 and truncating, saturating out of range. Currency and decimal
 * values are rounded half to even and throw DbError on overflow. Texts go through leadingInteger.
 * CellToInt differs from VariantToInt only for texts, where full-width forms count as well.
 * CellReadsAsNumber uses the same parser's digits flag, so the two agree on which cells hold a
 * number.
 */
#include "data/FieldReaders.h"

#include "platform/db/DbError.h"
#include "platform/variant/Characters.h"

#include <cmath>
#include <cstdint>
#include <limits>

using platform::OleDateTime;
using platform::Variant;
using namespace platform;  // the VT_ tags

namespace {

constexpr int kDispOverflow = int(0x8002000A);

// Only roundToInt32 throws this, so only currency and decimal values fail on overflow; reals
// saturate instead.
[[noreturn]] void throwOverflow() {
    throw platform::db::DbError(QStringLiteral("VariantToInt"), QStringLiteral("数值超出范围。"),
                                kDispOverflow, QStringLiteral("溢出。"));
}

// Rounds half to even, as the automation library's conversions to an integer do.
int roundToInt32(double value) {
    if (!std::isfinite(value))
        throwOverflow();
    // With half to even, 2.5 gives 2 and 3.5 gives 4. The range is checked after rounding, so
    // 2147483647.4 still fits.
    const double rounded = std::nearbyint(value);  // default rounding mode: half to even
    if (rounded < double(std::numeric_limits<std::int32_t>::min()) ||
        rounded > double(std::numeric_limits<std::int32_t>::max()))
        throwOverflow();
    return int(rounded);
}

struct LeadingInteger {
    int value = 0;
    // Lets a caller tell "0" read from digits apart from a text with none, such as "abc" or "-".
    bool digits = false;  // whether any digit was read
};

// Leading blanks (platform::IsBlank), an optional sign, the digits up to the first other
// character; the result saturates at the 32-bit bounds. A text of more blanks than a blank text
// may hold reads as 0 without digits, and the digits are read no further than the saturation: a
// cell of a million characters costs no more than a short one. With `fullWidth`, digits, signs and
// blanks typed in their full-width forms count as the half-width ones.
LeadingInteger leadingInteger(const QString& text, bool fullWidth) {
    const auto at = [&](qsizetype i) { return fullWidth ? platform::HalfWidthForm(text[i]) : text[i]; };
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Once more than kLongestBlankText blanks are skipped, the result is value 0 with no digits,
    // whatever follows.
    while (i < n && platform::IsBlank(at(i)))
        if (++i > platform::kLongestBlankText)
            return {};
    bool negative = false;
    if (i < n && (at(i) == u'+' || at(i) == u'-')) {
        negative = at(i) == u'-';
        ++i;
    }
    const qsizetype firstDigit = i;
    std::int64_t value = 0;
    for (; i < n && at(i) >= u'0' && at(i) <= u'9'; ++i) {
        value = value * 10 + (at(i).unicode() - u'0');
        // The cap is the maximum plus 1 so that "-2147483648" negates to exactly the 32-bit
        // minimum. "99999999999" stops at 2147483648 and is clamped to the maximum below.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) {
            value = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
            break;
        }
    }
    // A sign with no digit after it, as in "+x", leaves digits false.
    const bool digits = i > firstDigit;
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return {std::numeric_limits<std::int32_t>::max(), digits};
    if (value < std::numeric_limits<std::int32_t>::min())
        return {std::numeric_limits<std::int32_t>::min(), digits};
    return {int(value), digits};
}

bool isText(const Variant& value) {
    return value.vt() == VT_BSTR || value.vt() == VT_LPSTR || value.vt() == VT_LPWSTR;
}

// Currency as the automation library writes it: no grouping, no trailing zeros.
QString currencyText(std::int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    // Taken in unsigned arithmetic, so the most negative int64 still yields its magnitude.
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - std::uint64_t(tenThousandths) : std::uint64_t(tenThousandths);
    // The whole part comes first, then the four fraction digits with trailing zeros cut. 15000
    // gives "1.5", 10000 gives "1", and -500 gives "-0.05".
    QString text = QString::number(magnitude / 10000);
    if (const auto fraction = magnitude % 10000) {
        QString digits = QString::asprintf("%04llu", static_cast<unsigned long long>(fraction));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}

}  // namespace

int VariantToInt(Variant value) {
    const std::int64_t bits = value.intBits();
    switch (value.vt()) {
    case VT_EMPTY:
    case VT_NULL:
        return 0;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        // The low 16 bits are read as signed, so 0xFFFF gives -1 under each of these three tags.
        return std::int16_t(std::uint16_t(bits));
    case VT_I4:
    case VT_UI4:
    case VT_INT:
        return std::int32_t(std::uint32_t(bits));
    case VT_I1:
    case VT_UI1:
        return std::uint8_t(bits);
    case VT_R4:
    case VT_R8: {
        // The value is shifted by 0.5 and then truncated, so 2.5 gives 3 and 2.4 gives 2. NaN and
        // infinities give 0.
        const double shifted = value.realValue() + 0.5;
        if (!std::isfinite(shifted))
            return 0;
        // Truncation toward zero; values beyond the range saturate instead of being undefined.
        if (shifted >= 2147483648.0)
            return std::numeric_limits<std::int32_t>::max();
        if (shifted <= -2147483649.0)
            return std::numeric_limits<std::int32_t>::min();
        return int(shifted);
    }
    case VT_CY:
        // The bits count ten-thousandths, so 25000 is 2.5, which rounds to 2.
        return roundToInt32(double(bits) / 10000.0);
    case VT_DECIMAL:
        return roundToInt32(value.realValue());
    case VT_BSTR:
    case VT_LPSTR:
    case VT_LPWSTR:
        // Only half-width digits and signs are read here; CellToInt is the reader that takes
        // full-width ones.
        return leadingInteger(value.text(), false).value;
    default:
        return 0;
    }
}

int CellToInt(Variant value) {
    if (isText(value))
        return leadingInteger(value.text(), true).value;
    return VariantToInt(std::move(value));
}

bool CellReadsAsNumber(const Variant& value) {
    switch (value.vt()) {
    case VT_EMPTY:
    case VT_NULL:
        return false;
    default:
        // Any tag that is neither empty nor text counts as a number, including tags that
        // VariantToInt maps to 0.
        return !isText(value) || leadingInteger(value.text(), true).digits;
    }
}

QString VariantToString(Variant value) {
    const std::int64_t bits = value.intBits();
    // This byte-array tag combines two tag values, so it is matched before the switch.
    if (value.vt() == (VT_ARRAY | VT_UI1))
        return QStringLiteral("[BLOB]");
    switch (value.vt()) {
    case VT_EMPTY:
    case VT_NULL:
        return {};
    case VT_I2:
        return QString::asprintf("%d", int(std::int16_t(std::uint16_t(bits))));
    case VT_UI2:
        return QString::asprintf("%d", int(std::uint16_t(bits)));
    case VT_I1:
    case VT_UI1:
        return QString::asprintf("%d", int(std::uint8_t(bits)));
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
        return QString::asprintf("%d", int(std::int32_t(std::uint32_t(bits))));
    case VT_R4:
        return QString::asprintf("%.4f", double(float(value.realValue())));
    case VT_R8:
    case VT_DECIMAL:
        // R8 and decimal print eight decimals, so 1.5 gives "1.50000000"; R4 above prints four.
        return QString::asprintf("%.8f", value.realValue());
    case VT_CY:
        return currencyText(bits);
    case VT_DATE:
        return OleDateTime(value.realValue()).Format(QStringLiteral("%Y-%m-%d    %H:%M:%S"));
    case VT_BOOL:
        return bits != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case VT_VOID:
        // The low 32 bits are printed in hex, padded with spaces to width 8.
        return QString::asprintf("%8x", unsigned(std::uint32_t(bits)));
    case VT_BSTR:
    case VT_LPSTR:
    case VT_LPWSTR:
        return value.text();
    case VT_BLOB:
    case VT_BLOB_OBJECT:
        return QStringLiteral("[BLOB]");
    default:
        return QStringLiteral("UN_KNOW");
    }
}

OleDateTime VariantToDateTime(Variant value) {
    // Tags the switch does not handle return this invalid date unchanged.
    OleDateTime date(0, 0, 0, 0, 0, 0);  // all-zero parts: invalid
    switch (value.vt()) {
    case VT_DATE:
    case VT_R8:
        // The real value is taken as the date itself and marked valid without a range check.
        date.m_dt = value.realValue();
        date.m_status = OleDateTime::valid;
        break;
    case VT_R4:
        // Narrowed to float first, so the date keeps only float precision.
        date.m_dt = double(float(value.realValue()));
        date.m_status = OleDateTime::valid;
        break;
    case VT_I4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT: {
        const auto low = std::uint32_t(value.intBits());
        // The low 32 bits are split into their high and low 16-bit halves, so 0x00010002 passes 1
        // and 2.
        date = OleDateTime(std::uint16_t(low >> 16), std::uint16_t(low & 0xFFFF));
        break;
    }
    case VT_BSTR:
    case VT_LPSTR:
    case VT_LPWSTR:
        date.ParseDateTime(value.text());
        break;
    default:
        break;
    }
    return date;
}

// An ID shorter than three characters is returned whole.
QString GradeOfClass(const QString& banjiID) { return banjiID.left(3); }
