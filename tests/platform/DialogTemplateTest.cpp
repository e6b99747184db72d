/*
 * Tests dialogs and form views built from a DialogTemplate: controls created by kind, placed in
 * dialog units of the template font and found by their ids. Radio buttons group by WS_GROUP marks,
 * and clicks, Enter, Escape and the close box reach OnCommand as command ids that may end the
 * dialog. SampleDialog records each command and close and can refuse a cancel or end itself while
 * opening; SampleView does the same for FormView. Further tests cover the modal hook, integer
 * reads from an edit, a spin button writing its buddy edit, and ListCtrl rows, data, selection and
 * notices.
 */
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TreeCtrl.h"
#include "support/MessageBoxRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// Template 500: a 200 by 120 dialog-unit dialog in 宋体 9. Radios 1001 to 1003 form one group and
// 1004 to 1005 another, each opened by WS_GROUP; the WS_GROUP on edit 1010 closes the second
// group, and spin 1011 right after it takes that edit as its buddy. The group box uses IDC_STATIC
// and so is never found by id.
DialogTemplate sample() {
    return DialogTemplate{
        500, QStringLiteral("样例"), 200, 120, QStringLiteral("宋体"), 9, DS_MODALFRAME,
        {
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("组"), 4, 4, 100, 60, 0, {}},
            {1001, ControlKind::RadioButton, QStringLiteral("甲"), 10, 14, 40, 10, WS_GROUP | WS_TABSTOP, {}},
            {1002, ControlKind::RadioButton, QStringLiteral("乙"), 10, 26, 40, 10, WS_HIDDEN | WS_DISABLED, {}},
            {1003, ControlKind::RadioButton, QStringLiteral("丙"), 10, 38, 40, 10, 0, {}},
            {1004, ControlKind::RadioButton, QStringLiteral("丁"), 60, 14, 40, 10, WS_GROUP, {}},
            {1005, ControlKind::RadioButton, QStringLiteral("戊"), 60, 26, 40, 10, 0, {}},
            {1010, ControlKind::Edit, QStringLiteral("7"), 110, 10, 40, 12, WS_TABSTOP | WS_GROUP, {}},
            {1011, ControlKind::SpinButton, {}, 150, 10, 10, 12, UDS_AUTOBUDDY | UDS_SETBUDDYINT, {}},
            {1012, ControlKind::CheckBox, QStringLiteral("勾"), 110, 26, 40, 10, WS_TABSTOP, {}},
            {1013, ControlKind::DropDownList, {}, 110, 40, 60, 80, WS_TABSTOP, {}},
            {1014, ControlKind::ListView, {}, 4, 66, 100, 40, LVS_REPORT, {}},
            {1015, ControlKind::TreeView, {}, 110, 56, 60, 40, TVS_CHECKBOXES, {}},
            {1016, ControlKind::DatePicker, {}, 110, 98, 60, 12, 0, {}},
            {1017, ControlKind::Custom, {}, 175, 10, 20, 20, 0, QStringLiteral("SampleCtrl")},
            {1018, ControlKind::PushButton, QStringLiteral("动作"), 175, 40, 20, 14, WS_TABSTOP, {}},
            {IDOK, ControlKind::DefPushButton, QStringLiteral("确定"), 175, 60, 20, 14, WS_TABSTOP, {}},
        }};
}

// Records every command id and each close so tests can check routing; the two flags make it refuse
// a cancel or end during initialisation.
class SampleDialog : public Dialog {
public:
    SampleDialog() : Dialog(sample()) {}
    std::vector<int> commands;
    int closes = 0;
    bool refuseCancel = false;
    bool endInInit = false;

protected:
    // Ending here must make DoModal return IDOK without the dialog ever becoming visible.
    bool OnInitDialog() override {
        if (endInInit)
            EndDialog(IDOK);
        return true;
    }
    bool OnCommand(int id) override {
        commands.push_back(id);
        // The base handler still runs, so IDOK and IDCANCEL still end the dialog.
        return Dialog::OnCommand(id);
    }
    // With refuseCancel set the command is recorded but the dialog stays open.
    void OnCancel() override {
        if (!refuseCancel)
            Dialog::OnCancel();
    }
    void OnClose() override {
        ++closes;
        Dialog::OnClose();
    }
    // Parented to the dialog; the property records the template's class name so the test can tell
    // this widget was made here.
    QWidget* CreateCustomControl(const ControlTemplate& c) override {
        auto* w = new QWidget(this);
        w->setProperty("madeForClass", c.className);
        return w;
    }
};

}  // namespace

