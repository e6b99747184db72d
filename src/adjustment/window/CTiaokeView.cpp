/*
 * Implements the adjustment view's window side. It builds the grid, strip and context menus, loads
 * the model tables on first update, fills the lists and the group combo, and routes list, combo,
 * box and menu commands to handlers. Edits go into m_Changes, which is given the model's course
 * indexes and m_Hebanke and m_Danshuangke; SaveCourseChanges writes them out, and the close paths
 * ask first when anything is pending. A 250 ms single-shot timer shows the hover tooltip, an
 * application-wide event filter cancels it on presses, and OnSize lays out the controls and grows
 * the scroll page.
 */
#include "adjustment/window/CTiaokeView.h"

#include "adjustment/model/SaveChanges.h"
#include "controls/CCourseCtrl.h"
#include "controls/ControlCodes.h"
#include "controls/CourseNoCtrl.h"
#include "data/FieldReaders.h"
#include "platform/db/DbError.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "res/Dialog103.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace platform::ui;

namespace {

// OnTimer acts only on this ID and ignores any other.
constexpr int kTipTimer = 1011;

// Every entry goes to the top of its list, so that walking a descending table gives an
// ascending list; the control never sorts by itself.
void insertTop(QListWidget* list, const QString& text, qint64 data) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->insertItem(0, item);
}

// Same top-insertion rule for the group combo, whose item data is a jiaoyanzu index, or -100 for
// the 全校 entry.
void insertTop(QComboBox* combo, const QString& text, qint64 data) { combo->insertItem(0, text, data); }

struct MenuItem {
    int id;
    const char16_t* text;
};

// Each action re-sends its ID through SendCommand, so the IDs listed in the constructor are the
// ones OnCommand switches on.
void buildMenu(QMenu& menu, std::initializer_list<MenuItem> items, CTiaokeView* view) {
    for (const MenuItem& item : items) {
        QAction* action = menu.addAction(QString::fromUtf16(item.text));
        const int id = item.id;
        QObject::connect(action, &QAction::triggered, view, [view, id] { view->SendCommand(id); });
    }
}

// The box IDs and their flags, for checking them all when the window opens.
constexpr int kBoxes[] = {1110, 1111, 1112, 1113, 1114, 1115, 1116, 1117, 1118};

}  // namespace

CTiaokeView::CTiaokeView(QWidget* parent)
    : FormView(res::Dialog103(), parent),
      m_Changes(m_CourseSaved, m_CourseAll, m_CourseInsert, m_CourseDelete, m_CourseUpdate, m_Hebanke, m_Danshuangke) {
    buildMenu(m_ClassMenu,
              {{4044, u"转到班级课表"}, {4043, u"查看班级课表"}, {4042, u"删除此课程"}, {4048, u"删除此班所有课程"}},
              this);
    buildMenu(m_TeacherMenu,
              {{4045, u"转到教师课表"}, {4046, u"查看教师课表"}, {4047, u"删除此课程"}, {4049, u"删除此教师所有课程"}},
              this);
    setFrameShape(QFrame::NoFrame);  // the form has no sunken edge
    m_TipTimer.setSingleShot(true);
    m_TipTimer.setInterval(250);
    connect(&m_TipTimer, &QTimer::timeout, this, [this] { OnTimer(kTipTimer); });
    // Filtering the whole application lets presses on any child widget reach eventFilter; the
    // destructor removes the filter again.
    qApp->installEventFilter(this);
}

CTiaokeView::~CTiaokeView() {
    qApp->removeEventFilter(this);
    // The strip's buttons go with the strip; forget the pointer before the widgets die.
    m_pSelButton = nullptr;
}

// 1124 becomes the lesson grid and 1125 the strip, both parented to the page, and their Notify
// codes are dispatched to the click and hover handlers; any other ID returns null.
QWidget* CTiaokeView::CreateCustomControl(const ControlTemplate& control) {
    if (control.id == 1124) {
        m_Grid = new CCourseCtrl(Page());
        connect(m_Grid, &CCourseCtrl::Notify, this, [this](int, const NMCOURSEBUTTON& nm) {
            switch (nm.hdr.code) {
            case NM_COURSE_LBUTTONDOWN: OnLessonClick(nm); break;
            case NM_COURSE_RBUTTONDOWN: OnLessonRClick(nm); break;
            case NM_COURSE_MOUSEENTER: OnLessonHover(nm); break;
            default: break;
            }
        });
        return m_Grid;
    }
    if (control.id == 1125) {
        m_Strip = new CourseNoCtrl(Page());
        connect(m_Strip, &CourseNoCtrl::Notify, this, [this](int, const NMCOURSEBUTTON& nm) {
            switch (nm.hdr.code) {
            case NM_STRIP_LBUTTONDOWN: OnStripLessonClick(nm); break;
            case NM_STRIP_RBUTTONDOWN: OnStripLessonRClick(nm); break;
            default: break;
            }
        });
        return m_Strip;
    }
    return nullptr;
}

