#include "platform/sheet/XmlReader.h"

#include "platform/sheet/SheetFiller.h"
#include "platform/sheet/ZipArchive.h"

#include <QIODevice>
#include <QStringDecoder>

#include <expat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::sheet::detail {

namespace {

// Between a namespace and a local name in the names the parser reports: a character no name
// and no namespace of a well-formed part can hold.
constexpr char kSeparator = '\x1F';
// Packed bytes are unpacked ReadBuffers::pieceBytes at a time for the parser, or as many as it
// holds of a piece of markup it has not seen the end of: each time it is fed it reads that piece
// again from its start, so the feeds grow with it and it reads a piece of any size a few times,
// not once a feed. The parser is stopped when tokensAhead tokens or charactersAhead characters
// are read ahead, until the reader has taken them.

// The first bytes of a part show its encoding (ForeignSignature): the first feed holds them.
constexpr qint64 kSignatureBytes = 4;

// The memory the parser holds, counted on every allocation it makes: a part it would need more
// for is refused with the allocation that would pass the bound.
struct Account {
    qint64 held = 0;
    qint64 bound = -1;
    bool refused = false;
    ReadCounters* counters = nullptr;
};
thread_local Account* t_account = nullptr;

struct alignas(std::max_align_t) Header {
    std::size_t size;
    Account* account;
};

bool Take(Account* a, std::size_t size) {
    if (!a) return true;
    if (a->bound >= 0 && a->held + qint64(size) > a->bound) {
        a->refused = true;
        return false;
    }
    a->held += qint64(size);
    if (a->counters && a->held > a->counters->parserBytes) a->counters->parserBytes = a->held;
    return true;
}

void* Allocate(std::size_t size) {
    if (!Take(t_account, size)) return nullptr;
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (!h) {
        if (t_account) t_account->held -= qint64(size);
        return nullptr;
    }
    *h = {size, t_account};
    return h + 1;
}

void Release(void* p) {
    if (!p) return;
    Header* h = static_cast<Header*>(p) - 1;
    if (h->account) h->account->held -= qint64(h->size);
    std::free(h);
}

void* Reallocate(void* p, std::size_t size) {
    if (!p) return Allocate(size);
    Header* h = static_cast<Header*>(p) - 1;
    const Header old = *h;
    if (size > old.size && !Take(old.account, size - old.size)) return nullptr;
    auto* grown = static_cast<Header*>(std::realloc(h, sizeof(Header) + size));
    if (!grown) {
        if (old.account && size > old.size) old.account->held -= qint64(size - old.size);
        return nullptr;
    }
    if (old.account && size < old.size) old.account->held -= qint64(old.size - size);
    grown->size = size;
    return grown + 1;
}

const XML_Memory_Handling_Suite kCountedMemory{Allocate, Reallocate, Release};

// The parser's allocations are counted against `a` while it runs.
class Counting {
public:
    explicit Counting(Account* a) : m_previous(t_account) { t_account = a; }
    ~Counting() { t_account = m_previous; }
    Counting(const Counting&) = delete;
    Counting& operator=(const Counting&) = delete;

private:
    Account* m_previous;
};

// The encodings a part may be in: those whose markup reads as UTF-8 or UTF-16 does. A part in
// ASCII is UTF-8 (the parser refuses any other byte in it), and some XML libraries declare it
// when they write every other character as a reference.
bool AcceptedEncoding(const char* name) {
    for (const char* accepted : {"UTF-8", "UTF-16", "UTF-16LE", "UTF-16BE", "US-ASCII"})
        if (qstricmp(name, accepted) == 0) return true;
    return false;
}

// The encodings the first bytes of a part show when they are neither UTF-8 nor UTF-16 (the
// parser would take them for bytes of UTF-8 and refuse them as damage): EBCDIC and UCS-4.
const char* ForeignSignature(const char* data, qint64 size) {
    if (size < 4) return nullptr;
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    if (b[0] == 0x4C && b[1] == 0x6F && b[2] == 0xA7 && b[3] == 0x94) return "EBCDIC";
    const bool ucs4 = (b[0] == 0 && b[1] == 0 && (b[2] == 0 || b[2] == 0xFE || b[2] == 0x3C)) ||
                      (b[2] == 0 && b[3] == 0 && (b[0] == 0x3C || b[0] == 0xFF || b[1] == 0x3C));
    return ucs4 ? "UCS-4" : nullptr;
}

QString Damaged(const QString& part, qint64 line, qint64 column) {
    return QStringLiteral("文件已损坏(%1 第%2行第%3列无法解析)").arg(part).arg(line).arg(column);
}

QString UnsupportedEncoding(const QString& part, const QString& encoding) {
    return QStringLiteral("%1 使用的字符编码 %2 不受支持(只支持 UTF-8 和 UTF-16),无法导入").arg(part, encoding);
}

// A hash of a name, eight bytes at a time: two names alike are told apart with certainty for the
// count of names, which is all it serves (a rare clash counts two names as one).
std::uint64_t NameHash(const char* s, std::size_t n) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s + i, 8);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, s + i, n - i);
    h = (h ^ tail) * 0x94D049BB133111EBull;
    h ^= h >> 29;
    return h | 1;  // 0 marks a free slot
}

}  // namespace

