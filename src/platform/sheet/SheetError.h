#pragma once

#include <QString>

#include <stdexcept>

namespace platform::sheet {

// A failed spreadsheet operation: a bad argument to the workbook model, or a file that cannot be
// written or read. Carries a source and a description, which the callers show in the common
// error box.
class SheetError : public std::runtime_error {
public:
    explicit SheetError(const QString& description, const QString& source = QStringLiteral("Workbook"))
        : std::runtime_error(description.toStdString()), m_source(source), m_description(description) {}

    const QString& Source() const { return m_source; }
    const QString& Description() const { return m_description; }

private:
    QString m_source;
    QString m_description;
};

}  // namespace platform::sheet
