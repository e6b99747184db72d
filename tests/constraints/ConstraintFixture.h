#pragma once

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "support/UserInput.h"
#include "support/CourseFixture.h"

#include <QString>

#include <gtest/gtest.h>

namespace constraints_test {

inline QString S(const char* text) { return QString::fromUtf8(text); }

// Five school days, morning reading 1, morning 4, afternoon 3, evening 2; three grades, subjects
// of several types, teachers in two groups.
inline void SmallCourse(test_support::CourseFixture& course) {
    course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 2);
    course.Grade(S("001"), S("高一")).Grade(S("002"), S("高二")).Grade(S("003"), S("高三"));
    course.Subject(S("01"), S("语文"), 1).Subject(S("02"), S("数学"), 1).Subject(S("03"), S("美术"), 2);
    course.Subject(S("04"), S("英语早读"), 3).Subject(S("05"), S("晚自习"), 4).Subject(S("06"), S("其他"), 9);
    course.GradeSubject(S("002"), S("01"), 5).GradeSubject(S("001"), S("01"), 5).GradeSubject(S("003"), S("01"), 5);
    course.GradeSubject(S("001"), S("02"), 5);
    course.Jiaoyanzu(S("01"), S("语文组")).Jiaoyanzu(S("02"), S("数学组"));
    course.Teacher(S("001"), S("王老师"), S("01")).Teacher(S("002"), S("李老师"), S("02"));
    course.Teacher(S("003"), S("张老师"), S("01"));
}

// One integer of the single row a query finds, -1 when it finds none.
inline int Value(platform::db::Connection& db, const QString& sql, const platform::db::Params& params,
                 const QString& column) {
    platform::db::Recordset rs(db, sql, params);
    if (rs.IsEOF())
        return -1;
    return VariantToInt(rs.GetCollect(column));
}

}  // namespace constraints_test

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

namespace constraints_test {

inline QStringList ListTexts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline QStringList ComboTexts(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

inline QList<int> ComboData(const QComboBox* combo) {
    QList<int> out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemData(i).toInt();
    return out;
}

// What the user does: pick an item of a combo (CBN_SELENDOK) or a row of a list.
inline void Choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

inline void ChooseRow(QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) {
            test_support::ClickListRow(list, i);
            return;
        }
    ADD_FAILURE() << "no row " << text.toStdString();
}

}  // namespace constraints_test
