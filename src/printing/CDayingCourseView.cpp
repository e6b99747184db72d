/*
 * Drives the timetable print form. OnInitialUpdate reads the school, weekday, teacher, group,
 * subject, class and course tables into in-memory indexes, fills the teacher list, group combo and
 * class list, derives the time slices and seeds the preview sheet. A selection change in a list
 * fills the preview for one class (mode 1) or one teacher (mode 2). The display check boxes copy
 * their flags into the preview and either repaint it or rebuild the sheet. Buttons reach their
 * handlers through OnCommand by control id, and OnSize lays out the controls only after
 * initialisation has succeeded.
 */
#include "printing/CDayingCourseView.h"

#include "data/FieldReaders.h"
#include "data/TimeSlice.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ListBox.h"
#include "printing/CDisplayCourseCtrl.h"
#include "res/Dialog104.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Role that holds each entry's index into m_Banji or m_Teachers, or -1 for a separator row.
constexpr int kItemData = Qt::UserRole;

// Always inserts at row 0, so each entry lands above the earlier ones. Inserting A, B, then C
// shows C, B, A from the top.
void insertEntry(QListWidget* list, const QString& text, int data) {
    auto* item = new QListWidgetItem(text);
    item->setData(kItemData, data);
    list->insertItem(0, item);
}

// Gives -1 when the list is null or the row has no item.
int itemDataOf(const QListWidget* list, int row) {
    const QListWidgetItem* item = list ? list->item(row) : nullptr;
    return item ? item->data(kItemData).toInt() : -1;
}

}  // namespace

// Created here, before the template is built, so that CreateCustomControl can hand it over for
// control 1086.
CDayingCourseView::CDayingCourseView(QWidget* parent) : FormView(res::Dialog104(), parent) {
    m_Preview = new CDisplayCourseCtrl(Page());
}

CDayingCourseView::~CDayingCourseView() = default;

QWidget* CDayingCourseView::CreateCustomControl(const platform::ui::ControlTemplate& control) {
    return control.id == 1086 ? m_Preview : nullptr;
}

void CDayingCourseView::DoDataExchange() {
    m_ListBanji = Item<QListWidget>(1126);
    m_ListTeacher = Item<QListWidget>(1127);
    m_ComboJiaoyanzu = Item<QComboBox>(1080);
    m_BtnPrint = Item<QPushButton>(1116);
    m_CheckSubjectOnly = Item<QAbstractButton>(1110);
    // setCheck sets the box without emitting signals, so restoring the flag does not act as a
    // click.
    setCheck(1143, m_bPrintAll);
    // Entries go in at explicit places: the lists keep the order of insertion.
    m_ListBanji->setSortingEnabled(false);
    m_ListTeacher->setSortingEnabled(false);
    // A new selection in the class or teacher list rebuilds the preview for that entry.
    connect(Item<platform::ui::ListBox>(1126), &platform::ui::ListBox::selChange, this, [this] { BuildClassSheet(); });
    connect(Item<platform::ui::ListBox>(1127), &platform::ui::ListBox::selChange, this, [this] { BuildTeacherSheet(); });
    connect(m_ComboJiaoyanzu, &QComboBox::activated, this, [this] { OnGroupChange(); });
}

// A missing control counts as unchecked.
int CDayingCourseView::checkState(int id) const {
    const auto* box = Item<QAbstractButton>(id);
    return box && box->isChecked() ? 1 : 0;
}

void CDayingCourseView::setCheck(int id, int check) {
    if (auto* box = Item<QAbstractButton>(id)) {
        // Blocks the box's signals while its state is set from code.
        const QSignalBlocker block(box);
        box->setChecked(check != 0);
    }
}

bool CDayingCourseView::OnCommand(int id) {
    switch (id) {
    case 1015: OnTableSettings(); return true;
    case 1063: OnPageSetup(); return true;
    case 1116: OnBnClickedPrint(); return true;
    case 1143: OnPrintAllCheck(); return true;
    case 1065: ExportSchoolLog(); return true;
    case 1064: ExportClassesAcross(); return true;
    case 1066: ExportTeachersAcross(); return true;
    case 1016: ExportClassesDown(); return true;
    case 1110: OnSubjectOnlyCheck(); return true;
    case 1178: OnToExcelCheck(); return true;
    case 1122: OnShowTotalPeriodsCheck(); return true;
    case 1111: OnShowSubjectsTaughtCheck(); return true;
    case 1112: OnEveningTeacherOnlyCheck(); return true;
    default: return false;
    }
}