// Controls are found and signals connected before loading. A missing connection or a load failure
// returns early with empty lists and m_bLayoutReady still 0, so OnSize never lays out.
void CTiaokeView::OnInitialUpdate() {
    m_ClassList = Item<QListWidget>(1126);
    m_TeacherList = Item<QListWidget>(1127);
    m_GroupCombo = Item<QComboBox>(1078);
    m_SaveButton = Item<QPushButton>(1051);
    m_ShowChangesButton = Item<QPushButton>(1015);
    if (m_Strip)
        m_Strip->PreSubclassWindow();
    // In this form 1126 is the class list and 1127 the teacher list.
    connect(Item<ListBox>(1126), &ListBox::selChange, this, [this] { OnSelchangeClassList(); });
    connect(Item<ListBox>(1127), &ListBox::selChange, this, [this] { OnSelchangeTeacherList(); });
    connect(m_GroupCombo, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeGroupCombo(); });

    m_ToolTip.CreateTip(this);

    try {
        if (!g_pConnection)
            return;
        LoadCourseTables(*g_pConnection);
    } catch (const platform::db::DbError& error) {
        ShowComError(error);
        return;
    }
    // The report's baseline is the course as it stands now, when the window opens.
    makeChangeReport();
    // Centres the report on the view; it is only moved here, not shown.
    m_ChangeDlg.move(mapToGlobal(rect().center()) - QPoint(m_ChangeDlg.width() / 2, m_ChangeDlg.height() / 2));

    {
        // Signals are blocked while filling so no selection handler runs on a half-filled list.
        const QSignalBlocker block(m_TeacherList);
        for (int i = 0; i < m_Teacher.GetSize(); ++i) {
            const tagTEACHERINFO t = m_Teacher.GetAtByName(i);
            // Walked by name and inserted at the top, so the list ends in reverse by-name order;
            // the item data is the teacher's index found by ID.
            insertTop(m_TeacherList, t.Quancheng, m_Teacher.FindByID(t.ID));
        }
    }
    {
        const QSignalBlocker block(m_GroupCombo);
        for (int i = 0; i < m_Jiaoyanzu.GetSize(); ++i)
            insertTop(m_GroupCombo, m_Jiaoyanzu.GetAt(i).Quancheng, i);
        // Inserted last, so 全校 lands at row 0 and becomes the current item; its data, -100, stays
        // apart from group indexes, which start at 0.
        insertTop(m_GroupCombo, QStringLiteral("全校"), -100);
        m_GroupCombo->setCurrentIndex(0);
    }
    {
        const QSignalBlocker block(m_ClassList);
        QString prefix;
        for (int i = 0; i < m_Banji.GetSize(); ++i) {
            const tagBANJIINFO b = m_Banji.GetAt(i);
            // A blank row with data -1 goes in whenever this class's grade differs from the
            // previous one. Example: classes A1, A2, B1 give, from the top: B1, blank, A2, A1.
            if (i > 0 && GradeOfClass(b.ID) != prefix)
                insertTop(m_ClassList, QStringLiteral("  "), -1);
            insertTop(m_ClassList, b.Quancheng, i);
            prefix = GradeOfClass(b.ID);
        }
        // Both lists start with no current row and nothing selected.
        m_ClassList->setCurrentRow(-1);
        m_ClassList->clearSelection();
    }
    {
        const QSignalBlocker block(m_TeacherList);
        m_TeacherList->setCurrentRow(-1);
        m_TeacherList->clearSelection();
    }
    BuildTimeslices();
    if (m_Grid)
        m_Grid->BuildGrid(m_School);
    // The nine boxes are checked with their signals blocked, so no toggle handler runs and nothing
    // here sets the model's constraint flags.
    for (int id : kBoxes)
        if (auto* box = Item<QAbstractButton>(id)) {
            const QSignalBlocker block(box);
            box->setChecked(true);
        }
    // The mini tables read the model's indexes through these pointers to the view's own members.
    m_MiniTables.m_pGradeIndex = &m_Grade;
    m_MiniTables.m_pBanjiIndex = &m_Banji;
    m_MiniTables.m_pTeacherIndex = &m_Teacher;
    m_MiniTables.m_pSubjectIndex = &m_Subject;
    m_MiniTables.m_pSchool = &m_School;
    m_MiniTables.m_pGradeSubjectIndex = &m_GradeSubject;
    m_MiniTables.m_pTeacherSubjectIndex = &m_TeacherSubject;
    m_MiniTables.m_pZixikeList = &m_Zixike;
    m_MiniTables.m_pCourseIndex = &m_CourseAll;
    m_MiniTables.m_pOwner = this;

    // From here on OnSize lays out; the call lays out once at the current viewport size.
    m_bLayoutReady = 1;
    OnSize(0, 0, 0);
}

