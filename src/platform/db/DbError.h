#pragma once

#include <QString>

#include <stdexcept>

namespace platform::db {

// The one error of the database layer: who raised it, what went wrong, the code and the
// system's own text for that code. The common error box shows these four.
class DbError : public std::runtime_error {
public:
    DbError(QString source, QString description, int code, QString systemText);

    const QString& Source() const { return m_source; }
    const QString& Description() const { return m_description; }
    int Code() const { return m_code; }
    const QString& ErrorMessage() const { return m_systemText; }

private:
    QString m_source;
    QString m_description;
    int m_code;
    QString m_systemText;
};

}  // namespace platform::db
