#include "platform/sheet/SheetReaderBackends.h"

#include "platform/variant/OleDateTime.h"

#include <QFile>

#include <freexl.h>

namespace platform::sheet::detail {

namespace {

// Closes the handle however the reading ends.
class XlsHandle {
public:
    XlsHandle() = default;
    XlsHandle(const XlsHandle&) = delete;
    XlsHandle& operator=(const XlsHandle&) = delete;
    ~XlsHandle() {
        if (m_handle) freexl_close(m_handle);
    }
    const void** Out() { return &m_handle; }
    const void* Get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

SheetResult Failed(const QString& what, int code) {
    return SheetResult::Failed(QStringLiteral("%1(错误代码 %2)").arg(what).arg(code));
}

// The legacy reader gives dates and times as text; the imports want the serial number that a
// spreadsheet keeps, as for the other formats.
Variant DateValue(const char* text, bool timeOnly) {
    const QString s = QString::fromUtf8(text);
    OleDateTime d;
    if (timeOnly) {
        if (!d.ParseDateTime(QStringLiteral("1899-12-30 ") + s)) return Variant(s);
    } else if (!d.ParseDateTime(s)) {
        return Variant(s);
    }
    return Variant(d.m_dt);
}

}  // namespace

SheetResult ReadXls(const QString& path, const ReadLimits& limits, SheetData& out) {
    const QByteArray name = QFile::encodeName(path);
    // First only the workbook's description: the full reading sizes its cell table by the
    // sheet's declared dimensions, which a hostile file may set to anything.
    unsigned int rows = 0;
    unsigned short columns = 0;
    {
        XlsHandle info;
        const int rc = freexl_open_info(name.constData(), info.Out());
        if (rc != FREEXL_OK) return Failed(QStringLiteral("无法读取 .xls 文件"), rc);
        unsigned int value = 0;
        if (freexl_get_info(info.Get(), FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK && value != FREEXL_BIFF_PLAIN)
            return SheetResult::Failed(QStringLiteral("文件有密码保护,无法导入"));
        if (freexl_get_info(info.Get(), FREEXL_BIFF_SHEET_COUNT, &value) != FREEXL_OK || value == 0)
            return SheetResult::Failed(QStringLiteral("工作簿中没有工作表"));
        if (freexl_select_active_worksheet(info.Get(), 0) == FREEXL_OK &&
            freexl_worksheet_dimensions(info.Get(), &rows, &columns) == FREEXL_OK &&
            static_cast<long long>(rows) * columns > limits.maxScannedCells)
            return SheetResult::Failed(QStringLiteral("工作表过大(%1行 × %2列),无法导入").arg(rows).arg(columns));
    }
    XlsHandle xls;
    int rc = freexl_open(name.constData(), xls.Out());
    if (rc != FREEXL_OK) return Failed(QStringLiteral("无法读取 .xls 文件"), rc);
    rc = freexl_select_active_worksheet(xls.Get(), 0);
    if (rc != FREEXL_OK) return Failed(QStringLiteral("无法读取第一个工作表"), rc);
    rc = freexl_worksheet_dimensions(xls.Get(), &rows, &columns);
    if (rc != FREEXL_OK) return Failed(QStringLiteral("无法读取工作表大小"), rc);
    if (static_cast<long long>(rows) * columns > limits.maxScannedCells || rows > unsigned(kMaxRows))
        return SheetResult::Failed(QStringLiteral("工作表过大(%1行 × %2列),无法导入").arg(rows).arg(columns));

    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(xls.Get(), r, c, &cell) != FREEXL_OK) continue;
            Variant value;
            switch (cell.type) {
            case FREEXL_CELL_INT: value = Variant(double(cell.value.int_value)); break;
            case FREEXL_CELL_DOUBLE: value = Variant(cell.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                if (cell.value.text_value) value = Variant(QString::fromUtf8(cell.value.text_value));
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
                if (cell.value.text_value) value = DateValue(cell.value.text_value, false);
                break;
            case FREEXL_CELL_TIME:
                if (cell.value.text_value) value = DateValue(cell.value.text_value, true);
                break;
            default: break;
            }
            if (value.isEmpty() || (value.vt() == VT_BSTR && value.text().isEmpty())) continue;
            if (static_cast<long long>(out.ValueCount()) >= limits.maxValues)
                return SheetResult::Failed(QStringLiteral("工作表中的数据过多,无法导入"));
            out.Put(int(r) + 1, int(c) + 1, value);
        }
    }
    return {};
}

}  // namespace platform::sheet::detail
