#pragma once

#include "platform/sheet/XlsxWriter.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::sheet::detail {

// The members of a zip archive held in memory (the container of .xlsx and .ods files). Only the
// central directory is trusted for names and sizes, and every member unpacks to no more than it
// declares, so the bound checked on opening holds for everything read later.
class ZipArchive {
public:
    // Reads the directory; refuses archives whose members would unpack beyond `maxUnpackedBytes`.
    SheetResult Open(const QByteArray& bytes, qint64 maxUnpackedBytes);

    QStringList Names() const;
    bool Contains(const QString& name) const { return Find(name) != nullptr; }
    // Unpacks a member; fails with a message when it is missing or damaged.
    SheetResult Read(const QString& name, QByteArray& out) const;

private:
    struct Member {
        QString name;
        quint32 method = 0;
        quint32 crc = 0;
        quint32 packedSize = 0;
        quint32 unpackedSize = 0;
        quint32 localOffset = 0;
    };
    const Member* Find(const QString& name) const;

    QByteArray m_bytes;
    std::vector<Member> m_members;
    // The first member of each name, and of each name case-folded: parts are looked up once for
    // every relationship a file lists, so a lookup must not walk the whole directory.
    QHash<QString, std::size_t> m_byName;
    QHash<QString, std::size_t> m_byFoldedName;
};

}  // namespace platform::sheet::detail
