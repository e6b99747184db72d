#include "platform/sheet/MarkupWatch.h"

#include "platform/sheet/SheetReader.h"

#include <algorithm>
#include <cstring>

namespace platform::sheet::detail {

bool MarkupWatch::Fail(const QString& why) {
    if (m_failure.isEmpty()) m_failure = why;
    return false;
}

bool MarkupWatch::Gap(qint64 bytes) {
    m_gap += bytes;
    if (m_counters && m_gap > m_counters->longestMarkupGap) m_counters->longestMarkupGap = m_gap;
    if (m_bounds.maxGap >= 0 && m_gap > m_bounds.maxGap)
        return Fail(QStringLiteral("%1 中有过长的连续文字或空白,无法导入").arg(m_part));
    return true;
}

bool MarkupWatch::Scan(const char* data, qint64 size) {
    if (!m_failure.isEmpty()) return false;
    if (m_encoding == Encoding::Unknown && size > 0) {
        // The first two bytes tell UTF-16 apart: a byte order mark, or a '<' beside a zero byte,
        // which no part in UTF-8 or another byte encoding begins with.
        if (m_pending < 0) {
            m_pending = static_cast<unsigned char>(*data++);
            --size;
            if (size == 0) return true;
        }
        const int first = m_pending, second = static_cast<unsigned char>(*data);
        m_pending = -1;
        if ((first == 0xFF && second == 0xFE) || (first == '<' && second == 0)) m_encoding = Encoding::Utf16Le;
        else if ((first == 0xFE && second == 0xFF) || (first == 0 && second == '<')) m_encoding = Encoding::Utf16Be;
        else m_encoding = Encoding::Bytes;
        const char head = char(first);
        if (m_encoding == Encoding::Bytes) {
            if (!ScanBytes(&head, 1)) return false;
        } else {
            m_pending = first;
        }
    }
    return m_encoding == Encoding::Bytes ? ScanBytes(data, size) : ScanUnits(data, size);
}

// Each code unit of a part in UTF-16 as the byte it stands for in markup; a unit beyond ASCII
// is part of a name or a text and stands for a byte that marks nothing.
bool MarkupWatch::ScanUnits(const char* data, qint64 size) {
    char narrow[4096];
    int count = 0;
    for (qint64 i = 0; i < size; ++i) {
        const int byte = static_cast<unsigned char>(data[i]);
        if (m_pending < 0) {
            m_pending = byte;
            continue;
        }
        const int unit = m_encoding == Encoding::Utf16Le ? (byte << 8 | m_pending) : (m_pending << 8 | byte);
        m_pending = -1;
        narrow[count++] = unit < 0x80 ? char(unit) : char(0x80);
        if (count == int(sizeof narrow)) {
            if (!ScanBytes(narrow, count)) return false;
            count = 0;
        }
    }
    return ScanBytes(narrow, count);
}

bool MarkupWatch::ScanBytes(const char* data, qint64 size) {
    const char* const end = data + size;
    for (const char* at = data; at < end;) {
        if (m_state == State::Text) {
            // Text and white space up to the next tag, in one step.
            const void* open = std::memchr(at, '<', std::size_t(end - at));
            const char* stop = open ? static_cast<const char*>(open) : end;
            if (!Gap(stop - at)) return false;
            if (!open) break;
            m_gap = 0;
            m_state = State::Open;
            at = stop + 1;
            continue;
        }
        const char c = *at++;
        if (c == '<') m_gap = 0;
        else if (!Gap(1)) return false;
        if (!Tag(c)) return false;
        m_before = m_previous;
        m_previous = c;
    }
    return true;
}

// One byte after a '<': the kind of markup it opened, until that markup ends. A section is taken
// to end at the first end mark after its opening '<' and the byte that tells its kind, never
// later than the parser ends it, so what the parser reads as markup is always followed here.
bool MarkupWatch::Tag(char c) {
    switch (m_state) {
    case State::Text: break;
    case State::Open:
        if (c == '/') {
            m_state = State::EndTag;
        } else if (c == '!') {
            m_state = State::Bang;
        } else if (c == '?') {
            m_state = State::Instruction;
        } else {
            m_state = State::StartTag;
            m_attributes = 0;
            ++m_depth;
            if (m_counters) m_counters->deepestNesting = std::max(m_counters->deepestNesting, m_depth);
            if (m_bounds.maxDepth >= 0 && m_depth > m_bounds.maxDepth)
                return Fail(QStringLiteral("%1 中的元素嵌套过深(超过 %2 层),无法导入").arg(m_part).arg(m_bounds.maxDepth));
        }
        break;
    case State::StartTag:
        if (c == '"' || c == '\'') {
            m_quote = c;
            m_state = State::Quoted;
        } else if (c == '=') {
            ++m_attributes;
            if (m_counters) m_counters->mostAttributes = std::max(m_counters->mostAttributes, m_attributes);
            if (m_bounds.maxAttributes >= 0 && m_attributes > m_bounds.maxAttributes)
                return Fail(QStringLiteral("%1 中有元素的属性过多(超过 %2 个),无法导入").arg(m_part).arg(m_bounds.maxAttributes));
        } else if (c == '>') {
            if (m_previous == '/') m_depth = std::max(0, m_depth - 1);  // an empty element: closed as it opens
            m_state = State::Text;
        }
        break;
    case State::Quoted:
        if (c == m_quote) m_state = State::StartTag;
        break;
    case State::EndTag:
        if (c == '>') {
            m_depth = std::max(0, m_depth - 1);
            m_state = State::Text;
        }
        break;
    case State::Bang:
        m_state = c == '-' ? State::Comment : c == '[' ? State::Data : State::Declaration;
        break;
    case State::Comment:
        if (c == '>' && m_previous == '-' && m_before == '-') m_state = State::Text;
        break;
    case State::Data:
        if (c == '>' && m_previous == ']' && m_before == ']') m_state = State::Text;
        break;
    case State::Instruction:
        if (c == '>' && m_previous == '?') m_state = State::Text;
        break;
    case State::Declaration:
        if (c == '>') m_state = State::Text;
        break;
    }
    return true;
}

}  // namespace platform::sheet::detail
