#pragma once

#include "controls/CCourseButton.h"
#include "controls/CDialogScrollView.h"

#include <QSize>

#include <vector>

// The scrollable row of lessons still to be placed: one lesson button per lesson at a fixed
// pitch. The buttons' notifications reach the owner through the strip's Notify under codes of
// the strip's own (0x13D8 to 0x13DD), so the owner tells a strip lesson from a grid lesson.
class CourseNoCtrl : public CDialogScrollView {
    Q_OBJECT
public:
    explicit CourseNoCtrl(QWidget* parent = nullptr);
    ~CourseNoCtrl() override;

    static bool RegisterWndClass();
    static constexpr const char* kClassName = "CourseNoCtrl";

    // Button size rules: W and H are the strip's outer size less 25 each.
    static QSize AttachButtonSize(bool horizontal, int W, int H);
    static QSize ResizeButtonSize(bool horizontal, int W, int H);
    // Where button i goes.
    static QRect ButtonRect(bool horizontal, int i, QSize button, QSize gap, QPoint offset);
    // The strip's code for a button code, 0 for other codes.
    static unsigned StripCode(unsigned buttonCode);

    // Sizes the buttons by the attach rule; the owner calls it once the strip is in place.
    void PreSubclassWindow();

    // Appends a button for the lesson and answers its index.
    int AddCourse(int kind, const tagCOURSEALL& course, const COURSECELLTEXT& text);
    int AddCourse(int flag, int kind, const tagCOURSEALL& course, const COURSECELLTEXT& text);
    // Deletes every button, empties the scroll range and sets both offsets to 0.
    void RemoveAll();

    // Also the owner's re-layout entry, called with three zeros after a refill.
    void OnSize(unsigned type, int cx, int cy) override;
    void OnHScroll(int code, int position) override;
    void RecalcLayout();

    int GetCount() const { return int(m_Buttons.size()); }
    CCourseButton* GetButton(int i) const;

    QPoint m_ptOffset;            // scroll offset of the content
    int m_bHorizontal = 1;        // a row (the only orientation in use) or a column
    QSize m_szButton{50, 50};     // button width and height
    QSize m_szGap{5, 5};          // gaps between neighbours
    std::vector<CCourseButton*> m_Buttons;

signals:
    void Notify(int wParam, const NMCOURSEBUTTON& block);

public slots:
    void OnCellNotify(int wParam, const NMCOURSEBUTTON& block);

private:
    QSize outerLess25() const;
    // The content size of a horizontal strip whose last button has index `last`.
    QSize totalFor(int last) const;
};