TEST(DialogTemplate, ControlsAreFoundByIdAndPlacedInDialogUnits) {
    SampleDialog dlg;
    dlg.Create();
    const DialogUnits units = UnitsOf(TemplateFont(dlg.Template()));
    // Both sizes come from converting the template's dialog units with the units of its font, not
    // from pixels.
    EXPECT_EQ(dlg.size(), QSize(units.X(200), units.Y(120)));
    ASSERT_NE(dlg.Item<QLineEdit>(1010), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(1010)->geometry(), units.Rect(110, 10, 40, 12));
    // Each control's object name is its decimal id.
    EXPECT_EQ(dlg.GetDlgItem(1010)->objectName(), "1010");
    EXPECT_NE(dlg.Item<QRadioButton>(1001), nullptr);
    EXPECT_NE(dlg.Item<QCheckBox>(1012), nullptr);
    EXPECT_NE(dlg.Item<QComboBox>(1013), nullptr);
    EXPECT_FALSE(dlg.Item<QComboBox>(1013)->isEditable());
    EXPECT_NE(dlg.Item<ListCtrl>(1014), nullptr);
    ASSERT_NE(dlg.Item<TreeCtrl>(1015), nullptr);
    EXPECT_TRUE(dlg.Item<TreeCtrl>(1015)->HasCheckBoxes());
    EXPECT_NE(dlg.Item<QDateEdit>(1016), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(1017)->property("madeForClass").toString(), "SampleCtrl");
    // Hidden and disabled controls exist as the template says.
    ASSERT_NE(dlg.GetDlgItem(1002), nullptr);
    EXPECT_TRUE(dlg.GetDlgItem(1002)->isHidden());
    EXPECT_FALSE(dlg.GetDlgItem(1002)->isEnabled());
    // An id not in the template and IDC_STATIC both give null.
    EXPECT_EQ(dlg.GetDlgItem(4711), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(IDC_STATIC), nullptr);
}

TEST(DialogTemplate, RadioButtonsFollowTheGroupMarks) {
    SampleDialog dlg;
    dlg.Create();
    dlg.show();
    QTest::mouseClick(dlg.Item<QRadioButton>(1001), Qt::LeftButton);
    QTest::mouseClick(dlg.Item<QRadioButton>(1004), Qt::LeftButton);
    // Two groups: a click in the second leaves the first alone.
    EXPECT_EQ(dlg.GetCheckedRadioButton(1001, 1003), 1001);
    EXPECT_EQ(dlg.GetCheckedRadioButton(1004, 1005), 1004);
    QTest::mouseClick(dlg.Item<QRadioButton>(1003), Qt::LeftButton);
    EXPECT_EQ(dlg.GetCheckedRadioButton(1001, 1003), 1003);
    EXPECT_EQ(dlg.GetCheckedRadioButton(1004, 1005), 1004);
    // Setting by code moves the check inside the second group only and is not recorded as a
    // command.
    dlg.CheckRadioButton(1004, 1005, 1005);
    EXPECT_EQ(dlg.GetCheckedRadioButton(1004, 1005), 1005);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1004), 0);
    // Clicks are commands; setting by code is not.
    EXPECT_EQ(dlg.commands, (std::vector<int>{1001, 1004, 1003}));
}

TEST(DialogTemplate, EnterEscapeAndCloseBoxAreRoutedAsCommands) {
    SampleDialog dlg;
    dlg.Create();
    dlg.show();
    dlg.GetDlgItem(1010)->setFocus();
    // Escape in the edit is routed as IDCANCEL and ends the dialog.
    QTest::keyClick(dlg.GetDlgItem(1010), Qt::Key_Escape);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.Result(), IDCANCEL);

    SampleDialog refusing;
    refusing.refuseCancel = true;
    refusing.Create();
    refusing.show();
    refusing.close();  // the close box
    EXPECT_EQ(refusing.closes, 1);
    EXPECT_FALSE(refusing.IsEnded());
    EXPECT_TRUE(refusing.isVisible());
    QTest::keyClick(refusing.GetDlgItem(1010), Qt::Key_Return);  // Enter: the default button
    EXPECT_TRUE(refusing.IsEnded());
    EXPECT_EQ(refusing.Result(), IDOK);
    // The refused cancel from the close box is still recorded before the IDOK from Enter.
    EXPECT_EQ(refusing.commands, (std::vector<int>{IDCANCEL, IDOK}));
}

TEST(DialogTemplate, EnterOnAFocusedPushButtonSendsThatButton) {
    SampleDialog dlg;
    dlg.Create();
    dlg.show();
    // The window is activated so the button can actually take focus.
    dlg.activateWindow();
    dlg.GetDlgItem(1018)->setFocus();
    // Enter on a focused push button sends that button's id, not the default button's IDOK, and
    // 1018 does not end the dialog.
    QTest::keyClick(dlg.GetDlgItem(1018), Qt::Key_Return);
    EXPECT_EQ(dlg.commands, (std::vector<int>{1018}));
    EXPECT_FALSE(dlg.IsEnded());
}

