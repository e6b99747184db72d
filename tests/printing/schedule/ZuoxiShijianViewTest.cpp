#include "printing/schedule/CZuoxiShijianView.h"
#include "printing/schedule/CZuoxishijianFrame.h"
#include "printing/schedule/CZuoxishijianYuelanView.h"

#include "data/FieldReaders.h"
#include "data/SchoolRecordCheck.h"
#include "platform/db/Recordset.h"
#include "platform/print/DefaultPrinter.h"
#include "platform/ui/ListCtrl.h"
#include "shell/ChildFrameMessages.h"
#include "shell/Globals.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/PaintedTexts.h"
#include "support/PdfReader.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

using platform::ui::ListCtrl;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

class ZuoxiShijianViewTest : public testing::Test {
protected:
    CourseFixture course{QStringLiteral("实验中学")};
    std::unique_ptr<CZuoxiShijianView> view;
    QTemporaryDir dir;

    void SetUp() override {
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
        CZuoxiShijianView::SetTodayForTesting(QDate(2024, 3, 5));
        CZuoxiShijianView::SetScreenResolutionForTesting(96, 96);
    }
    void TearDown() override {
        view.reset();
        CZuoxiShijianView::SetTodayForTesting({});
        CZuoxiShijianView::SetScreenResolutionForTesting(0, 0);
        g_pConnection = std::make_unique<platform::db::Connection>();
    }
    void Open() {
        view = std::make_unique<CZuoxiShijianView>();
        view->resize(1200, 800);
        view->Create();
    }
    QComboBox* Combo() { return view->Item<QComboBox>(1096); }
    ListCtrl* List() { return view->Item<ListCtrl>(1097); }
    void Choose(const QString& wubie) {
        Combo()->setCurrentIndex(Combo()->findText(wubie));
        view->RefillItemList();
    }
    QStringList ListRows() {
        QStringList rows;
        for (int r = 0; r < List()->GetItemCount(); ++r)
            rows << List()->GetItemText(r, 0) + " " + List()->GetItemText(r, 1) + " " + List()->GetItemText(r, 2);
        return rows;
    }
    void Edit(const QString& name, QTime start, QTime end) {
        view->Item<QLineEdit>(1107)->setText(name);
        view->Item<QTimeEdit>(1105)->setTime(start);
        view->Item<QTimeEdit>(1106)->setTime(end);
    }
    int StoredRows() { return course.Count(QStringLiteral("ZuoxiShijian")); }
};

TEST_F(ZuoxiShijianViewTest, OpensWithTheDefaultsAndNothingChosen) {
    Open();
    QStringList entries;
    for (int i = 0; i < Combo()->count(); ++i)
        entries << Combo()->itemText(i);
    EXPECT_EQ(entries, (QStringList{"上午", "下午", "晚上"}));
    EXPECT_EQ(Combo()->currentIndex(), -1);
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_EQ(List()->GetColumnCount(), 3);
    EXPECT_TRUE(view->Item<QCheckBox>(1110)->isChecked());
    EXPECT_EQ(view->Item<QLineEdit>(1033)->text(), QStringLiteral("0"));
    EXPECT_EQ(view->m_Biao.title.text, QStringLiteral("实验中学作息时间表"));
    EXPECT_EQ(view->m_Biao.dateLine.text, QStringLiteral("2024年3月5日 起执行"));
    ASSERT_NE(view->m_pYuelanView, nullptr);
    EXPECT_EQ(view->m_pYuelanView->m_pBiao, &view->m_Biao);
    EXPECT_EQ(view->m_pYuelanView->ScrollSizes(), QSize(758, 1074));
    Choose("上午");
    EXPECT_EQ(ListRows(), (QStringList{"第一节 00:00 00:00", "第二节 00:00 00:00", "第三节 00:00 00:00", "第四节 00:00 00:00"}));
    // Buttons do nothing while no part of the day is chosen.
    Combo()->setCurrentIndex(-1);
    Edit("X", QTime(7, 0), QTime(7, 45));
    view->SendCommand(1108);
    view->SendCommand(1111);
    EXPECT_EQ(view->m_Biao.morning.items.size(), 4u);
}