// The parser of one part and what it has met of the bounds, behind the handlers.
struct XmlReader::Parser {
    XmlReader& reader;
    const MarkupBounds bounds;
    ReadCounters* counters;
    Account account;
    XML_Parser xml = nullptr;
    QString failure;
    qint64 fed = 0;
    bool started = false;    // the first bytes were fed
    bool suspended = false;  // stopped in a handler, to go on where it stopped
    bool finalFed = false;   // the last bytes were fed
    int depth = 0;
    int declarations = 0;  // namespace declarations of the element about to start
    std::vector<std::uint64_t> names;  // hashes of the names met, open addressing
    int nameCount = 0;
    // The namespaces met, each decoded once; names of one namespace mostly follow one another.
    struct Namespace {
        std::string bytes;
        QString text;
        std::uint64_t id;
    };
    std::vector<std::unique_ptr<Namespace>> namespaces;
    std::unordered_map<std::string_view, const Namespace*> namespaceOf;
    const Namespace* lastNamespace = nullptr;

    Parser(XmlReader& r, const MarkupBounds& b, ReadCounters* c) : reader(r), bounds(b), counters(c) {
        account.bound = b.maxParserBytes;
        account.counters = c;
        if (b.maxNames >= 0) {
            std::size_t tableSize = 64;
            while (tableSize < 2 * std::size_t(b.maxNames) + 2) tableSize *= 2;
            names.assign(tableSize, 0);
        }
        const Counting counting(&account);
        xml = XML_ParserCreate_MM(nullptr, &kCountedMemory, &kSeparator);
        if (!xml) return;
        XML_SetUserData(xml, this);
        XML_SetParamEntityParsing(xml, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetElementHandler(xml, &Parser::OnStart, &Parser::OnEnd);
        XML_SetCharacterDataHandler(xml, &Parser::OnText);
        XML_SetStartNamespaceDeclHandler(xml, &Parser::OnNamespace);
        XML_SetStartDoctypeDeclHandler(xml, &Parser::OnDoctype);
        XML_SetXmlDeclHandler(xml, &Parser::OnDeclaration);
        XML_SetUnknownEncodingHandler(xml, &Parser::OnUnknownEncoding, this);
    }
    ~Parser() {
        const Counting counting(&account);
        if (xml) XML_ParserFree(xml);
    }

    static Parser& Of(void* data) { return *static_cast<Parser*>(data); }

    // Ends the reading for good; the first reason is the one told.
    void Fail(const QString& why) {
        if (failure.isEmpty()) failure = why;
        XML_StopParser(xml, XML_FALSE);
    }
    const QString& Part() const { return reader.m_part; }

    void TooManyAttributes() {
        Fail(QStringLiteral("%1 中有元素的属性过多(超过 %2 个),无法导入").arg(Part()).arg(bounds.maxAttributes));
    }

    // Counts a name (a local name in a namespace, or a prefix) against the bounds on names.
    bool Judge(const Namespace* ns, const char* local, std::size_t size) {
        const std::size_t whole = ns ? ns->bytes.size() + 1 + size : size;
        if (bounds.maxNameBytes >= 0 && qint64(whole) > bounds.maxNameBytes) {
            Fail(QStringLiteral("%1 中有过长的名称(超过 %2 字节),无法导入").arg(Part()).arg(bounds.maxNameBytes));
            return false;
        }
        if (names.empty()) return true;
        const std::uint64_t h = (NameHash(local, size) ^ (ns ? ns->id : 0)) | 1;
        std::size_t i = h & (names.size() - 1);
        while (names[i] != 0) {
            if (names[i] == h) return true;
            i = (i + 1) & (names.size() - 1);
        }
        names[i] = h;
        if (++nameCount > bounds.maxNames) {
            Fail(QStringLiteral("%1 中的名称过多(超过 %2 个),无法导入").arg(Part()).arg(bounds.maxNames));
            return false;
        }
        return true;
    }

    const Namespace* NamespaceOf(std::string_view bytes) {
        if (lastNamespace && lastNamespace->bytes == bytes) return lastNamespace;
        if (const auto it = namespaceOf.find(bytes); it != namespaceOf.end()) return lastNamespace = it->second;
        auto ns = std::make_unique<Namespace>();
        ns->bytes.assign(bytes);
        ns->text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        ns->id = NameHash(bytes.data(), bytes.size()) * 0x9E3779B97F4A7C15ull;
        lastNamespace = ns.get();
        namespaceOf.emplace(std::string_view(ns->bytes), ns.get());
        namespaces.push_back(std::move(ns));
        return lastNamespace;
    }

    // A name as the parser reports it, its namespace and local name apart, judged against the
    // bounds on names when `judge` says so. False when it passes one.
    bool Name(const char* name, QStringView& ns, Span& local, bool judge = true) {
        const std::size_t size = std::strlen(name);
        const Namespace* space = nullptr;
        const char* localName = name;
        if (const void* sep = std::memchr(name, kSeparator, size)) {
            localName = static_cast<const char*>(sep) + 1;
            space = NamespaceOf(std::string_view(name, std::size_t(localName - 1 - name)));
        }
        const std::size_t localSize = size - std::size_t(localName - name);
        if (judge && !Judge(space, localName, localSize)) return false;
        ns = space ? QStringView(space->text) : QStringView();
        local = reader.m_chars.Append(localName, qsizetype(localSize));
        return true;
    }

    Event& Push(TokenType type) {
        Event& e = reader.m_events.emplace_back();
        e.type = type;
        return e;
    }

    // Stops the parser when the reader has enough to take.
    void Enough() {
        const ReadBuffers& ahead = reader.m_buffers;
        if (reader.m_events.size() < std::size_t(ahead.tokensAhead) && reader.m_chars.Size() < ahead.charactersAhead) return;
        XML_ParsingStatus status;
        XML_GetParsingStatus(xml, &status);
        if (status.parsing == XML_PARSING) XML_StopParser(xml, XML_TRUE);
    }

    static void XMLCALL OnNamespace(void* data, const XML_Char* prefix, const XML_Char*) {
        Parser& p = Of(data);
        if (!p.failure.isEmpty()) return;
        if (++p.declarations > p.bounds.maxAttributes && p.bounds.maxAttributes >= 0) return p.TooManyAttributes();
        if (prefix) p.Judge(nullptr, prefix, std::strlen(prefix));
    }

    static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
        Parser& p = Of(data);
        if (!p.failure.isEmpty()) return;
        ++p.depth;
        if (p.counters) p.counters->deepestNesting = std::max(p.counters->deepestNesting, p.depth);
        if (p.bounds.maxDepth >= 0 && p.depth > p.bounds.maxDepth)
            return p.Fail(QStringLiteral("%1 中的元素嵌套过深(超过 %2 层),无法导入").arg(p.Part()).arg(p.bounds.maxDepth));
        int count = p.declarations;
        p.declarations = 0;
        for (const XML_Char** a = atts; *a; a += 2) ++count;
        if (p.counters) p.counters->mostAttributes = std::max(p.counters->mostAttributes, count);
        if (p.bounds.maxAttributes >= 0 && count > p.bounds.maxAttributes) return p.TooManyAttributes();
        Event& e = p.Push(StartElement);
        if (!p.Name(name, e.ns, e.name)) return;
        e.attributeBegin = p.reader.m_attributes.size();
        for (const XML_Char** a = atts; *a; a += 2) {
            Attribute& attribute = p.reader.m_attributes.emplace_back();
            if (!p.Name(a[0], attribute.ns, attribute.name)) return;
            attribute.value = p.reader.m_chars.Append(a[1], qsizetype(std::strlen(a[1])));
        }
        e.attributeEnd = p.reader.m_attributes.size();
        e.line = qint64(XML_GetCurrentLineNumber(p.xml));
        e.column = qint64(XML_GetCurrentColumnNumber(p.xml));
        p.Enough();
    }

