/*
 * Reads a printed PDF back through poppler's command-line tools, each run by Run within the shared
 * hang bound. A missing file, a timeout, a crash or a nonzero exit all give an empty result.
 */
#include "support/PdfReader.h"
#include "support/Waiting.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace test_support {

namespace {
QByteArray Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Only standard output is returned; standard error is never read.
    if (!process.waitForFinished(test_support::kHangBoundMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}
}  // namespace

QString PdfText(const QString& pdfPath) {
    if (!QFile::exists(pdfPath))
        return {};
    // The output file "-" sends the text to standard output.
    return QString::fromUtf8(Run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                                  QStringLiteral("-")}));
}

int PdfPageCount(const QString& pdfPath) {
    if (!QFile::exists(pdfPath))
        return 0;
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdfPath}));
    // MultilineOption lets ^ match at the start of the Pages line wherever it sits in pdfinfo's
    // output.
    const auto match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QImage PdfPageImage(const QString& pdfPath, int page, int dpi) {
    QTemporaryDir dir;
    if (!dir.isValid() || !QFile::exists(pdfPath))
        return {};
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // -singlefile names the output as the prefix plus .pgm, with no page number, and -gray makes
    // it a PGM. If pdftoppm fails, loading the absent file gives a null image.
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), pdfPath, prefix});
    return QImage(prefix + QStringLiteral(".pgm"));
}

}  // namespace test_support