TEST_F(ZuoxiShijianViewTest, EditingThroughTheButtonsAndSaving) {
    Open();
    Choose("上午");
    view->OnItemClick(1);
    EXPECT_EQ(view->Item<QLineEdit>(1107)->text(), QStringLiteral("第二节"));
    // 前面插入 is ticked: the new item comes before the remembered row.
    Edit("早读", QTime(7, 30), QTime(8, 15));
    view->SendCommand(1108);
    EXPECT_EQ(ListRows().at(1), QStringLiteral("早读 07:30 08:15"));
    EXPECT_EQ(view->m_Biao.morning.items[1].name, QStringLiteral("早读"));
    // The box follows the clicks on it.
    view->Item<QCheckBox>(1110)->click();
    EXPECT_EQ(view->m_bInsertBefore, 0);
    // 修改 changes the remembered row (still 1, the new item).
    Edit("晨读", QTime(7, 20), QTime(8, 0));
    view->SendCommand(1109);
    EXPECT_EQ(ListRows().at(1), QStringLiteral("晨读 07:20 08:00"));
    // 推迟 by 30 minutes moves every item and forgets the row.
    view->Item<QLineEdit>(1033)->setText(QStringLiteral("30"));
    view->SendCommand(1113);
    EXPECT_EQ(ListRows().at(1), QStringLiteral("晨读 07:50 08:30"));
    EXPECT_EQ(ListRows().at(0), QStringLiteral("第一节 00:30 00:30"));
    EXPECT_EQ(view->m_nSelItem, -1);
    // 删除 without a remembered row deletes nothing.
    view->SendCommand(1111);
    EXPECT_EQ(List()->GetItemCount(), 5);
    view->OnItemClick(0);
    view->SendCommand(1111);
    EXPECT_EQ(List()->GetItemCount(), 4);
    EXPECT_EQ(ListRows().at(0), QStringLiteral("晨读 07:50 08:30"));

    view->SendCommand(1045);
    EXPECT_EQ(StoredRows(), 4 + 3 + 3);
    platform::db::Recordset rs(course.Db(), "SELECT Tstart FROM ZuoxiShijian WHERE wubie='上午' AND xuhao=0");
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(VariantToInt(rs.GetCollect("Tstart")), int(MakeTimeOfDay(7, 50)));
}

// An item's name takes no more than a course may hold: saved, the course still opens.
TEST_F(ZuoxiShijianViewTest, ANameTakesNoMoreThanACourseHolds) {
    Open();
    Choose("上午");
    test_support::TypeInto(view->Item<QLineEdit>(1107), QString(kMaxNameLength + 40, u'节'));
    view->SendCommand(1108);
    view->SendCommand(1045);
    platform::db::Recordset rs(course.Db(), "SELECT name FROM ZuoxiShijian ORDER BY length(name) DESC LIMIT 1");
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(VariantToString(rs.GetCollect("name")), QString(kMaxNameLength, u'节'));
    EXPECT_NO_THROW(CheckCourseValues(course.Db()));
}

TEST_F(ZuoxiShijianViewTest, ShiftRefusalsAndBadNumbers) {
    Open();
    Choose("下午");
    MessageBoxRecorder boxes;
    view->Item<QLineEdit>(1033)->setText(QStringLiteral("360"));
    view->SendCommand(1112);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], QStringLiteral("请输入小于360分钟的提前量!"));
    EXPECT_EQ(ListRows().at(0), QStringLiteral("第一节 00:00 00:00"));
    boxes.Clear();
    // Text that is no number: the number message, and the shift goes on with the previous 360.
    view->Item<QLineEdit>(1033)->setText(QStringLiteral("abc"));
    view->SendCommand(1113);
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[0], QStringLiteral("请输入一个整数。"));
    EXPECT_EQ(boxes.Texts()[1], QStringLiteral("请输入小于360分钟的提前量!"));
    boxes.Clear();
    view->Item<QLineEdit>(1033)->setText(QStringLiteral("60"));
    view->SendCommand(1112);
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(ListRows().at(0), QStringLiteral("第一节 23:00 23:00"));
}

// A shift of -99999999 minutes (text the edit holds, as pasted) is refused; shifts that add up
// stop at the neighbouring days; what was shown when saving is what the window shows again.
TEST_F(ZuoxiShijianViewTest, HugeShiftsAreRefusedAndASavedScheduleReadsBackAsShown) {
    Open();
    view->show();
    Choose("晚上");
    MessageBoxRecorder boxes;
    const QStringList before = ListRows();
    view->Item<QLineEdit>(1033)->setText(QStringLiteral("-99999999"));
    QTest::mouseClick(view->GetDlgItem(1112), Qt::LeftButton);
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{QStringLiteral("请输入小于360分钟的提前量!")}));
    EXPECT_EQ(ListRows(), before);
    boxes.Clear();
    view->Item<QLineEdit>(1033)->setText(QStringLiteral("300"));
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(view->GetDlgItem(1113), Qt::LeftButton);
    ASSERT_FALSE(boxes.Texts().empty());
    EXPECT_TRUE(boxes.Texts().back().contains(QStringLiteral("时间超出范围")));
    const QStringList shown = ListRows();
    EXPECT_EQ(shown.at(0), QStringLiteral("第一节 21:00 21:00"));  // 45 hours later: a tenth would pass 2 January
    QTest::mouseClick(view->GetDlgItem(1045), Qt::LeftButton);
    view.reset();
    Open();
    Choose("晚上");
    EXPECT_EQ(ListRows(), shown);
    EXPECT_EQ(view->m_Biao.evening.items[0].start, MakeTimeOfDay(0, 0) + 9 * 300 * 60);
}

