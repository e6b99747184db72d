#pragma once

#include "platform/ui/ChineseLocale.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace test_support {

// While it lives, the program speaks as it does on a clerk's machine set to English: the system's
// locale English, then the program's own start-up call for Chinese.
class ChineseOnEnglishSystem {
public:
    ChineseOnEnglishSystem() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_texts = platform::ui::UseChineseLocale();
    }
    ~ChineseOnEnglishSystem() {
        if (m_texts) {
            QCoreApplication::removeTranslator(m_texts);
            delete m_texts;
        }
        QLocale::setDefault(m_previous);
    }
    ChineseOnEnglishSystem(const ChineseOnEnglishSystem&) = delete;
    ChineseOnEnglishSystem& operator=(const ChineseOnEnglishSystem&) = delete;

    // The toolkit's Chinese catalogue as installed; null when it is missing.
    QTranslator* Texts() const { return m_texts; }

private:
    QLocale m_previous;
    QTranslator* m_texts = nullptr;
};

}  // namespace test_support
