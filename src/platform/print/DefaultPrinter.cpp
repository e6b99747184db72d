/*
 * Hands out printers. A factory installed with SetDefaultPrinterForTesting replaces the system's
 * default queue for both OpenDefaultPrinter and HasDefaultPrinter; without one, the system default
 * printer is opened at high resolution. MakePdfPrinter builds a printer that writes a PDF file
 * instead.
 */
#include "platform/print/DefaultPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace platform::print {

namespace {
PrinterFactory& TestFactory() {
    static PrinterFactory factory;
    return factory;
}
}  // namespace

std::unique_ptr<QPrinter> OpenDefaultPrinter() {
    if (TestFactory())
        return TestFactory()();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

bool HasDefaultPrinter() {
    // The factory is called here, so the check builds a printer and then drops it.
    if (TestFactory())
        return TestFactory()() != nullptr;
    return !QPrinterInfo::defaultPrinter().isNull();
}

void SetDefaultPrinterForTesting(PrinterFactory factory) { TestFactory() = std::move(factory); }

std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path, int dpi) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    // A resolution of zero or less falls back to 600 dots per inch.
    printer->setResolution(dpi > 0 ? dpi : 600);
    // Fonts as text, so that what was printed can be read back from the file.
    printer->setFontEmbeddingEnabled(true);
    return printer;
}

}  // namespace platform::print
