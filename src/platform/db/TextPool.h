#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::db {

// Texts read from many rows in which the same few values come back again and again (the class,
// teacher and subject of every lesson): each distinct value is converted from UTF-8 once, and
// every record holding it shares that one string.
class TextPool {
public:
    const QString& Get(QByteArrayView utf8);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
};

}  // namespace platform::db