    static void XMLCALL OnEnd(void* data, const XML_Char* name) {
        Parser& p = Of(data);
        if (!p.failure.isEmpty()) return;
        --p.depth;
        std::vector<Event>& events = p.reader.m_events;
        if (!events.empty() && events.back().type == StartElement) {  // an empty element: the name of its start
            const Event start = events.back();
            Event& e = p.Push(EndElement);
            e.ns = start.ns;
            e.name = start.name;
        } else {
            Event& e = p.Push(EndElement);
            p.Name(name, e.ns, e.name, false);  // judged at its start
        }
        p.Enough();
    }

    // Pieces of text one after another make one token.
    static void XMLCALL OnText(void* data, const XML_Char* s, int len) {
        Parser& p = Of(data);
        if (!p.failure.isEmpty()) return;
        std::vector<Event>& events = p.reader.m_events;
        if (!events.empty() && events.back().type == Characters) p.reader.m_chars.Extend(events.back().text, s, len);
        else p.Push(Characters).text = p.reader.m_chars.Append(s, len);
        p.Enough();
    }

    // No writer of workbooks declares a document type, and its entities would let a few bytes
    // stand for megabytes of text: a part with one is refused before its declarations are read.
    static void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        Parser& p = Of(data);
        p.Fail(QStringLiteral("文件已损坏(%1 含有文档类型声明)").arg(p.Part()));
    }

    static void XMLCALL OnDeclaration(void* data, const XML_Char*, const XML_Char* encoding, int) {
        Parser& p = Of(data);
        if (encoding && !AcceptedEncoding(encoding)) p.Fail(UnsupportedEncoding(p.Part(), QString::fromUtf8(encoding)));
    }

    static int XMLCALL OnUnknownEncoding(void* data, const XML_Char* name, XML_Encoding*) {
        Parser& p = Of(data);
        if (p.failure.isEmpty()) p.failure = UnsupportedEncoding(p.Part(), QString::fromUtf8(name));
        return XML_STATUS_ERROR;
    }
};

