#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPrinter;

namespace platform::print {

// "The default printer, no print dialog": a printer set up on the system's default queue, or
// null when the system has none (the caller then shows its own message). Every printer that
// the program prints on comes from here, so tests can hand out a PDF printer instead.
std::unique_ptr<QPrinter> OpenDefaultPrinter();

// True when OpenDefaultPrinter would find a printer.
bool HasDefaultPrinter();

// Replaces the system's default printer until reset with an empty function. The factory may
// return null to stand for a machine without a default printer.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void SetDefaultPrinterForTesting(PrinterFactory factory);

// A printer that writes a PDF file at `path` with the given resolution in dots per inch.
std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path, int dpi = 600);

// Installs a factory for the scope of a test and removes it afterwards.
class ScopedDefaultPrinter {
public:
    explicit ScopedDefaultPrinter(PrinterFactory factory) { SetDefaultPrinterForTesting(std::move(factory)); }
    ~ScopedDefaultPrinter() { SetDefaultPrinterForTesting({}); }
    ScopedDefaultPrinter(const ScopedDefaultPrinter&) = delete;
    ScopedDefaultPrinter& operator=(const ScopedDefaultPrinter&) = delete;
};

}  // namespace platform::print