// Times are typed into the pickers as into any field: hour, then minute.
TEST_F(ZuoxiShijianViewTest, TypedTimesAreTakenAndAnEndBeforeItsStartIsRefused) {
    Open();
    view->show();
    QApplication::setActiveWindow(view.get());
    Choose("上午");
    QApplication::setActiveWindow(view.get());
    auto type = [&](int id, const QString& keys) {
        auto* picker = view->Item<QTimeEdit>(id);
        // A click on the hour (on the field's text, where the mouse lands), then the four digits.
        auto* text = picker->findChild<QLineEdit*>();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(3, text->height() / 2));
        QTest::keyClicks(picker, keys);
    };
    QTest::mouseClick(view->Item<QLineEdit>(1107), Qt::LeftButton);
    QTest::keyClicks(view->Item<QLineEdit>(1107), "zao");
    type(1105, "0730");
    type(1106, "0815");
    QTest::mouseClick(view->GetDlgItem(1108), Qt::LeftButton);
    ASSERT_EQ(List()->GetItemCount(), 5);
    EXPECT_EQ(ListRows().at(4), QStringLiteral("zao 07:30 08:15"));

    // The minute alone: a click on it, two digits.
    auto* end = view->Item<QTimeEdit>(1106);
    auto* endText = end->findChild<QLineEdit*>();
    QTest::mouseClick(endText, Qt::LeftButton, {}, QPoint(2 + endText->fontMetrics().horizontalAdvance("08:1"), endText->height() / 2));
    QTest::keyClicks(end, "20");
    EXPECT_EQ(end->time(), QTime(8, 20));

    // An end before its start is refused with a message, on 插入 and on 修改 alike.
    MessageBoxRecorder boxes;
    type(1106, "0700");
    QTest::mouseClick(view->GetDlgItem(1108), Qt::LeftButton);
    view->OnItemClick(4);
    type(1105, "0730");
    type(1106, "0729");
    QTest::mouseClick(view->GetDlgItem(1109), Qt::LeftButton);
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>(2, QStringLiteral("结束时间不能早于开始时间!"))));
    EXPECT_EQ(List()->GetItemCount(), 5);
    EXPECT_EQ(ListRows().at(4), QStringLiteral("zao 07:30 08:15"));
    EXPECT_EQ(ItemMinutes(view->m_Biao.morning.items[4].start, view->m_Biao.morning.items[4].end), 45);
}

// Closing with edits not yet saved asks the save question: 取消 keeps the window, 否 drops the
// edits, 是 saves them first. Without edits nothing is asked.
TEST_F(ZuoxiShijianViewTest, ClosingWithUnsavedEditsAsksToSave) {
    struct Case {
        int answer;
        bool closes;
        int storedRows;
    };
    for (const Case& c : {Case{platform::ui::IDCANCEL, false, 0}, Case{platform::ui::IDNO, true, 0},
                          Case{platform::ui::IDYES, true, 9}}) {
        SCOPED_TRACE(c.answer);
        QPointer<CZuoxishijianFrame> frame = new CZuoxishijianFrame;
        frame->setAttribute(Qt::WA_DeleteOnClose);
        auto* v = new CZuoxiShijianView;
        frame->SetView(v);
        frame->show();
        frame->OnInitialUpdate();
        MessageBoxRecorder boxes;
        auto* combo = v->Item<QComboBox>(1096);
        combo->setCurrentIndex(combo->findText("晚上"));
        v->RefillItemList();
        v->OnItemClick(0);
        QTest::mouseClick(v->GetDlgItem(1111), Qt::LeftButton);  // 删除
        boxes.Answer(c.answer);
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, QStringLiteral("作息时间已被更改,是否保存?"));
        EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("提示"));
        EXPECT_EQ(frame.isNull(), c.closes);
        EXPECT_EQ(StoredRows(), c.storedRows);
        if (frame) {
            // Saved now: closing asks nothing.
            QTest::mouseClick(frame->findChild<CZuoxiShijianView*>()->GetDlgItem(1045), Qt::LeftButton);
            boxes.Clear();
            frame->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(boxes.Boxes().empty());
            EXPECT_TRUE(frame.isNull());
            course.Db().Execute("DELETE FROM ZuoxiShijian");
        }
        QCoreApplication::processEvents();  // the frames' close messages
    }
}

