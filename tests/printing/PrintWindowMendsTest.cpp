// Faults of the print window that a user met: a title cut by another school name, margins that
// leave no page, a printer that refuses the job, an export file that cannot be written.
#include "PrintWindowFixture.h"
#include "platform/ui/Dialog.h"
#include "printing/CDisplayCourseCtrl.h"
#include "printing/CSetCourseBiaoDayingInfo.h"
#include "printing/CSetCourseBiaoDayingYemian.h"
#include "support/MessageBoxRecorder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using test_support::MessageBoxRecorder;

namespace {

void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Replaces the text of an edit the way a user does: focus, select all, type.
void TypeInto(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Key events that carry their text, so that Chinese reaches the edit as from an input method.
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

class ScopedModalHook {
public:
    explicit ScopedModalHook(platform::ui::Dialog::ModalHook hook)
        : m_previous(platform::ui::Dialog::SetModalHook(std::move(hook))) {}
    ~ScopedModalHook() { platform::ui::Dialog::SetModalHook(m_previous); }

private:
    platform::ui::Dialog::ModalHook m_previous;
};

using PrintWindowMendsTest = PrintWindowTest;

// The installation's name is longer than the course's own: the offered semester text is the
// title after the name that heads it, and 确定 keeps what the user typed whole.
TEST_F(PrintWindowMendsTest, TableSettingsOfferTheTitleAfterTheNameThatHeadsIt) {
    g_strSchoolName = QStringLiteral("市第一中学");
    CDayingCourseView& v = Open();
    ASSERT_EQ(v.m_SchoolRecord.Quancheng, QStringLiteral("测试学校"));
    ASSERT_EQ(v.m_Preview->m_Sheet.title.text, QStringLiteral("市第一中学2024--2025学年第一学期课程表"));
    QStringList offered;
    ScopedModalHook hook([&](platform::ui::Dialog& d) {
        d.show();
        auto* semester = d.Item<QLineEdit>(1078);
        offered << semester->text();
        if (offered.size() == 2)
            TypeInto(semester, QStringLiteral("2025年春季课程表"));
        Click(d.GetDlgItem(platform::ui::IDOK));
        return d.Result();
    });
    Click(v.GetDlgItem(1015));
    EXPECT_EQ(v.m_Preview->m_Sheet.title.text, QStringLiteral("测试学校2024--2025学年第一学期课程表"));
    Click(v.GetDlgItem(1015));
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0], QStringLiteral("2024--2025学年第一学期课程表"));
    EXPECT_EQ(offered[1], QStringLiteral("2024--2025学年第一学期课程表"));
    EXPECT_EQ(v.m_Preview->m_Sheet.title.text, QStringLiteral("测试学校2025年春季课程表"));
}

}  // namespace
