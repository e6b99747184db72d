#include "adjustment/model/ChineseOrder.h"

#include <gtest/gtest.h>

// The change report lists names as a Chinese reader sorts them. Code-point order would give
// 安娜 张三 李四 王五 赵六 (张 U+5F20 before 李 U+674E); pinyin gives an, li, wang, zhang, zhao.
TEST(ChineseOrder, NamesSortByPinyinNotByCodePoint) {
    QStringList names = {QStringLiteral("赵六"), QStringLiteral("张三"), QStringLiteral("李四"),
                         QStringLiteral("王五"), QStringLiteral("安娜")};
    SortChinese(names);
    EXPECT_EQ(names, QStringList({QStringLiteral("安娜"), QStringLiteral("李四"), QStringLiteral("王五"),
                                  QStringLiteral("张三"), QStringLiteral("赵六")}))
        << names.join(u' ').toStdString();

    // Class names: the grade's characters first, then the number inside the name.
    QStringList classes = {QStringLiteral("高二(1)班"), QStringLiteral("高一(2)班"), QStringLiteral("初三(1)班"),
                           QStringLiteral("高一(1)班")};
    SortChinese(classes);
    EXPECT_EQ(classes, QStringList({QStringLiteral("初三(1)班"), QStringLiteral("高二(1)班"),
                                    QStringLiteral("高一(1)班"), QStringLiteral("高一(2)班")}))
        << classes.join(u' ').toStdString();

    // Equal names stay, each once per entry.
    QStringList twice = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("张三")};
    SortChinese(twice);
    EXPECT_EQ(twice, QStringList({QStringLiteral("李四"), QStringLiteral("张三"), QStringLiteral("张三")}));
}
