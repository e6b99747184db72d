/*
 * Sets Chinese (China) as the default locale before loading the qtbase catalogue, so the locale
 * stays set even when the catalogue is missing and null is returned.
 */
#include "platform/ui/ChineseLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform::ui {

QTranslator* UseChineseLocale() {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    auto* texts = new QTranslator(QCoreApplication::instance());
    if (!texts->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return nullptr;
    }
    QCoreApplication::installTranslator(texts);
    return texts;
}

}  // namespace platform::ui