TEST_F(ZuoxiShijianViewTest, PrintsOnePageAndShowsThePrinterProportions) {
    Open();
    Choose("上午");
    view->OnItemClick(0);
    Edit("早操", QTime(6, 40), QTime(7, 0));
    view->SendCommand(1109);
    const QString pdf = dir.filePath(QStringLiteral("schedule.pdf"));
    platform::print::ScopedDefaultPrinter printer([&] { return platform::print::MakePdfPrinter(pdf, 600); });
    view->SendCommand(1116);
    EXPECT_EQ(test_support::PdfPageCount(pdf), 1);
    const QString text = test_support::PdfText(pdf);
    for (const char* expected : {"实验中学作息时间表", "2024年3月5日 起执行", "早操", "06:40－07:00", "20", "午", "间", "课",
                                 "第四节"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The preview now shows the printer's page at screen scale: 2 cm margins of 75 pixels.
    EXPECT_EQ(view->m_Yemian.left, 75);
    EXPECT_EQ(view->m_Yemian.top, 75);
    EXPECT_EQ(view->m_pYuelanView->ScrollSizes(), QSize(view->m_Yemian.width, view->m_Yemian.height));
    EXPECT_NE(view->m_Yemian.width, 758);
    EXPECT_EQ(view->m_pYuelanView->m_pBiao, &view->m_Biao);
    // A second press prints a second identical document.
    const QString again = dir.filePath(QStringLiteral("again.pdf"));
    platform::print::ScopedDefaultPrinter second([&] { return platform::print::MakePdfPrinter(again, 600); });
    view->SendCommand(1116);
    EXPECT_EQ(test_support::PdfText(again), text);
}

// A printer that refuses the page: the reason is shown, and the preview keeps its page.
TEST_F(ZuoxiShijianViewTest, APageThePrinterRefusesIsReported) {
    Open();
    view->show();
    const QString missing = dir.filePath(QStringLiteral("gone/schedule.pdf"));
    platform::print::ScopedDefaultPrinter printer([&] { return platform::print::MakePdfPrinter(missing, 600); });
    MessageBoxRecorder boxes;
    QTest::mouseClick(view->GetDlgItem(1116), Qt::LeftButton);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(QStringLiteral("打印失败!")));
    EXPECT_TRUE(boxes.Boxes()[0].text.contains(QStringLiteral("No such file or directory")));
    EXPECT_EQ(view->m_pYuelanView->ScrollSizes(), QSize(view->m_Yemian.width, view->m_Yemian.height));
}

TEST_F(ZuoxiShijianViewTest, NoDefaultPrinter) {
    Open();
    platform::print::ScopedDefaultPrinter none([] { return std::unique_ptr<QPrinter>(); });
    MessageBoxRecorder boxes;
    view->SendCommand(1116);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, QStringLiteral("错误!"));
    EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("请检查默认打印机设置"));
    EXPECT_EQ(boxes.Boxes()[0].type & 0xF, unsigned(platform::ui::MB_OKCANCEL));
    EXPECT_EQ(view->m_Yemian.width, 758);
    EXPECT_EQ(view->m_Yemian.height, 1074);
}

TEST_F(ZuoxiShijianViewTest, ClosingTheFrameTellsTheMainWindow) {
    auto* frame = new CZuoxishijianFrame;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->SetView(new CZuoxiShijianView);
    frame->OnInitialUpdate();
    std::vector<std::pair<unsigned, quintptr>> posted;
    QObject::connect(&MainWindowMessages::Instance(), &MainWindowMessages::posted, [&](unsigned m, quintptr, qintptr, quintptr s) {
        posted.emplace_back(m, s);
    });
    const quintptr sender = quintptr(static_cast<QObject*>(frame));
    frame->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, unsigned(WM_ZUOXI_CLOSED));
    EXPECT_EQ(posted[0].second, sender);
}

