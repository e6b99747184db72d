#pragma once

#include "platform/sheet/XlsxWriter.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace platform::sheet::detail {

// The compound document container of legacy .xls files: sectors chained through an
// allocation table, a directory of streams, small streams kept in a mini stream. Every chain
// is followed at most as many steps as the file has sectors, so a looping chain ends.
class CompoundFile {
public:
    SheetResult Open(const QByteArray& bytes);
    // A stream of the root storage by name (without regard to case); fails when it is missing.
    SheetResult ReadStream(const QString& name, QByteArray& out) const;
    bool HasStream(const QString& name) const;

private:
    struct Entry {
        QString name;
        int type = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };
    QByteArray Chain(const std::vector<std::uint32_t>& table, std::uint32_t start, int sectorSize,
                     const QByteArray& source, qsizetype sourceOffset, std::uint64_t size) const;
    const Entry* Find(const QString& name) const;

    QByteArray m_bytes;
    int m_sectorSize = 512;
    int m_miniSectorSize = 64;
    std::uint32_t m_miniCutoff = 4096;
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<Entry> m_entries;
    QByteArray m_miniStream;
};

}  // namespace platform::sheet::detail
