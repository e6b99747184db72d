#pragma once

#include <QString>

namespace platform::sheet {
struct ReadCounters;
}

namespace platform::sheet::detail {

// What the bytes of one part may hold before the XML parser sees them. The parser keeps a
// record for every open element, compares each attribute of an element with all the others and
// gathers a stretch without markup whole: a few packed bytes could otherwise cost gigabytes or
// minutes. Negative bounds are not checked.
struct MarkupBounds {
    qint64 maxGap = -1;      // bytes between two '<'
    int maxDepth = -1;       // elements open at once
    int maxAttributes = -1;  // attributes (namespace declarations included) of one element
};

// Follows the markup of a part as it is unpacked, in the pieces the parser will get: start and
// end tags, the attributes of a start tag, and the comments, character data sections and
// instructions whose contents are no markup. A piece passing a bound is refused before the
// parser has it; what the part came to is counted as it goes. A part in UTF-16 (told by its
// byte order mark or its first '<', as the parser tells it) is followed by its code units, and
// its stretches without markup are counted in units.
class MarkupWatch {
public:
    MarkupWatch(const QString& part, const MarkupBounds& bounds, ReadCounters* counters)
        : m_part(part), m_bounds(bounds), m_counters(counters) {}

    // False when the bytes pass a bound; Failure() then says why, for the user.
    bool Scan(const char* data, qint64 size);
    const QString& Failure() const { return m_failure; }

private:
    enum class Encoding { Unknown, Bytes, Utf16Le, Utf16Be };
    bool ScanBytes(const char* data, qint64 size);
    bool ScanUnits(const char* data, qint64 size);
    enum class State { Text, Open, StartTag, Quoted, EndTag, Bang, Comment, Data, Declaration, Instruction };
    bool Gap(qint64 bytes);
    bool Tag(char c);
    bool Fail(const QString& why);

    QString m_part;
    MarkupBounds m_bounds;
    ReadCounters* m_counters;
    Encoding m_encoding = Encoding::Unknown;
    int m_pending = -1;  // the first byte of a unit or of the part, until its second comes
    State m_state = State::Text;
    char m_quote = 0;
    char m_previous = 0;  // the byte before, within a tag or a section
    char m_before = 0;    // the byte before that, for the ends of comments and data sections
    qint64 m_gap = 0;
    int m_depth = 0;
    int m_attributes = 0;
    QString m_failure;
};

}  // namespace platform::sheet::detail
