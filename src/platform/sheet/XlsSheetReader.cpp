#include "platform/sheet/SheetReaderBackends.h"

#include "platform/variant/OleDateTime.h"

#include <QDataStream>
#include <QFile>

#include <freexl.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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

static SheetResult ReadXlsHere(const QString& path, const ReadLimits& limits, SheetData& out) {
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

namespace {

constexpr int kChildSeconds = 60;

QByteArray Pack(const SheetResult& result, const SheetData& data) {
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s << result.ok << result.detail << quint32(data.ValueCount());
    for (const auto& [pos, value] : data.Values()) {
        s << qint32(pos.first) << qint32(pos.second) << quint8(value.vt());
        if (value.vt() == VT_BSTR)
            s << value.text();
        else if (value.vt() == VT_BOOL)
            s << bool(value.intBits() != 0);
        else
            s << value.realValue();
    }
    return bytes;
}

SheetResult Unpack(const QByteArray& bytes, const ReadLimits& limits, SheetData& out) {
    QDataStream s(bytes);
    SheetResult result;
    quint32 count = 0;
    s >> result.ok >> result.detail >> count;
    if (s.status() != QDataStream::Ok || count > quint64(limits.maxValues)) return SheetResult::Failed({});
    for (quint32 i = 0; i < count; ++i) {
        qint32 row = 0, column = 0;
        quint8 type = 0;
        s >> row >> column >> type;
        if (s.status() != QDataStream::Ok || row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
            return SheetResult::Failed({});
        if (type == VT_BSTR) {
            QString text;
            s >> text;
            out.Put(row, column, Variant(text));
        } else if (type == VT_BOOL) {
            bool b = false;
            s >> b;
            out.Put(row, column, Variant::Bool(b));
        } else {
            double d = 0;
            s >> d;
            out.Put(row, column, Variant(d));
        }
    }
    if (s.status() != QDataStream::Ok) return SheetResult::Failed({});
    return result;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

}  // namespace

// The legacy-format library misreads damaged files outside its buffers. A worksheet that
// breaks it must not take the program with it, so it reads in a child process that hands the
// values back through a pipe; a child that dies or hangs means a damaged file.
SheetResult ReadXls(const QString& path, const ReadLimits& limits, SheetData& out) {
    const SheetResult damaged = SheetResult::Failed(QStringLiteral("文件已损坏,无法读取"));
    int fds[2];
    if (::pipe(fds) != 0) return SheetResult::Failed(QStringLiteral("无法读取 .xls 文件(无法创建管道)"));
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return SheetResult::Failed(QStringLiteral("无法读取 .xls 文件(无法创建进程)"));
    }
    if (child == 0) {
        ::close(fds[0]);
        SheetData data;
        const SheetResult result = ReadXlsHere(path, limits, data);
        const bool written = WriteAll(fds[1], Pack(result, data));
        ::close(fds[1]);
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray bytes;
    bool complete = false;
    bool overflow = false;
    const qint64 maxBytes = limits.maxUnpackedBytes;
    for (int waited = 0; waited < kChildSeconds * 10;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 100);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            ++waited;
            continue;
        }
        char buffer[65536];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            complete = n == 0;
            break;
        }
        bytes.append(buffer, n);
        if (bytes.size() > maxBytes) {
            overflow = true;
            break;
        }
    }
    ::close(fds[0]);
    if (!complete) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (overflow) return SheetResult::Failed(QStringLiteral("工作表中的数据过多,无法导入"));
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return damaged;
    SheetResult result = Unpack(bytes, limits, out);
    if (!result.ok && result.detail.isEmpty()) result = damaged;
    if (!result.ok) out.Clear();
    return result;
}

}  // namespace platform::sheet::detail