// Returns true for the IDs it handles and false for any other; 4042 and 4047 both delete the
// lesson under the menu.
bool CTiaokeView::OnCommand(int id) {
    switch (id) {
    case 4044: OnGotoClassTable(); return true;
    case 4043: OnShowClassTable(); return true;
    case 4042:
    case 4047: OnDeleteLesson(); return true;
    case 4045: OnGotoTeacherTable(); return true;
    case 4046: OnShowTeacherTable(); return true;
    case 4048:
    case 4049: return true;  // shown, and do nothing
    case 1110: OnCheckSubjectDaily(); return true;
    case 1111: OnCheckSubjectPeriodWeekly(); return true;
    case 1112: OnCheckSubjectPartWeekly(); return true;
    case 1113: OnCheckTeacherPeriodWeekly(); return true;
    case 1114: OnCheckTeacherDaily(); return true;
    case 1115: OnCheckSubjectSimultaneous(); return true;
    case 1116: OnCheckSubjectAvailable(); return true;
    case 1117: OnCheckTeacherAvailable(); return true;
    case 1118: OnCheckTeacherPartWeekly(); return true;
    case 1051: OnSave(); return true;
    case 1015: OnShowChanges(); return true;
    case 1063: OnCloseButton(); return true;
    default: return false;
    }
}

// ---- Closing and saving ------------------------------------------------------------------------

int CTiaokeView::QuerySaveOnClose() {
    if (!HasPendingChanges())
        return 1;
    // OnSave is passed as the save step, and the answer maps to 1 (close) or 0 (stay).
    return AskSaveBeforeClose(this, QStringLiteral("课程信息已被更改,是否保存?"), [this] { return OnSave(); }) ? 1 : 0;
}

void CTiaokeView::OnCloseButton() {
    if (!HasPendingChanges())
        return;
    // Only the yes answer saves; the other answers leave the changes pending, and this handler
    // never closes the window.
    if (MessageBox(this, QStringLiteral("课程信息已被更改,是否保存?"), QStringLiteral("提示"), MB_YESNOCANCEL) == IDYES)
        OnSave();
}

bool CTiaokeView::OnSave() { return SaveCourseChanges(); }

bool CTiaokeView::SaveCourseChanges() {
    // Without a connection nothing can be written, so the result is true only when nothing was
    // pending.
    if (!g_pConnection)
        return !HasPendingChanges();
    try {
        ::SaveCourseChanges(*g_pConnection, m_Changes);
    } catch (const platform::db::DbError& error) {
        ShowComError(error);
        return false;
    }
    return true;
}

QString CTiaokeView::NewCourseId() {
    const QString id = m_Changes.NewCourseId();
    // An empty ID means every ID is in use; the user is told on each such call and the empty ID is
    // still returned, so callers must check it.
    if (id.isEmpty())
        showIdsExhausted();
    return id;
}

void CTiaokeView::showIdsExhausted() {
    MessageBox(this, QStringLiteral("对不起,总课程数已经达到上限"), {}, MB_OK);
}

// ---- Change report ------------------------------------------------------------------------------

void CTiaokeView::makeChangeReport() {
    m_ChangeDlg.Create();
    // The flag tells OnShowChanges and refreshChangeReport that the window exists, so they do not
    // create it again.
    m_bChangeDlgMade = true;
}

void CTiaokeView::OnShowChanges() {
    // If it was already made, it is shown and refreshed against the working courses. Otherwise the
    // load in OnInitialUpdate stopped before it was made, so it is made now, shown offset by
    // 100,100, and not refreshed.
    if (m_bChangeDlgMade) {
        m_ChangeDlg.showNormal();
        m_ChangeDlg.RefreshChangedLists(m_CourseAll);
        return;
    }
    makeChangeReport();
    m_ChangeDlg.showNormal();
    m_ChangeDlg.move(m_ChangeDlg.pos() + QPoint(100, 100));
}

