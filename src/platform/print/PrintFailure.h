#pragma once

class QWidget;

namespace platform::print {

class PrintDocument;

// Tells the user that a print job did not go through, with the reason the document recorded
// (the page the printer refused, what the printer or its output file said).
void ReportPrintFailure(QWidget* owner, const PrintDocument& doc);

}  // namespace platform::print
