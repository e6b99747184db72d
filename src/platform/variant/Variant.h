#pragma once

#include "platform/variant/OleDateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace platform {

// Type tags of an automation value; the numbers are those of the automation library so that
// values read from the database and from spreadsheets carry the same tags everywhere.
enum VarType : std::uint16_t {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_BLOB = 65,
    VT_BLOB_OBJECT = 70,
    VT_ARRAY = 0x2000,
};

// One automation value. Integers of every width share one 64-bit slot (the tag says how many
// bits count), floating values, dates, currency and decimals share the double slot (currency is
// kept as its exact count of ten-thousandths in the integer slot), texts and blobs their own.
class Variant {
public:
    Variant() = default;
    Variant(int value) : m_type(VT_I4), m_int(value) {}
    Variant(double value) : m_type(VT_R8), m_double(value) {}
    Variant(const QString& text) : m_type(VT_BSTR), m_text(text) {}
    Variant(const char16_t* text) : m_type(VT_BSTR), m_text(QString::fromUtf16(text)) {}
    Variant(const char* text) : m_type(VT_BSTR), m_text(QString::fromUtf8(text)) {}
    Variant(const OleDateTime& date) : m_type(VT_DATE), m_double(date.m_dt) {}

    static Variant Null();
    static Variant Bool(bool value);
    static Variant Integer(VarType type, std::int64_t value);
    static Variant Real(VarType type, double value);  // VT_R4, VT_R8, VT_DATE, VT_DECIMAL
    static Variant Currency(std::int64_t tenThousandths);
    static Variant Text(VarType type, const QString& text);  // VT_BSTR, VT_LPSTR, VT_LPWSTR
    static Variant Blob(const QByteArray& bytes, VarType type = VT_BLOB);
    static Variant OfType(VarType type);  // a value of an opaque type with no payload

    VarType vt() const { return m_type; }
    bool isEmpty() const { return m_type == VT_EMPTY; }
    bool isNull() const { return m_type == VT_NULL; }

    std::int64_t intBits() const { return m_int; }
    double realValue() const { return m_double; }
    const QString& text() const { return m_text; }
    const QByteArray& blob() const { return m_blob; }

    void Clear();

    bool operator==(const Variant& other) const;

private:
    VarType m_type = VT_EMPTY;
    std::int64_t m_int = 0;
    double m_double = 0.0;
    QString m_text;
    QByteArray m_blob;
};

}  // namespace platform
