#pragma once

#include "platform/sheet/XmlReader.h"
#include "platform/sheet/XlsxWriter.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace platform::sheet {
struct ReadCounters;
}

namespace platform::sheet::detail {

class MemberStream;

// The members of a zip archive held in memory (the container of .xlsx and .ods files). Only the
// central directory is trusted for names and sizes, and every member unpacks to no more than it
// declares, so the bound checked on opening holds for everything read later.
class ZipArchive {
public:
    // Reads the directory; refuses archives whose members would unpack beyond `maxUnpackedBytes`,
    // and archives of more than `maxEntries` members, before keeping any: each member costs a
    // record and two index entries, and no writer packs a workbook into that many.
    SheetResult Open(const QByteArray& bytes, qint64 maxUnpackedBytes,
                     qint64 maxEntries = std::numeric_limits<qint64>::max());
    int EntryCount() const { return int(m_members.size()); }
    // What a member declares it unpacks to (no more is ever read of it); -1 when there is none.
    qint64 UnpackedSize(const QString& name) const;

    // Bounds for the members streamed afterwards: all of them together unpack to no more than
    // `unpackBudget` bytes, nor to more than `earned` gives at each piece, when given, and the
    // parser of each keeps `markup` (see XmlPart). What is unpacked and parsed is counted in
    // `counters`. The parsers read in pieces of `buffers`. A reading that passes what `earned`
    // gives is refused with the words `unearned` gives, when it gives any.
    void Bound(qint64 unpackBudget, const MarkupBounds& markup, ReadCounters* counters, const ReadBuffers& buffers = {},
               std::function<qint64()> earned = {}, std::function<QString()> unearned = {});
    const MarkupBounds& Markup() const { return m_markup; }
    const ReadBuffers& Buffers() const { return m_buffers; }
    ReadCounters* Counters() const { return m_counters; }

    QStringList Names() const;
    bool Contains(const QString& name) const { return Find(name) != nullptr; }
    // Unpacks a member whole; fails with a message when it is missing or damaged.
    SheetResult Read(const QString& name, QByteArray& out) const;
    // A member unpacked piece by piece as it is read, for a parser; each member once in a
    // reading. Null with `why` set when it is missing, damaged or already read.
    std::unique_ptr<QIODevice> Stream(const QString& name, QString& why) const;

private:
    struct Member {
        QString name;
        quint32 method = 0;
        quint32 crc = 0;
        quint32 packedSize = 0;
        quint32 unpackedSize = 0;
        quint32 localOffset = 0;
    };
    friend class MemberStream;
    const Member* Find(const QString& name) const;
    std::unique_ptr<MemberStream> OpenMember(const Member& m, QString& why) const;

    QByteArray m_bytes;
    std::vector<Member> m_members;
    // The first member of each name, and of each name case-folded: parts are looked up once for
    // every relationship a file lists, so a lookup must not walk the whole directory.
    QHash<QString, std::size_t> m_byName;
    QHash<QString, std::size_t> m_byFoldedName;
    // The bounds of the reading and what it has used of them.
    qint64 m_unpackBudget = -1;
    std::function<qint64()> m_earned;
    std::function<QString()> m_unearned;
    MarkupBounds m_markup;
    ReadBuffers m_buffers;
    ReadCounters* m_counters = nullptr;
    mutable qint64 m_unpacked = 0;
    mutable QSet<const Member*> m_streamed;
};

// One member of a ZipArchive being unpacked (see ZipArchive::Stream). A read that goes wrong
// ends the stream; Failure() then says why, for the message to the user.
class MemberStream final : public QIODevice {
public:
    MemberStream(const ZipArchive& zip, const QByteArray& name, const char* packed, qint64 packedSize, quint32 method,
                 quint32 crc, quint32 unpackedSize);
    ~MemberStream() override;
    bool isSequential() const override { return true; }
    bool atEnd() const override { return (m_done || !m_failure.isEmpty()) && QIODevice::atEnd(); }
    const QString& Failure() const { return m_failure; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 Fail(const QString& why);
    bool Count(const char* data, qint64 size);

    const ZipArchive& m_zip;
    QString m_name;
    const char* m_packed;
    qint64 m_packedSize;
    quint32 m_method;
    quint32 m_crc;
    quint32 m_unpackedSize;
    struct Inflater;
    std::unique_ptr<Inflater> m_inflater;
    qint64 m_taken = 0;     // packed bytes used (stored members)
    qint64 m_produced = 0;  // unpacked bytes handed out
    unsigned long m_runningCrc = 0;
    bool m_done = false;
    QString m_failure;
};

}  // namespace platform::sheet::detail
