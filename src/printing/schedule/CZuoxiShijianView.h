#pragma once

#include "platform/ui/FormView.h"
#include "printing/schedulemodel/ZuoxiShijianSchedule.h"

#include <QDate>

class CZuoxishijianYuelanView;
class QComboBox;
class QTimeEdit;

namespace platform::db {
class Connection;
}
namespace platform::ui {
class ListCtrl;
}

// The daily schedule window's view: the items of one part of the day at a time in a list, the
// editing buttons, the shifts, the save and the print, beside a preview of the printed table.
// The schedule and its operations live in ZuoxiShijianSchedule; this class moves them between
// the controls and the screen.
class CZuoxiShijianView : public platform::ui::FormView, public ZuoxiShijianSchedule {
    Q_OBJECT
public:
    explicit CZuoxiShijianView(QWidget* parent = nullptr);

    // The handlers, by the controls that raise them.
    void RefillItemList();                // combo 1096
    void OnItemClick(int row);            // list 1097
    void InsertItem();                    // 1108 插入
    void ModifyItem();                    // 1109 修改
    void ToggleInsertBefore();            // 1110 前面插入
    void DeleteItem();                    // 1111 删除
    void ShiftEarlier();                  // 1112 提前
    void ShiftLater();                    // 1113 推迟
    void SaveSchedule();                  // 1045 保存
    // Saves as 保存 does; false when there is no course or the save failed (its error shown).
    bool SaveChanges();
    void PrintSchedule();                 // 1116 打印

    // Moves the members into the controls (false) or the controls into the members (true).
    void DoDataExchange(bool saveAndValidate);

    // Seams: the date the window opens on and the screen's resolution (0: the real ones).
    static void SetTodayForTesting(const QDate& date);
    static void SetScreenResolutionForTesting(int dpiX, int dpiY);

    CZuoxishijianYuelanView* m_pYuelanView = nullptr;
    platform::db::Connection* m_pConnection = nullptr;
    ScheduleTime m_timeStart = 0;
    ScheduleTime m_timeEnd = 0;
    QString m_strName;

    QComboBox* m_ctlWubie = nullptr;
    platform::ui::ListCtrl* m_ctlItems = nullptr;
    QTimeEdit* m_ctlStartTime = nullptr;
    QTimeEdit* m_ctlEndTime = nullptr;
    QWidget* m_ctlYuelanPos = nullptr;

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id) override;
    QWidget* CreateCustomControl(const platform::ui::ControlTemplate& c) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSize();
    void Shift(const QString& wubie, bool earlier);
    bool EndBeforeStartRefused();
    QString ChosenWubie() const;
    void AddWubieEntry(const QString& name);
    void SetRowTexts(int row, const tagZUOXISHIJIAN_XIANGMU& item);
    ScheduleTime ReadPicker(const QTimeEdit* picker) const;
    int ScreenDpiX() const;
    int ScreenDpiY() const;
    void RelayoutAndRepaint();
    void Repaint();
    void MinimizeAfterError();

    QSize m_designedSize;
};
