#include "platform/sheet/NotAWorkbook.h"

#include <QFileInfo>

#include <initializer_list>

namespace platform::sheet::detail {

namespace {

enum class Kind { Other, WebPage, Text, XmlSpreadsheet };

// What the kinds show within their first few kilobytes: a web page's first element, an XML
// spreadsheet's instruction or root, a line of text's separators.
constexpr qsizetype kLookedAt = 4096;

// The first bytes as characters, ASCII letters lowered and every character beyond ASCII as one
// byte 0x80 (a text's Chinese, in whatever encoding), in UTF-16 when a byte order mark or the
// zeros of its ASCII characters say so. Empty when they hold a control character other than
// the blanks of a text: such a file is binary.
QByteArray HeadText(const QByteArray& bytes) {
    QByteArray head = bytes.left(kLookedAt);
    enum { Bytes, Utf16Le, Utf16Be } form = Bytes;
    if (head.startsWith("\xEF\xBB\xBF")) {
        head.remove(0, 3);
    } else if (head.startsWith("\xFF\xFE")) {
        form = Utf16Le;
        head.remove(0, 2);
    } else if (head.startsWith("\xFE\xFF")) {
        form = Utf16Be;
        head.remove(0, 2);
    } else if (head.size() >= 2 && (head[0] == 0) != (head[1] == 0)) {
        form = head[0] == 0 ? Utf16Be : Utf16Le;
    }
    QByteArray text;
    text.reserve(head.size());
    const auto take = [&text](char16_t c) {
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f') return false;
        text += c >= 0x80 ? '\x80' : c >= u'A' && c <= u'Z' ? char(c - u'A' + 'a') : char(c);
        return true;
    };
    if (form == Bytes) {
        for (const char b : head)
            if (!take(uchar(b))) return {};
    } else {
        for (qsizetype i = 0; i + 1 < head.size(); i += 2) {
            const char16_t first = uchar(head[i]), second = uchar(head[i + 1]);
            if (!take(form == Utf16Le ? char16_t(first | second << 8) : char16_t(first << 8 | second))) return {};
        }
    }
    return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' || c == '-' || c == '_' || c == '.';
}

Kind KindOf(const QByteArray& text) {
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && IsBlank(text[at])) ++at;
    };
    skipBlanks();
    if (at == text.size()) return Kind::Other;
    if (text[at] != '<') return text.contains(',') || text.contains('\t') || text.contains(';') ? Kind::Text : Kind::Other;
    // Markup: past the declaration, instructions, comments and a document type, the first
    // element tells what it is.
    while (at < text.size() && text[at] == '<') {
        const QByteArray rest = text.mid(at);
        qsizetype end = -1;
        if (rest.startsWith("<?")) {
            end = rest.indexOf("?>");
            // Excel 2003 marks its XML spreadsheets so: <?mso-application progid="Excel.Sheet"?>.
            if (rest.left(end < 0 ? rest.size() : end).contains("progid=\"excel.sheet\"")) return Kind::XmlSpreadsheet;
            end = end < 0 ? -1 : end + 2;
        } else if (rest.startsWith("<!--")) {
            end = rest.indexOf("-->");
            end = end < 0 ? -1 : end + 3;
        } else if (rest.startsWith("<!doctype")) {
            if (rest.startsWith("<!doctype html")) return Kind::WebPage;
            end = rest.indexOf('>');
            end = end < 0 ? -1 : end + 1;
        } else {
            qsizetype nameEnd = 1;
            while (nameEnd < rest.size() && IsNameCharacter(rest[nameEnd])) ++nameEnd;
            const QByteArray name = rest.mid(1, nameEnd - 1);
            if (name.mid(name.lastIndexOf(':') + 1) == "workbook") return Kind::XmlSpreadsheet;
            for (const char* element : {"html", "head", "body", "title", "meta", "style", "table", "tr"})
                if (name == element) return Kind::WebPage;
            return Kind::Other;
        }
        if (end < 0) return Kind::Other;
        at += end;
        skipBlanks();
    }
    return Kind::Other;
}

}  // namespace

QString NotAWorkbook(const QByteArray& bytes, const QString& path) {
    QString what;
    switch (KindOf(HeadText(bytes))) {
    case Kind::WebPage: what = QStringLiteral("网页(HTML 表格)"); break;
    case Kind::Text: what = QStringLiteral("文本(用逗号或制表符分隔的数据,如 CSV 文件)"); break;
    case Kind::XmlSpreadsheet: what = QStringLiteral("以 XML 保存的电子表格(Excel 2003 XML 格式)"); break;
    case Kind::Other: return QStringLiteral("不是可以识别的电子表格文件(支持 .xlsx、.ods、.xls)");
    }
    // A clerk holding a .xls that is none is told why its name does not make it one.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QString named = suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx") || suffix == QLatin1String("ods")
                              ? QStringLiteral("文件名是 .%1,内容却是%2").arg(suffix, what)
                              : QStringLiteral("文件的内容是%1").arg(what);
    return named + QStringLiteral(",不是电子表格工作簿,不能直接导入。请用电子表格程序(如 WPS 表格、Excel、LibreOffice Calc)"
                                  "打开它,另存为 .xlsx 格式的工作簿,再导入另存的文件。");
}

}  // namespace platform::sheet::detail