// Decodes what the parser reports (always UTF-8) after what the pool holds.
XmlReader::Span XmlReader::Chars::Append(const char* utf8, qsizetype n) {
    if (m_size + n > m_capacity) {  // never more UTF-16 units than bytes
        const qsizetype capacity = std::max(2 * m_capacity, m_size + n + 1024);
        auto grown = std::make_unique<char16_t[]>(std::size_t(capacity));
        if (m_size > 0) std::memcpy(grown.get(), m_data.get(), std::size_t(m_size) * sizeof(char16_t));
        m_data = std::move(grown);
        m_capacity = capacity;
    }
    // Names and most values are ASCII (references, numbers, styles): widened as they are.
    char16_t* const ascii = m_data.get() + m_size;
    qsizetype w = 0;
    while (w < n && static_cast<signed char>(utf8[w]) >= 0) {
        ascii[w] = char16_t(utf8[w]);
        ++w;
    }
    if (w < n) {
        // Stateless, as the parser hands over whole characters; a U+FEFF a text starts with is kept.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        QChar* const out = reinterpret_cast<QChar*>(m_data.get() + m_size);
        w = decoder.appendToBuffer(out, QByteArrayView(utf8, n)) - out;
    }
    const Span span{m_size, w};
    m_size += w;
    return span;
}