TEST(DialogTemplate, ADialogEndedWhileOpeningIsNeverShown) {
    SampleDialog dlg;
    dlg.endInInit = true;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(DialogTemplate, ModalHookDrivesTheDialogInsteadOfALoop) {
    // The hook stands in for the modal loop: it sends IDOK, and DoModal returns IDOK rather than
    // the hook's -1.
    const auto previous = Dialog::SetModalHook([](Dialog& d) {
        d.SendCommand(IDOK);
        return -1;
    });
    SampleDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The previous hook is put back so later tests run the real loop.
    Dialog::SetModalHook(previous);
}

TEST(DialogTemplate, IntegerEditRefusesTextAndKeepsTheValue) {
    SampleDialog dlg;
    dlg.Create();
    int value = 3;
    // The template's text "7" reads as 7.
    EXPECT_TRUE(dlg.GetDlgItemInt(1010, value));
    EXPECT_EQ(value, 7);
    // Empty text, letters, a decimal and trailing junk are each refused: false is returned, the
    // value is left as it was and exactly one message box is shown.
    for (const char* bad : {"", "abc", "1.5", "12x"}) {
        // A new recorder for each pass, so its count starts from zero.
        test_support::MessageBoxRecorder boxes;
        dlg.SetDlgItemText(1010, QString::fromUtf8(bad));
        value = 42;
        EXPECT_FALSE(dlg.GetDlgItemInt(1010, value)) << bad;
        EXPECT_EQ(value, 42);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "请输入一个整数。");
    }
    // Surrounding spaces and a minus sign are accepted.
    dlg.SetDlgItemText(1010, " -12 ");
    EXPECT_TRUE(dlg.GetDlgItemInt(1010, value));
    EXPECT_EQ(value, -12);
}

TEST(DialogTemplate, SpinButtonWritesItsBuddy) {
    SampleDialog dlg;
    dlg.Create();
    auto* spin = dlg.Item<SpinButton>(1011);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetBuddy(), dlg.GetDlgItem(1010));
    spin->SetRange(0, 9);
    // From 8 in the range 0 to 9, two steps up stop at 9 and one step down gives 8.
    spin->SetPos(8);
    spin->Step(+1);
    spin->Step(+1);
    EXPECT_EQ(dlg.GetDlgItemText(1010), "9");
    spin->Step(-1);
    EXPECT_EQ(spin->GetPos(), 8);
    // A new range leaves the typed text alone; dialogs set their ranges while the user types.
    dlg.SetDlgItemText(1010, "5");
    // The narrower range does not clamp the 5 already in the edit.
    spin->SetRange(0, 3);
    EXPECT_EQ(dlg.GetDlgItemText(1010), "5");
}

TEST(ListCtrl, RowsDataSelectionAndNotices) {
    ListCtrl list;
    list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "名", LVCFMT_CENTER, 120);
    list.InsertColumn(1, "值", LVCFMT_CENTER, 120);
    for (int i = 0; i < 3; ++i) {
        // Each row goes in at index 0, so the last inserted, "2", ends up first and row 2 holds
        // the data 0.
        const int row = list.InsertItem(0, QString::number(i));
        list.SetItemText(row, 1, QStringLiteral("v%1").arg(i));
        list.SetItemData(row, i);
    }
    EXPECT_EQ(list.GetItemText(0, 0), "2");
    EXPECT_EQ(list.GetItemData(2), 0);
    std::vector<std::pair<int, unsigned>> notices;
    QObject::connect(&list, &ListCtrl::itemStateChanged,
                     [&](int item, unsigned, unsigned state) { notices.emplace_back(item, state); });
    list.SetItemSelected(0, true);
    list.SetItemSelected(2, true);
    EXPECT_EQ(list.GetSelectedItems(), (std::vector<int>{0, 2}));
    // Each selection is announced once with its row and LVIS_SELECTED.
    EXPECT_EQ(notices, (std::vector<std::pair<int, unsigned>>{{0, LVIS_SELECTED}, {2, LVIS_SELECTED}}));
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    // Asking for a row that does not exist gives an empty text, not an error.
    EXPECT_EQ(list.GetItemText(5, 0), "");
}

#include "platform/ui/FormView.h"

namespace {

// Records commands and counts OnInitialUpdate calls.
class SampleView : public FormView {
public:
    SampleView() : FormView(sample()) {}
    std::vector<int> commands;
    int updates = 0;

protected:
    void OnInitialUpdate() override { ++updates; }
    bool OnCommand(int id) override {
        commands.push_back(id);
        return true;
    }
};

}  // namespace

TEST(FormView, BuildsItsTemplateOnAScrollingPageAndRoutesClicks) {
    SampleView view;
    view.Create();
    // A second Create builds nothing new: OnInitialUpdate has run once.
    view.Create();
    EXPECT_EQ(view.updates, 1);
    const DialogUnits units = UnitsOf(TemplateFont(view.Template()));
    // The template is laid out on the scrolling page, which takes the template's size in dialog
    // units.
    EXPECT_EQ(view.Page()->size(), QSize(units.X(200), units.Y(120)));
    ASSERT_NE(view.Item<QPushButton>(1018), nullptr);
    view.Item<QPushButton>(1018)->click();
    EXPECT_EQ(view.commands, std::vector<int>{1018});
    view.SetDlgItemText(1010, "12");
    EXPECT_EQ(view.GetDlgItemText(1010), "12");
}
