#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// Builds a zip archive of uncompressed members in memory, so that tests can hand the reader
// workbooks with exactly the markup they need.
class StoredZip {
public:
    StoredZip& Add(const QString& name, const QByteArray& content);
    // A member packed with deflate, its text given as pieces each repeated `count` times: each
    // piece is packed once and its packed bytes repeated, so a text of gigabytes costs no more
    // than its pieces to make (a test's deflate bomb).
    struct Piece {
        QByteArray text;
        qint64 count = 1;
    };
    StoredZip& AddDeflated(const QString& name, const std::vector<Piece>& pieces);
    // A member packed whole with deflate at zlib's default level, as LibreOffice packs its parts.
    StoredZip& AddPacked(const QString& name, const QByteArray& content);
    QByteArray Build() const;
    // Builds the archive in the zip64 form, as some writers do whatever its size: every size and
    // offset of the headers and the directory marked and given in zip64 fields, and a zip64 end
    // record.
    StoredZip& Zip64() {
        m_zip64 = true;
        return *this;
    }

    // A minimal .xlsx around a sheet's <sheetData> content and an optional shared-string table;
    // `leaveOutStrings` names the table in the relationships but leaves its part out.
    // `workbookTail` goes into the workbook part after its sheets (a <calcPr/>).
    static QByteArray Xlsx(const QByteArray& sheetData, const QByteArray& sharedStrings = {}, bool leaveOutStrings = false,
                           const QByteArray& workbookTail = {});
    // A minimal .ods around the rows of its first table; with a meta.xml naming `generator` when
    // one is given.
    static QByteArray Ods(const QByteArray& rows, const QByteArray& generator = {});

private:
    struct Member {
        QString name;
        QByteArray data;
        quint32 method = 0;
        quint32 crc = 0;
        quint32 size = 0;
    };
    std::vector<Member> m_members;
    bool m_zip64 = false;
};