// Every view into the characters of a batch ends with it. In builds with checks the next batch
// is written elsewhere and the old one is overwritten with U+FFFF, which no XML text holds, then
// released: a view kept past its batch reads what no part can hold (or is reported by the
// address sanitizer), never the characters of another token.
void XmlReader::Chars::Clear() {
#ifndef NDEBUG
    constexpr qsizetype kFresh = 4096;
    auto fresh = std::make_unique_for_overwrite<char16_t[]>(std::size_t(kFresh));
    std::fill(m_data.get(), m_data.get() + m_size, u'\xFFFF');
    m_data = std::move(fresh);
    m_capacity = kFresh;
#endif
    m_size = 0;
}

XmlReader::XmlReader(QIODevice& device, const QString& part, const MarkupBounds& bounds, ReadCounters* counters,
                     const ReadBuffers& buffers)
    : m_device(device), m_part(part),
      m_buffers{std::max<qint64>(buffers.pieceBytes, 1), std::max(buffers.tokensAhead, 1),
                std::max<qsizetype>(buffers.charactersAhead, 1)},
      m_parser(std::make_unique<Parser>(*this, bounds, counters)) {
    if (!m_parser->xml) Refuse(QStringLiteral("内存不足,无法导入"));
    // A start and the end of an empty element come together, beyond the tokens asked for.
    m_events.reserve(std::size_t(std::min(m_buffers.tokensAhead, 4096)) + 2);
}

XmlReader::~XmlReader() = default;

XmlReader::TokenType XmlReader::readNext() {
    if (m_token == EndDocument) return m_token;
    if (m_next == m_events.size()) Fill();
    ++m_moves;
    m_token = m_events[m_next++].type;
    return m_token;
}

void XmlReader::skipCurrentElement() {
    int depth = 1;
    while (depth > 0) {
        switch (readNext()) {
        case StartElement: ++depth; break;
        case EndElement: --depth; break;
        case EndDocument: return;
        default: break;
        }
    }
}

void XmlReader::refuseHere() const {
    Refuse(Damaged(m_part, lineNumber(), columnNumber()));
}

void XmlReader::Refuse(const QString& why) const { throw ReadRefused(why); }

void XmlReader::UsedAfterMove() const {
#ifndef NDEBUG
    qFatal("XmlReader: attributes of %s used after the reader moved on", qPrintable(m_part));
#endif
    Refuse(QStringLiteral("读取 %1 时出错,无法导入").arg(m_part));
}

