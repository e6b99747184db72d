#pragma once

#include <QStringList>

// Names in the order a Chinese reader looks them up: by pinyin, as the zh_CN collation sorts,
// not by code point (which puts 张 before 李).
void SortChinese(QStringList& names);
