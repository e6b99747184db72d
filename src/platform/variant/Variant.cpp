/*
 * Builds tagged automation values. Each factory starts from a default value (VT_EMPTY, zero slots,
 * empty text and blob), sets the tag and fills only the slot that its kind uses. Equality compares
 * the tag and every slot, so the untouched slots must stay at their defaults for equal payloads to
 * compare equal.
 */
#include "platform/variant/Variant.h"

namespace platform {

Variant Variant::Null() {
    Variant v;
    v.m_type = VT_NULL;
    return v;
}

Variant Variant::Bool(bool value) {
    Variant v;
    v.m_type = VT_BOOL;
    // True is stored as all bits set in the integer slot, and false as zero.
    v.m_int = value ? -1 : 0;  // VARIANT_TRUE
    return v;
}

Variant Variant::Integer(VarType type, std::int64_t value) {
    Variant v;
    v.m_type = type;
    v.m_int = value;
    return v;
}

Variant Variant::Real(VarType type, double value) {
    Variant v;
    v.m_type = type;
    v.m_double = value;
    return v;
}

Variant Variant::Currency(std::int64_t tenThousandths) {
    Variant v;
    v.m_type = VT_CY;
    v.m_int = tenThousandths;
    // Both slots carry the amount. For example, 12345 ten-thousandths keeps 12345 in the integer
    // slot and 1.2345 in the double slot.
    v.m_double = double(tenThousandths) / 10000.0;
    return v;
}

Variant Variant::Text(VarType type, const QString& text) {
    Variant v;
    v.m_type = type;
    v.m_text = text;
    return v;
}

Variant Variant::Blob(const QByteArray& bytes, VarType type) {
    Variant v;
    v.m_type = type;
    v.m_blob = bytes;
    return v;
}

Variant Variant::OfType(VarType type) {
    Variant v;
    v.m_type = type;
    return v;
}

// Resets to a default value: VT_EMPTY with every slot zeroed or emptied.
void Variant::Clear() { *this = Variant(); }

bool Variant::operator==(const Variant& other) const {
    // Compares the tag and all slots. Integer(VT_I2, 1) and Integer(VT_I4, 1) are therefore
    // unequal even though their bits match.
    return m_type == other.m_type && m_int == other.m_int && m_double == other.m_double &&
           m_text == other.m_text && m_blob == other.m_blob;
}

}  // namespace platform
