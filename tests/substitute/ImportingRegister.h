#pragma once

#include "RegisterWindow.h"
#include "SubstituteFixture.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "support/MessageBoxRecorder.h"

#include <QTest>

#include <vector>

namespace substitute_test {

// The register window on a course of its own, into which a clerk imports a file and saves. A
// test fills `course` and then opens the window on it.
struct ImportingRegister : RegisterWindow {
    FixedClock clock;
    test_support::CourseFixture course;

    ~ImportingRegister() { Close(); }
    // 导入代课 clicked with `path` chosen, then 保存; what the import said.
    std::vector<QString> ImportAndSave(const QString& path) {
        test_support::MessageBoxRecorder boxes;
        frame->show();
        Choose(path);
        QTest::mouseClick(view->GetDlgItem(1180), Qt::LeftButton);
        const std::vector<QString> said = boxes.Texts();
        QTest::mouseClick(view->GetDlgItem(1017), Qt::LeftButton);
        return said;
    }
    // Every stored field a sheet carries, a record a line: substitute, absent teacher, class,
    // subject, slot, day, leave type, reason, week.
    QStringList Stored() {
        QStringList out;
        for (platform::db::Recordset rs(course.Db(), QStringLiteral("SELECT MTeacher || '/' || YTeacher || '/' || Banji || '/' || "
                                                                    "Subject || '/' || Timeslice || '/' || CAST(Riqi AS INTEGER) || '/' || "
                                                                    "Xingzhi || '/' || Yuanyin || '/' || Zhouci AS t FROM Daike ORDER BY 1"));
             !rs.IsEOF(); rs.MoveNext())
            out << VariantToString(rs.GetCollect(QStringLiteral("t")));
        return out;
    }
};

}  // namespace substitute_test
