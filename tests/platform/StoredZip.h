#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// Builds a zip archive of uncompressed members in memory, so that tests can hand the reader
// workbooks with exactly the markup they need.
class StoredZip {
public:
    StoredZip& Add(const QString& name, const QByteArray& content) {
        m_members.emplace_back(name, content);
        return *this;
    }
    QByteArray Build() const;

    // A minimal .xlsx around a sheet's <sheetData> content and an optional shared-string table.
    static QByteArray Xlsx(const QByteArray& sheetData, const QByteArray& sharedStrings = {});
    // A minimal .ods around the rows of its first table.
    static QByteArray Ods(const QByteArray& rows);

private:
    std::vector<std::pair<QString, QByteArray>> m_members;
};