// Reads whole tables into the view's indexes. Only the first SchoolInfo row is used, and with no
// rows the school record keeps its previous values.
void CDayingCourseView::loadTables() {
    platform::db::Connection& db = *g_pConnection;
    using platform::db::Recordset;
    {
        Recordset rs(db, QStringLiteral("SELECT * FROM SchoolInfo"));
        if (!rs.IsEOF()) {
            CSchoolRecord& s = m_SchoolRecord;
            s.Quancheng = VariantToString(rs.GetCollect(QStringLiteral("Quancheng")));
            s.Jiancheng = VariantToString(rs.GetCollect(QStringLiteral("Jiancheng")));
            s.Gradenum = VariantToInt(rs.GetCollect(QStringLiteral("Gradenum")));
            s.Mornum = VariantToInt(rs.GetCollect(QStringLiteral("Mornum")));
            s.Aftnum = VariantToInt(rs.GetCollect(QStringLiteral("Aftnum")));
            s.Evenum = VariantToInt(rs.GetCollect(QStringLiteral("Evenum")));
            s.zaonum = VariantToInt(rs.GetCollect(QStringLiteral("zaonum")));
            // The per-section period counts are kept in a fixed order: index 0 zaonum, then
            // Mornum, Aftnum and Evenum.
            s.WubieJieshu[0] = s.zaonum;
            s.WubieJieshu[1] = s.Mornum;
            s.WubieJieshu[2] = s.Aftnum;
            s.WubieJieshu[3] = s.Evenum;
        }
    }
    {
        Recordset rs(db, QStringLiteral("SELECT * FROM SchoolXingqi"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int day = VariantToInt(rs.GetCollect(QStringLiteral("Xingqi")));
            auto& days = m_SchoolRecord.XingqiList;
            // The sorted insert keeps the weekdays ascending whatever order the rows come in. Rows
            // 3, 1, 5 give 1, 3, 5, and duplicates are kept.
            days.insert(std::lower_bound(days.begin(), days.end(), day), day);
        }
        // Runs only after every weekday has been read.
        m_SchoolRecord.BuildTimeslices();
    }
    {
        Recordset rs(db, QStringLiteral("SELECT * FROM TeacherInfo"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            tagTEACHERINFO t;
            t.ID = VariantToString(rs.GetCollect(QStringLiteral("ID")));
            t.Quancheng = VariantToString(rs.GetCollect(QStringLiteral("Quancheng")));
            t.JiaoyanID = VariantToString(rs.GetCollect(QStringLiteral("JiaoyanID")));
            t.GradeID = VariantToString(rs.GetCollect(QStringLiteral("GradeID")));
            m_Teachers.Insert(t);
        }
    }
    // Shared reader for the tables that carry only ID, Quancheng and Jiancheng.
    auto readInfo = [&](const QString& table, CInfoIndex& into) {
        Recordset rs(db, QStringLiteral("SELECT * FROM ") + table);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            tagINFO info;
            info.ID = VariantToString(rs.GetCollect(QStringLiteral("ID")));
            info.Quancheng = VariantToString(rs.GetCollect(QStringLiteral("Quancheng")));
            info.Jiancheng = VariantToString(rs.GetCollect(QStringLiteral("Jiancheng")));
            into.Insert(info);
        }
    };
    readInfo(QStringLiteral("JiaoyanzuInfo"), m_Jiaoyanzu);
    {
        Recordset rs(db, QStringLiteral("SELECT * FROM SubjectInfo"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            tagSUBJECTINFO s;
            s.ID = VariantToString(rs.GetCollect(QStringLiteral("ID")));
            s.Quancheng = VariantToString(rs.GetCollect(QStringLiteral("Quancheng")));
            s.Jiancheng = VariantToString(rs.GetCollect(QStringLiteral("Jiancheng")));
            s.Type = VariantToInt(rs.GetCollect(QStringLiteral("Type")));
            m_Subjects.Insert(s);
        }
    }
    readInfo(QStringLiteral("BanjiInfo"), m_Banji);
    {
        Recordset rs(db, QStringLiteral("SELECT * FROM CourseAll"));
        std::vector<tagCOURSEALL> lessons;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            tagCOURSEALL c;
            c.TeacherID = VariantToString(rs.GetCollect(QStringLiteral("TeacherID")));
            c.SubjectID = VariantToString(rs.GetCollect(QStringLiteral("SubjectID")));
            c.ID = VariantToString(rs.GetCollect(QStringLiteral("ID")));
            c.BanjiID = VariantToString(rs.GetCollect(QStringLiteral("BanjiID")));
            // The stored integer is split into its parts by SplitTimeslice.
            c.Timeslice = SplitTimeslice(VariantToInt(rs.GetCollect(QStringLiteral("Timeslice"))));
            c.HebanID = VariantToString(rs.GetCollect(QStringLiteral("HebanID")));
            c.DanshuangID = VariantToString(rs.GetCollect(QStringLiteral("DanshuangID")));
            c.DS = VariantToInt(rs.GetCollect(QStringLiteral("ds")));
            c.Type = VariantToInt(rs.GetCollect(QStringLiteral("Type")));
            lessons.push_back(c);
        }
        // All course rows are gathered first and then handed to the index in one call.
        m_CourseAll.Load(lessons);
    }
}

// Walks the teachers in name order but stores each one's ID index, which GetAt later uses. Because
// of top insertion, the list shows the name order reversed. Signals are blocked so that clearing
// and refilling does not rebuild the preview.
void CDayingCourseView::fillTeacherList(bool onlyGroup, const QString& groupID) {
    const QSignalBlocker block(m_ListTeacher);
    m_ListTeacher->clear();
    for (int i = 0; i < m_Teachers.GetSize(); ++i) {
        const tagTEACHERINFO t = m_Teachers.GetAtByName(i);
        if (onlyGroup && t.JiaoyanID != groupID)
            continue;
        insertEntry(m_ListTeacher, t.Quancheng, m_Teachers.FindByID(t.ID));
    }
}

PagePixels CDayingCourseView::ScreenPage() const {
    // Uses the preview's screen resolution, so the page is measured in screen pixels.
    return PageInPixels(m_DayingYemian, m_Preview->LogPixelsX(), m_Preview->LogPixelsY());
}

SheetSources CDayingCourseView::Sources() const {
    return SheetSources{m_CourseAll, m_Subjects, m_Teachers, m_Banji, m_Timeslices};
}

// A DbError from any step skips everything after it and is shown to the user. m_bInitialized then
// stays 0, so OnSize does nothing.
void CDayingCourseView::OnInitialUpdate() {
    DoDataExchange();
    try {
        loadTables();

        fillTeacherList(false, {});

        {
            const QSignalBlocker block(m_ComboJiaoyanzu);
            m_ComboJiaoyanzu->clear();
            for (int i = 0; i < m_Jiaoyanzu.GetSize(); ++i)
                m_ComboJiaoyanzu->insertItem(0, m_Jiaoyanzu.GetAt(i).Quancheng, i);
            // The whole-school entry goes in last, so it ends up at row 0 and is selected.
            // OnGroupChange treats index 0 as "no group filter".
            m_ComboJiaoyanzu->insertItem(0, QStringLiteral("全校"), -100);
            m_ComboJiaoyanzu->setCurrentIndex(0);
        }

        {
            const QSignalBlocker block(m_ListBanji);
            m_ListBanji->clear();
            QString lastGrade;
            for (int i = 0; i < m_Banji.GetSize(); ++i) {
                const tagINFO b = m_Banji.GetAt(i);
                // The first three characters of a class ID mark its grade.
                const QString grade = b.ID.left(3);
                // A blank separator with data -1 goes in wherever the grade changes after the
                // first class. For IDs 101a, 101b, 102a, it lands between the 101 and 102 classes.
                if (i > 0 && grade != lastGrade)
                    insertEntry(m_ListBanji, QStringLiteral("  "), -1);
                insertEntry(m_ListBanji, b.Quancheng, i);
                lastGrade = grade;
            }
        }

        // Slices run day by day, then section 0 to 3, then period 1 up to that section's count.
        // Five days with counts 1, 4, 4, 2 give 55 slices.
        m_Timeslices.clear();
        for (int day : m_SchoolRecord.XingqiList)
            for (int wubie = 0; wubie < 4; ++wubie)
                for (int kejie = 1; kejie <= m_SchoolRecord.WubieJieshu[wubie]; ++kejie)
                    m_Timeslices.push_back(tagTIMESLICE{day, kejie, wubie});

        const PagePixels page = ScreenPage();
        // The sheet is fitted to the printable rectangle, while the scroll area covers the whole
        // page.
        m_Preview->BuildSheet(m_SchoolRecord, page.printable);
        m_Preview->SetScrollSizes(CDisplayCourseCtrl::MM_TEXT, QSize(page.width, page.height));

        const COleDateTime now = COleDateTime::GetCurrentTime();
        COURSEBIAO sheet = m_Preview->GetSheet();
        // The school name prefix is kept so that OnTableSettings can split the term text back off
        // the title.
        m_strTitleSchool = g_strSchoolName;
        sheet.title.text = m_strTitleSchool + SchoolTermText(now);
        sheet.head.printDate = now;
        sheet.head.dateText = SheetDateText(now);
        m_Preview->SetSheet(sheet);

        // Must be set before OnSize, or the layout call just below returns at once. Its arguments
        // are ignored.
        m_bInitialized = 1;
        OnSize(0, 0, 0);

        // Puts the stored display flags on the boxes without firing their handlers.
        setCheck(1122, m_Xianshi.showTotalPeriods);
        setCheck(1111, m_Xianshi.showSubjectsTaught);
        setCheck(1110, m_Xianshi.subjectOnly);
    } catch (const platform::db::DbError& e) {
        ShowComError(e);
    }
}

void CDayingCourseView::resizeEvent(QResizeEvent* event) {
    FormView::resizeEvent(event);
    // Routes every resize through OnSize, which reads the viewport size itself.
    OnSize(0, event->size().width(), event->size().height());
}

// The parameters are unused; the size comes from the viewport. For a 500 by 700 viewport, the page
// becomes 640 by 700.
void CDayingCourseView::OnSize(unsigned, int, int) {
    if (!m_bInitialized)
        return;
    // The form is laid out for at least 640 × 480 pixels and scrolls when the window is smaller.
    QRect R(QPoint(0, 0), viewport()->size());
    if (R.height() < 480)
        R.setHeight(480);
    if (R.width() < 640)
        R.setWidth(640);
    Page()->resize(R.size());

    auto item = [this](int id) { return GetDlgItem(id); };
    // Takes an exclusive bottom. With keepHeight, the control moves so that its last row is bottom
    // - 1. Otherwise its top stays put and it stretches or shrinks to that row.
    auto setBottom = [](QWidget* w, int bottom, bool keepHeight = true) {
        if (!w)
            return;
        QRect g = w->geometry();
        if (keepHeight)
            g.moveBottom(bottom - 1);
        else
            g.setBottom(bottom - 1);
        w->setGeometry(g);
    };
    // Edges with an exclusive bottom: bottom is the first pixel below the control.
    auto bottomOf = [](QWidget* w) { return w ? w->geometry().bottom() + 1 : 0; };
    auto topOf = [](QWidget* w) { return w ? w->geometry().top() : 0; };

    // The preview starts 30 pixels from the top and leaves 20 pixels at the right and bottom. With
    // R.right() at 639, g.right() becomes 619, so columns 620 to 639 stay clear.
    if (QWidget* preview = item(1086)) {
        QRect g = preview->geometry();
        g.setTop(R.top() + 30);
        g.setRight(R.right() + 1 - 20 - 1);
        g.setBottom(R.bottom() + 1 - 20 - 1);
        preview->setGeometry(g);
    }
    // The group boxes move with the bottom edge and keep their height, so the lists above them
    // always end above the buttons they frame.
    setBottom(item(1098), R.bottom() + 1 - 20);
    setBottom(item(1156), R.bottom() + 1 - 20);
    // Both lists keep their tops and stretch to end 5 pixels above group box 1156.
    setBottom(item(1127), topOf(item(1156)) - 5, false);
    setBottom(item(1126), topOf(item(1156)) - 5, false);
    // Each control is placed 2 pixels above the one below it. The order matters because each step
    // reads the geometry that the step before it just set.
    setBottom(item(1178), bottomOf(item(1156)) - 2);
    setBottom(item(1143), topOf(item(1178)) - 2);
    setBottom(item(1116), topOf(item(1143)) - 2);
    setBottom(item(1063), topOf(item(1116)) - 2);
    setBottom(item(1015), topOf(item(1063)) - 2);
    // A second stack starts again from the top of 1143, with 1065, 1016 and 1064 moving up in
    // turn.
    setBottom(item(1065), topOf(item(1143)) - 2);
    setBottom(item(1016), topOf(item(1065)) - 2);
    setBottom(item(1064), topOf(item(1016)) - 2);
}

void CDayingCourseView::OnGroupChange() {
    const int index = m_ComboJiaoyanzu->currentIndex();
    // -1 means the combo has no current entry.
    if (index < 0)
        return;
    const tagINFO group = m_Jiaoyanzu.GetAt(m_ComboJiaoyanzu->itemData(index).toInt());
    // Index 0 is the whole-school entry and lists every teacher. Any other index limits the list
    // to the chosen group's ID.
    fillTeacherList(index != 0, group.ID);
}

void CDayingCourseView::copyFlagsToPreview() { m_Preview->m_Xianshi = m_Xianshi; }

// Subject-only changes the sheet's content, so the sheet for the current mode is rebuilt. The
// other flags only need a repaint.
void CDayingCourseView::OnSubjectOnlyCheck() {
    m_Xianshi.subjectOnly = checkState(1110);
    copyFlagsToPreview();
    if (m_nMode == 1)
        BuildClassSheet();
    else if (m_nMode == 2)
        BuildTeacherSheet();
}

// Read by OnBnClickedPrint to choose between export and printing.
void CDayingCourseView::OnToExcelCheck() { m_bToExcel = checkState(1178); }

void CDayingCourseView::OnShowTotalPeriodsCheck() {
    m_Xianshi.showTotalPeriods = checkState(1122);
    copyFlagsToPreview();
    m_Preview->viewport()->update();
}

void CDayingCourseView::OnShowSubjectsTaughtCheck() {
    m_Xianshi.showSubjectsTaught = checkState(1111);
    copyFlagsToPreview();
    m_Preview->viewport()->update();
}

void CDayingCourseView::OnEveningTeacherOnlyCheck() {
    m_Xianshi.eveningTeacherOnly = checkState(1112);
    copyFlagsToPreview();
    m_Preview->viewport()->update();
}

void CDayingCourseView::BuildClassSheet() {
    const int row = platform::ui::SelectedRow(m_ListBanji);
    if (row < 0)
        return;
    // The mode is set before the ID check, so even a separator row switches the mode to classes.
    m_nMode = 1;
    const tagINFO banji = m_Banji.GetAt(itemDataOf(m_ListBanji, row));
    if (banji.ID.isEmpty())
        return;
    // Starts from the shown sheet so that its title, head and fonts carry over, and only the body
    // is refilled.
    COURSEBIAO sheet = m_Preview->GetSheet();
    FillClassSheet(sheet, Sources(), banji, m_Xianshi.subjectOnly != 0);
    m_Preview->SetSheet(sheet);
}

void CDayingCourseView::BuildTeacherSheet() {
    const int row = platform::ui::SelectedRow(m_ListTeacher);
    if (row < 0)
        return;
    // The mode is set before the ID check, just as for classes.
    m_nMode = 2;
    const tagTEACHERINFO teacher = m_Teachers.GetAt(itemDataOf(m_ListTeacher, row));
    if (teacher.ID.isEmpty())
        return;
    COURSEBIAO sheet = m_Preview->GetSheet();
    FillTeacherSheet(sheet, Sources(), teacher, m_Xianshi.subjectOnly != 0);
    m_Preview->SetSheet(sheet);
}

// Read when printing or exporting, to collect sheets from the whole list.
void CDayingCourseView::OnPrintAllCheck() { m_bPrintAll = checkState(1143); }