void CTiaokeView::refreshChangeReport() {
    // Only a visible report is refreshed; a hidden one is refreshed when OnShowChanges shows it
    // again.
    if (m_bChangeDlgMade && m_ChangeDlg.isVisible())
        m_ChangeDlg.RefreshChangedLists(m_CourseAll);
}

// ---- Window ------------------------------------------------------------------------------------

void CTiaokeView::OnTimer(int timerId) {
    if (timerId != kTipTimer)
        return;
    m_TipTimer.stop();
    // Shows the text and point stored by the last hover.
    m_ToolTip.SetText(m_strTipText);
    m_ToolTip.ShowAt(m_ptTip.x(), m_ptTip.y());
}

bool CTiaokeView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        // Only presses on the view or one of its descendants cancel the tooltip, and the event
        // always goes on to the base filter.
        if (auto* w = qobject_cast<QWidget*>(watched); w && (w == this || isAncestorOf(w))) {
            // A balloon still pending belongs to the hover before this press: after a click
            // that moved the lessons it would stand over a cell that no longer holds them.
            m_TipTimer.stop();
            if (m_ToolTip.isVisible())
                m_ToolTip.hide();
        }
        break;
    default: break;
    }
    return FormView::eventFilter(watched, event);
}

void CTiaokeView::resizeEvent(QResizeEvent* event) {
    FormView::resizeEvent(event);
    // OnSize reads the viewport itself, so the size passed here is unused.
    OnSize(0, event->size().width(), event->size().height());
}

void CTiaokeView::OnSize(int, int, int) {
    // Nothing is laid out until OnInitialUpdate has finished and every control exists.
    if (!m_bLayoutReady || !m_Grid || !m_Strip || !m_SaveButton || !m_ShowChangesButton)
        return;
    // Edges as the window system counts them: right and bottom lie just outside the rectangle.
    int right = viewport()->width();
    int bottom = viewport()->height();
    const int days = int(m_Grid->m_School.XingqiList.size());
    const double dayRatio = m_Grid->m_fDayColumn > 0 ? m_Grid->m_fDayColumn : 1;
    // Width needed: 100 px per day plus the label column scaled by 100 over the day ratio.
    // Example: 5 days, m_fLabelColumn 0.5 and m_fDayColumn 1 give 500 + 50 = 550.
    const int needW = int(100 * days + 100 * m_Grid->m_fLabelColumn / dayRatio);
    const int needH = m_Grid->GetGridHeight();
    const int hs = m_SaveButton->height();
    int scrollW = 0;
    int scrollH = 0;
    // When the grid plus 20 px does not fit, the right edge moves out and the page scrolls to it.
    // Example: grid x 10 and needW 550 in a 500 px viewport give right = 580; otherwise scrollW
    // stays 0.
    if (m_Grid->x() + needW + 20 > right) {
        right = m_Grid->x() + needW + 20;
        scrollW = right;
    }
    // The height must hold the grid, the save button's height and 25 px of margin.
    if (m_Grid->y() + needH + hs + 25 > bottom) {
        bottom = m_Grid->y() + needH + hs + 25;
        scrollH = bottom;
    }
    m_szScroll = QSize(scrollW, scrollH);
    // The page is never smaller than the viewport, so it always fills the window.
    Page()->resize(std::max(scrollW, viewport()->width()), std::max(scrollH, viewport()->height()));

    const QRect strip = m_Strip->geometry();
    // The strip's bottom sits 17 px above the edge, and its right edge leaves room for the save
    // button plus 30 px.
    const int stripBottom = bottom - 17;
    const int stripRight = right - m_SaveButton->width() - 30;
    m_Strip->setGeometry(strip.left(), stripBottom - strip.height(), stripRight - strip.left(), strip.height());
    const QRect grid = m_Grid->geometry();
    // The grid ends 5 px above the strip, so the strip must be placed first.
    m_Grid->setGeometry(grid.left(), grid.top(), right - 10 - grid.left(), m_Strip->y() - 5 - grid.top());
    const QSize changes = m_ShowChangesButton->size();
    m_ShowChangesButton->move(right - 20 - changes.width(), bottom - 12 - changes.height());
    const QSize save = m_SaveButton->size();
    // The save button sits 3 px above the show-changes button, which is therefore placed first.
    m_SaveButton->move(right - 20 - save.width(), m_ShowChangesButton->y() - 3 - save.height());
    for (QListWidget* list : {m_ClassList, m_TeacherList}) {
        const QRect g = list->geometry();
        // The lists keep their left, top and width, and their bottoms stop 12 px above the edge.
        list->setGeometry(g.left(), g.top(), g.width(), bottom - 12 - g.top());
    }
}
