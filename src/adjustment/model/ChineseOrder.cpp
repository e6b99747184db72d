#include "adjustment/model/ChineseOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

void SortChinese(QStringList& names) {
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    // Equal names keep their order; different names never compare equal by accident.
    std::stable_sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}