// A table that cannot be read: the database error box, and the window opens with what it has.
TEST_F(ZuoxiShijianViewTest, UnreadableScheduleOpensEmpty) {
    course.Db().ExecuteScript("DROP TABLE ZuoxiShijian;");
    MessageBoxRecorder boxes;
    Open();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("错误提示"));
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(QStringLiteral("ADO访问出错:")));
    EXPECT_EQ(Combo()->count(), 0);
    EXPECT_EQ(view->m_Biao.title.text, QStringLiteral("实验中学作息时间表"));
    EXPECT_NE(view->m_pYuelanView, nullptr);
    EXPECT_TRUE(view->Item<QCheckBox>(1110)->isChecked());
}

// A save the course refuses shows the error box, keeps the stored rows and the schedule in
// memory, and a later save writes everything once.
TEST_F(ZuoxiShijianViewTest, RefusedSaveKeepsEverything) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    Open();
    course.Db().ExecuteScript(
        "CREATE TRIGGER refuse BEFORE INSERT ON ZuoxiShijian WHEN NEW.wubie = '晚上' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    {
        MessageBoxRecorder boxes;
        view->SendCommand(1045);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("错误提示"));
    }
    EXPECT_EQ(StoredRows(), 0);
    EXPECT_EQ(view->m_Biao.evening.items.size(), 3u);
    course.Db().ExecuteScript("DROP TRIGGER refuse;");
    view->SendCommand(1045);
    EXPECT_EQ(StoredRows(), 10);
}

// Resizing keeps the editing buttons and the list's bottom at fixed distances from the window's
// bottom, and stretches the preview to the window's right and bottom edges.
TEST_F(ZuoxiShijianViewTest, ResizingPlacesTheControls) {
    Open();
    view->show();
    for (QSize size : {QSize(1300, 900), QSize(1100, 700)}) {
        view->resize(size);
        QCoreApplication::processEvents();
        const QSize client = view->viewport()->size();
        EXPECT_EQ(view->GetDlgItem(1108)->geometry().bottom() + 1, client.height() - 30);
        EXPECT_EQ(view->GetDlgItem(1113)->geometry().bottom() + 1, client.height() - 30);
        EXPECT_EQ(view->GetDlgItem(1115)->geometry().bottom() + 1, client.height() - 25);
        EXPECT_EQ(List()->geometry().bottom() + 1, client.height() - 80);
        const QRect preview = view->m_pYuelanView->geometry();
        EXPECT_EQ(preview.right() + 1, client.width() - 10);
        EXPECT_EQ(preview.bottom() + 1, client.height() - 15);
        EXPECT_EQ(view->m_pYuelanView->ScrollSizes(), QSize(758, 1074));
    }
}

// Clicking a row remembers it and shows its item; a click beside the rows forgets it.
TEST_F(ZuoxiShijianViewTest, ClicksOnTheList) {
    Open();
    view->show();
    Choose("晚上");
    QCoreApplication::processEvents();
    const QRect row2 = List()->visualRect(List()->model()->index(2, 1));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, row2.center());
    EXPECT_EQ(view->m_nSelItem, 2);
    EXPECT_EQ(view->Item<QLineEdit>(1107)->text(), QStringLiteral("第三节"));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, QPoint(5, List()->viewport()->height() - 3));
    EXPECT_EQ(view->m_nSelItem, -1);
}

// An item's name longer than its cell shows in the preview from its beginning, cut at its end;
// one that fits stays centred. The clerk clicks the item, types the name and clicks 修改.
TEST_F(ZuoxiShijianViewTest, ALongItemNameShowsItsBeginningInThePreview) {
    Open();
    view->show();
    test_support::ChooseComboRow(Combo(), Combo()->findText(QStringLiteral("上午")));
    QCoreApplication::processEvents();
    const QString longName = QStringLiteral("第一节课间操与眼保健操时间");
    for (const QString& name : {longName, QStringLiteral("早读")}) {
        SCOPED_TRACE(name.toStdString());
        test_support::ClickRow(List(), 0);
        test_support::TypeInto(view->Item<QLineEdit>(1107), name);
        QTest::mouseClick(view->Item<QPushButton>(1109), Qt::LeftButton);
        ASSERT_EQ(view->m_Biao.morning.items[0].name, name);
        std::vector<test_support::PaintedText> painted;
        for (const test_support::PaintedText& t : test_support::PaintedTexts(view->m_pYuelanView))
            if (t.text == name)
                painted.push_back(t);
        ASSERT_EQ(painted.size(), 1u);
        const test_support::PaintedText& t = painted.front();
        EXPECT_EQ(t.shown.left(), t.line.left()) << "the name's beginning shows";
        if (name == longName)
            EXPECT_LT(t.shown.right(), t.line.right()) << "cut at its end";
        else
            EXPECT_TRUE(t.Whole());
    }
}

}  // namespace
