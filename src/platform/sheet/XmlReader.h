#pragma once

// A pull parser over libexpat for the XML parts of a zipped workbook, which come from anywhere.
// Every bound is judged by the parser as it reads, in its own handlers: a part passing one is
// refused before the parser holds or does more.

#include "platform/sheet/ReadBuffers.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

class QIODevice;

namespace platform::sheet {
struct ReadCounters;
}

namespace platform::sheet::detail {

// What one part may make the parser hold or do. Negative bounds are not checked.
struct MarkupBounds {
    // Bytes of one piece of markup the parser must have whole before it can read it: a tag with
    // its attributes, a comment, an instruction. Text is read in pieces as it comes.
    qint64 maxMarkupBytes = -1;
    int maxDepth = -1;       // elements open at once
    int maxAttributes = -1;  // attributes of one element, namespace declarations included
    int maxNameBytes = -1;   // one element or attribute name, its namespace included
    // Distinct element, attribute and prefix names in one part: the parser keeps each it has met
    // until the part ends.
    int maxNames = -1;
    qint64 maxParserBytes = -1;  // memory the parser holds at once
};

class XmlReader;

// The attributes of the element a reader stands on; valid until the reader moves on. Using them
// after it has moved is a fault of the caller that ends the reading at once (and the program,
// in builds with checks), never a look at another element's attributes.
class XmlAttributes {
public:
    // The value of an attribute in a namespace, or of one without a namespace for an empty `ns`.
    QStringView value(QStringView ns, QStringView name) const;
    // The value of an attribute by its local name, whatever its namespace.
    QStringView value(QLatin1StringView localName) const;
    bool hasAttribute(QStringView ns, QStringView name) const;

private:
    friend class XmlReader;
    XmlAttributes(const XmlReader* reader, std::size_t begin, std::size_t end, quint64 move)
        : m_reader(reader), m_begin(begin), m_end(end), m_move(move) {}
    // The attribute in a namespace by its name, or m_end.
    std::size_t Find(QStringView ns, QStringView name) const;
    void CheckCurrent() const;
    const XmlReader* m_reader;
    std::size_t m_begin, m_end;
    quint64 m_move;  // the reader's move they belong to
};

// Reads one part from a device as the tokens of QXmlStreamReader: the start and end of elements
// and their character data (comments, instructions and the declaration are left out; adjacent
// pieces of text, also across a comment, may come as one, or as several). A fault of the part, a
// bound passed or a failure of the device ends the reading with ReadRefused, naming the part.
// Names, texts and attribute values are views of what the reader has read ahead: they stay valid
// until it moves on, and must be copied to be kept longer.
class XmlReader {
public:
    enum TokenType { NoToken, StartElement, EndElement, Characters, EndDocument };

    XmlReader(QIODevice& device, const QString& part, const MarkupBounds& bounds, ReadCounters* counters,
              const ReadBuffers& buffers = {});
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    TokenType readNext();
    bool atEnd() const { return m_token == EndDocument; }
    // The local name and namespace of the element a start or end stands for.
    QStringView name() const { return View(Current().name); }
    QStringView namespaceUri() const { return Current().ns; }
    XmlAttributes attributes() const { return {this, Current().attributeBegin, Current().attributeEnd, m_moves}; }
    QStringView text() const { return View(Current().text); }
    // Where the element the reader stands on starts (for a start).
    qint64 lineNumber() const { return Current().line; }
    qint64 columnNumber() const { return Current().column; }
    // Reads on to the end of the element the reader stands on.
    void skipCurrentElement();
    // Refuses the part as damaged where the reader stands.
    [[noreturn]] void refuseHere() const;

private:
    struct Span {
        qsizetype at = 0, size = 0;
    };
    struct Attribute {
        QStringView ns;
        Span name, value;
    };
    struct Event {
        TokenType type = NoToken;
        QStringView ns;
        Span name, text;
        std::size_t attributeBegin = 0, attributeEnd = 0;
        qint64 line = 0, column = 0;
    };
    // The characters of the events read ahead, decoded from the parser's UTF-8.
    class Chars {
    public:
        Chars() : m_data(std::make_unique<char16_t[]>(4096)), m_capacity(4096) {}
        Span Append(const char* utf8, qsizetype bytes);
        void Extend(Span& span, const char* utf8, qsizetype bytes) { span.size += Append(utf8, bytes).size; }
        QStringView View(Span s) const { return {m_data.get() + s.at, s.size}; }
        qsizetype Size() const { return m_size; }
        void Clear();

    private:
        std::unique_ptr<char16_t[]> m_data;
        qsizetype m_size = 0, m_capacity = 0;
    };
    struct Parser;
    friend class XmlAttributes;
    friend struct Parser;

    const Event& Current() const { return m_next > 0 ? m_events[m_next - 1] : m_none; }
    QStringView View(Span s) const { return m_chars.View(s); }
    void Fill();
    [[noreturn]] void Refuse(const QString& why) const;
    [[noreturn]] void UsedAfterMove() const;

    QIODevice& m_device;
    QString m_part;
    ReadBuffers m_buffers;
    std::unique_ptr<Parser> m_parser;
    // The events read ahead and their characters, until the reader has taken them all.
    std::vector<Event> m_events;
    std::vector<Attribute> m_attributes;
    Chars m_chars;
    std::size_t m_next = 0;
    Event m_none;
    TokenType m_token = NoToken;
    quint64 m_moves = 0;  // tokens read so far
};

}  // namespace platform::sheet::detail
