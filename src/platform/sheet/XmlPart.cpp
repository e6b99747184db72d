#include "platform/sheet/XmlPart.h"

#include <cmath>

namespace platform::sheet::detail {

XmlPart::XmlPart(const ZipArchive& zip, const QString& name) {
    QString why;
    m_device = zip.Stream(name, why);
    if (!m_device) throw ReadRefused(why);
    m_xml.setDevice(m_device.get());
    // No writer of workbooks declares a document type, and its entities would let a few bytes
    // stand for megabytes of text: a part with one is refused before its elements are read.
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::DTD)
            throw ReadRefused(QStringLiteral("文件已损坏(%1 含有文档类型声明)").arg(name));
        if (token == QXmlStreamReader::StartElement) return;
    }
    CheckXml(m_xml, name);
}

void CheckXml(const QXmlStreamReader& xml, const QString& part) {
    if (const auto* stream = dynamic_cast<const MemberStream*>(xml.device()); stream && !stream->Failure().isEmpty())
        throw ReadRefused(stream->Failure());
    if (!xml.hasError()) return;
    throw ReadRefused(QStringLiteral("文件已损坏(%1 第%2行第%3列无法解析)")
                          .arg(part)
                          .arg(xml.lineNumber())
                          .arg(xml.columnNumber()));
}

QStringView Attribute(const QXmlStreamReader& xml, QLatin1StringView localName) {
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == localName) return a.value();
    return {};
}

QString CollectText(QXmlStreamReader& xml, QLatin1StringView textElement, QLatin1StringView skipElement,
                    qint64 maxLength) {
    QString text;
    int depth = 1;
    int inText = 0;
    int skipping = 0;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (skipping) ++skipping;
            else if (xml.name() == skipElement) skipping = 1;
            else if (xml.name() == textElement) ++inText;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (skipping) --skipping;
            else if (xml.name() == textElement && inText > 0) --inText;
            break;
        case QXmlStreamReader::Characters:
            if (inText && !skipping) {
                if (text.size() + xml.text().size() > maxLength) throw ReadRefused(TooLongText(maxLength));
                text.append(xml.text());
            }
            break;
        default: break;
        }
    }
    return text;
}

QString ElementText(QXmlStreamReader& xml, const std::function<void(qint64 length)>& grow) {
    QString text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            grow(text.size() + xml.text().size());
            text.append(xml.text());
            break;
        case QXmlStreamReader::StartElement: xml.raiseError(QStringLiteral("Expected character data.")); return text;
        case QXmlStreamReader::EndElement: return text;
        default: break;
        }
    }
    return text;
}

double NumberOf(QStringView text, const QString& part) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) throw ReadRefused(QStringLiteral("文件已损坏(%1 中的数值无效)").arg(part));
    return value;
}

}  // namespace platform::sheet::detail
