#pragma once

#include "controls/CCourseButton.h"
#include "controls/WeekGridParts.h"
#include "data/SchoolRecord.h"

#include <QWidget>

// A floating timetable of one class or teacher: the lesson grid's layout in a resizable tool
// window of its own that never takes the focus from the window the user works in. Its cells'
// notifications go nowhere; they only show their hover frame.
class CDisplayMinBiao : public QWidget, public WeekGridParts<CXiaoKebiaoButton> {
    Q_OBJECT
public:
    CDisplayMinBiao();
    ~CDisplayMinBiao() override;

    static bool RegisterWndClass();
    static constexpr const char* kClassName = "CDisplayMinBiao";

    // Opens the window at `rect` (screen coordinates) owned by `parent`, titled with the name
    // followed by "--课程表", and builds the grid of the school week.
    virtual bool CreateTable(CSchoolRecord school, const QString& id, const QString& name, const RECT& rect,
                             QWidget* parent);

    void SetCellText(tagTIMESLICE slot, const COURSECELLTEXT& text, int kind);
    void SetCellCourse(tagTIMESLICE slot, const tagCOURSEALL& course);
    int FindCell(tagTIMESLICE slot) const { return FindCellIndex(slot); }
    CCourseButton* GetCellButton(tagTIMESLICE slot) const { return FindCellPtr(slot); }

    void RecalcLayout();
    void OnSize(unsigned type, int cx, int cy);

    // Whether the window still exists: false before it is created and once the user (or the
    // owner) has closed it. The object outlives its window until its owner deletes it.
    bool IsWindow() const { return m_bWindow; }
    void DestroyWindow();
    void SetWindowText(const QString& title) { setWindowTitle(title); }

    CSchoolRecord m_School;
    QString m_strID;
    QString m_strName;
    int m_bBuilt = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildGrid();

    bool m_bWindow = false;
};