// Reads on until the parser has something for the reader, or the part has ended.
void XmlReader::Fill() {
    Parser& p = *m_parser;
    m_events.clear();
    m_attributes.clear();
    m_chars.Clear();
    m_next = 0;
    while (m_events.empty()) {
        if (p.finalFed && !p.suspended) {
            m_events.emplace_back().type = EndDocument;
            return;
        }
        XML_Status status;
        {
            const Counting counting(&p.account);
            if (p.suspended) {
                status = XML_ResumeParser(p.xml);
            } else {
                const qint64 index = XML_GetCurrentByteIndex(p.xml);
                const qint64 held = p.fed - std::max<qint64>(index, 0);
                // Never so much that the markup held could pass its bound by more than a piece.
                const qint64 room = p.bounds.maxMarkupBytes < 0 ? held : p.bounds.maxMarkupBytes + 1 - held;
                qint64 want = std::min<qint64>(std::max(m_buffers.pieceBytes, std::min(held, room)), 1 << 30);
                if (!p.started) want = std::max(want, kSignatureBytes);
                void* buffer = XML_GetBuffer(p.xml, int(want));
                if (!buffer) status = XML_STATUS_ERROR;
                else {
                    qint64 n = m_device.read(static_cast<char*>(buffer), want);
                    // The device may give fewer bytes than asked; the signature is read whole.
                    while (!p.started && n > 0 && n < kSignatureBytes) {
                        const qint64 more = m_device.read(static_cast<char*>(buffer) + n, want - n);
                        if (more <= 0) {
                            if (more < 0) n = more;
                            break;
                        }
                        n += more;
                    }
                    if (n < 0) {
                        const auto* stream = dynamic_cast<const MemberStream*>(&m_device);
                        Refuse(stream && !stream->Failure().isEmpty() ? stream->Failure()
                                                                      : QStringLiteral("文件已损坏(无法解压 %1)").arg(m_part));
                    }
                    if (!p.started && n > 0) {
                        p.started = true;
                        if (const char* foreign = ForeignSignature(static_cast<const char*>(buffer), n))
                            Refuse(UnsupportedEncoding(m_part, QString::fromLatin1(foreign)));
                    }
                    p.fed += n;
                    p.finalFed = n == 0;
                    status = XML_ParseBuffer(p.xml, int(n), p.finalFed);
                }
            }
        }
        p.suspended = status == XML_STATUS_SUSPENDED;
        if (!p.failure.isEmpty()) Refuse(p.failure);
        if (status == XML_STATUS_ERROR) {
            if (p.account.refused)
                Refuse(QStringLiteral("%1 中的标记过于复杂(解析需要的内存超过 %2 MB),无法导入")
                           .arg(m_part)
                           .arg(p.bounds.maxParserBytes >> 20));
            if (XML_GetErrorCode(p.xml) == XML_ERROR_NO_MEMORY) Refuse(QStringLiteral("内存不足,无法导入"));
            Refuse(Damaged(m_part, qint64(XML_GetErrorLineNumber(p.xml)), qint64(XML_GetErrorColumnNumber(p.xml))));
        }
        if (status == XML_STATUS_OK && !p.finalFed) {
            // What the parser keeps of a piece of markup it has not seen the end of.
            const qint64 held = p.fed - std::max<qint64>(XML_GetCurrentByteIndex(p.xml), 0);
            if (p.counters && held > p.counters->longestMarkup) p.counters->longestMarkup = held;
            if (p.bounds.maxMarkupBytes >= 0 && held > p.bounds.maxMarkupBytes)
                Refuse(QStringLiteral("%1 中有过长的标记(超过 %2 MB),无法导入").arg(m_part).arg(p.bounds.maxMarkupBytes >> 20));
        }
    }
}

void XmlAttributes::CheckCurrent() const {
    if (m_move != m_reader->m_moves) m_reader->UsedAfterMove();
}

std::size_t XmlAttributes::Find(QStringView ns, QStringView name) const {
    CheckCurrent();
    for (std::size_t i = m_begin; i < m_end; ++i) {
        const XmlReader::Attribute& a = m_reader->m_attributes[i];
        if (m_reader->View(a.name) == name && a.ns == ns) return i;
    }
    return m_end;
}

QStringView XmlAttributes::value(QStringView ns, QStringView name) const {
    const std::size_t i = Find(ns, name);
    return i == m_end ? QStringView() : m_reader->View(m_reader->m_attributes[i].value);
}

QStringView XmlAttributes::value(QLatin1StringView localName) const {
    CheckCurrent();
    for (std::size_t i = m_begin; i < m_end; ++i) {
        const XmlReader::Attribute& a = m_reader->m_attributes[i];
        if (m_reader->View(a.name) == localName) return m_reader->View(a.value);
    }
    return {};
}

bool XmlAttributes::hasAttribute(QStringView ns, QStringView name) const { return Find(ns, name) != m_end; }

}  // namespace platform::sheet::detail
