#include "platform/db/TextPool.h"

namespace platform::db {

const QString& TextPool::Get(QByteArrayView utf8) {
    const std::string_view bytes(utf8.data(), size_t(utf8.size()));
    auto it = m_texts.find(bytes);
    if (it == m_texts.end())
        it = m_texts.emplace(std::string(bytes), QString::fromUtf8(utf8)).first;
    return it->second;
}

}  // namespace platform::db
