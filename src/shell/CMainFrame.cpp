#include "shell/CMainFrame.h"

#include "shell/CAboutDlg.h"
#include "shell/CClientWnd.h"
#include "shell/CUserSetDlg.h"
#include "shell/CCourseApp.h"
#include "shell/CourseChangedBox.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"
#include "shell/LockIndicators.h"

#include "platform/ui/DialogBuilder.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowPlacement.h"
#include "res/Dialog128.h"
#include "res/Menu.h"
#include "res/Strings.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

using namespace platform::ui;
using shell::ChildKind;

struct CMainFrame::CommandInfo {
    enum Kind { Dialog, Child, NewCourse, OpenCourse, BackupCourse, Exit, UserSet, About };
    int id;
    Kind kind;
    bool needsCourse;
    bool asksAdjustment;
    ChildKind child;
};

const CMainFrame::CommandInfo* CMainFrame::findCommand(int id) {
    using K = CommandInfo;
    static const CommandInfo table[] = {
        {57600, K::NewCourse, false, false, {}},
        {57601, K::OpenCourse, false, false, {}},
        {32808, K::BackupCourse, false, false, {}},
        {57665, K::Exit, false, false, {}},
        {32771, K::Dialog, true, true, {}},   // 学校信息
        {32777, K::Dialog, true, true, {}},   // 年级信息
        {32775, K::Dialog, true, false, {}},  // 录入教研组
        {32772, K::Dialog, true, true, {}},   // 科目信息
        {32801, K::Dialog, true, false, {}},  // 关联早读
        {32778, K::Dialog, true, true, {}},   // 教师信息
        {32787, K::Dialog, true, false, {}},  // 班级基本信息
        // 请假性质 edits a table of the course, so it needs one open like every other list.
        {32814, K::Dialog, true, false, {}},  // 请假性质
        {32780, K::Dialog, true, true, {}},   // 年级选课
        {32782, K::Dialog, true, true, {}},   // 教师选课
        {32788, K::Dialog, true, true, {}},   // 合班课设置
        {32790, K::Dialog, true, true, {}},   // 单双周课设置
        {32793, K::Dialog, true, false, {}},  // 科目约束设置
        {32794, K::Dialog, true, false, {}},  // 教师约束设置
        {32797, K::Dialog, true, true, {}},   // 排课
        {32798, K::Child, true, false, ChildKind::Tiaoke},
        {32806, K::Child, true, false, ChildKind::Daike},
        {32803, K::Child, true, false, ChildKind::Daying},
        {32783, K::Child, true, false, ChildKind::Zuoxi},
        {32813, K::UserSet, false, false, {}},
        {57664, K::About, false, false, {}},
    };
    for (const CommandInfo& info : table)
        if (info.id == id)
            return &info;
    return nullptr;
}

// The buttons of the bar whose IDs differ from the menu's run the menu's commands.
int CMainFrame::menuIdOf(int id) {
    switch (id) {
    case 1054: return 32788;
    case 1061: return 32790;
    case 1080: return 32793;
    case 1081: return 32794;
    case 1095: return 32797;
    case 1123: return 32798;
    case 1124: return 32803;
    case 1145: return 32806;
    default: return id;
    }
}

CMainFrame::CMainFrame() {
    setWindowTitle(res::LoadString(57344));
}

CMainFrame::~CMainFrame() {
    SetCourseReopener(nullptr);
    disconnect(&MainWindowMessages::Instance(), nullptr, this, nullptr);
    // The children go after this part of the frame: they must not call back into it.
    if (m_wndClient)
        disconnect(m_wndClient, nullptr, this, nullptr);
}

bool CMainFrame::LoadFrame() {
    // The client area: the MDI area with the course on its background.
    m_wndClient = new CClientWnd(this);
    setCentralWidget(m_wndClient);
    setObjectName(g_strInstanceProp);
    setProperty(g_strInstanceProp.toLatin1().constData(), 1);

    // The bar of shortcut buttons, in a movable band.
    m_wndReBar = new QToolBar(this);
    m_wndReBar->setObjectName(QStringLiteral("59396"));  // the rebar's ID
    m_wndReBar->setMovable(true);
    m_wndReBar->setFloatable(false);
    // A band of the bar at the top: it moves along the top edge only, and the frame's context
    // menu does not offer to hide it.
    m_wndReBar->setAllowedAreas(Qt::TopToolBarArea);
    m_wndReBar->toggleViewAction()->setVisible(false);
    m_wndDlgBar = new QWidget(m_wndReBar);
    m_wndDlgBar->setObjectName(QStringLiteral("59397"));  // the dialog bar's ID
    const QSize barSize = BuildControls(m_wndDlgBar, res::Dialog128(), nullptr, [this](int id) { OnCommand(id); });
    m_wndDlgBar->setFixedSize(barSize);
    m_wndReBar->addWidget(m_wndDlgBar);
    addToolBar(Qt::TopToolBarArea, m_wndReBar);

    // The status bar: the message pane and the three key indicators.
    m_wndStatusBar = statusBar();
    m_messagePane = new QLabel(res::LoadString(57345), m_wndStatusBar);
    m_wndStatusBar->addWidget(m_messagePane, 1);
    new LockIndicators(m_wndStatusBar, this);

    // One action per command, shared by every menu that shows it.
    const auto addActions = [this](const std::vector<res::MenuItem>& items, const auto& self) -> void {
        for (const res::MenuItem& item : items) {
            if (item.IsPopup()) {
                self(item.items, self);
                continue;
            }
            if (item.separator || item.id == 0 || m_actions.contains(item.id))
                continue;
            auto* action = new QAction(item.text, this);
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
            m_actions.insert(id, action);
        }
    };
    for (int resource : {128, 137})
        addActions(res::Menu(resource), addActions);
    // Accelerators work whichever menu is shown.
    for (const res::Accelerator& accel : res::Accelerators128()) {
        auto* shortcut = new QAction(this);
        shortcut->setShortcut(accel.keys);
        shortcut->setShortcutContext(Qt::WindowShortcut);
        const int id = accel.id;
        connect(shortcut, &QAction::triggered, this, [this, id] { OnCommand(id); });
        addAction(shortcut);
        m_accelerators.emplace_back(id, shortcut);
    }
    buildMenuBar(128);

    connect(&MainWindowMessages::Instance(), &MainWindowMessages::posted, this, &CMainFrame::onMessage);
    // 是 in the box of a save that another program's change to the course turned back: the
    // course is opened again once the command that met it has returned.
    SetCourseReopener([frame = QPointer<CMainFrame>(this)] {
        QMetaObject::invokeMethod(
            frame, [frame] { if (frame) frame->reopenChangedCourse(); }, Qt::QueuedConnection);
    });
    connect(m_wndClient, &QMdiArea::subWindowActivated, this, &CMainFrame::onSubWindowActivated);
    UpdateCommandUI();
    return true;
}

void CMainFrame::buildMenuBar(int resourceId) {
    m_menuResource = resourceId;
    QMenuBar* bar = menuBar();
    bar->clear();
    for (const res::MenuItem& top : res::Menu(resourceId)) {
        if (!top.IsPopup()) {
            // "关闭" of the adjustment and substitute windows carries no command; a clerk who
            // clicks it means to close that window, through its own question about unsaved work.
            QAction* plain = bar->addAction(top.text);
            if (top.id != 0)
                connect(plain, &QAction::triggered, this, [this, id = top.id] { OnCommand(id); });
            else
                connect(plain, &QAction::triggered, this, [this] {
                    if (QMdiSubWindow* sub = m_wndClient ? m_wndClient->currentSubWindow() : nullptr)
                        sub->close();
                });
            continue;
        }
        QMenu* menu = bar->addMenu(top.text);
        for (const res::MenuItem& item : top.items) {
            if (item.separator)
                menu->addSeparator();
            else if (QAction* action = m_actions.value(item.id))
                menu->addAction(action);
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        connect(menu, &QMenu::hovered, this, [this](QAction* action) { showPrompt(m_actions.key(action, 0)); });
        connect(menu, &QMenu::aboutToHide, this, [this] { m_messagePane->setText(res::LoadString(57345)); });
    }
}

void CMainFrame::showPrompt(int id) { m_messagePane->setText(res::LoadString(id)); }

MdiChildFrame* CMainFrame::activeChild() const {
    // The current sub-window stays current while the program is in the background.
    QMdiSubWindow* sub = m_wndClient ? m_wndClient->currentSubWindow() : nullptr;
    return sub ? qobject_cast<MdiChildFrame*>(sub->widget()) : nullptr;
}

bool CMainFrame::IsCommandEnabled(int id) const {
    id = menuIdOf(id);
    const CommandInfo* info = findCommand(id);
    if (!info) {
        const MdiChildFrame* child = activeChild();
        return child && child->HandlesCommand(id);
    }
    switch (info->kind) {
    case CommandInfo::Dialog: return bool(shell::DialogCommand(id));
    case CommandInfo::Child: return bool(shell::ChildFrameFactory(info->child));
    case CommandInfo::UserSet: return g_nLoginUserType == 1;
    default: return true;
    }
}

void CMainFrame::UpdateCommandUI() {
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        it.value()->setEnabled(IsCommandEnabled(it.key()));
    // A key whose command nobody handles stays with the focused control (copy and paste in an edit).
    for (const auto& [id, shortcut] : m_accelerators)
        shortcut->setEnabled(IsCommandEnabled(id));
    if (m_wndDlgBar)
        for (QWidget* button : m_wndDlgBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            button->setEnabled(IsCommandEnabled(GetDlgCtrlID(button)));
}

void CMainFrame::OnCommand(int id) {
    if (!IsCommandEnabled(id))
        return;
    id = menuIdOf(id);
    const CommandInfo* info = findCommand(id);
    if (!info) {
        if (MdiChildFrame* child = activeChild())
            child->OnCommand(id);
        return;
    }
    switch (info->kind) {
    case CommandInfo::Dialog: runDialogCommand(*info); break;
    case CommandInfo::Child:
        switch (info->child) {
        case ChildKind::Tiaoke: OnTiaoke(); break;
        case ChildKind::Daike: OnDaike(); break;
        case ChildKind::Daying: OnDayingCourse(); break;
        case ChildKind::Zuoxi: OnZuoxishijian(); break;
        }
        break;
    case CommandInfo::NewCourse: OnNewCourse(); break;
    case CommandInfo::OpenCourse: OnOpenCourse(); break;
    case CommandInfo::BackupCourse: OnBackupCourse(); break;
    case CommandInfo::Exit: close(); break;
    case CommandInfo::UserSet: OnUserSet(); break;
    case CommandInfo::About: CCourseApp::OnAppAbout(); break;
    }
    UpdateCommandUI();
}

bool CMainFrame::IsCourseOpen() {
    if (IsCourseConnectionOpen())
        return true;
    MessageBox(this, QStringLiteral("请打开一个课程!"), {}, MB_OK);
    return false;
}

bool CMainFrame::AskEndTiaoke() {
    if (!m_hWndTiaoke)
        return true;
    if (MessageBox(this, QStringLiteral("发现正在调课,要进行此操作必须先结束调课!\r\n\r\n\t是否立即结束调课?"),
                   QStringLiteral("提示"), MB_YESNO) != IDYES)
        return false;
    // The adjustment window ends through its own closing, so unsaved adjustments get their
    // question; cancelling there cancels the command.
    MdiChildFrame* frame = m_hWndTiaoke;
    QWidget* window = qobject_cast<QMdiSubWindow*>(frame->parentWidget());
    if (!(window ? window : static_cast<QWidget*>(frame))->close())
        return false;
    m_hWndTiaoke = nullptr;
    return true;
}

void CMainFrame::runDialogCommand(const CommandInfo& info) {
    if (info.needsCourse && !IsCourseOpen())
        return;
    if (info.asksAdjustment && !AskEndTiaoke())
        return;
    if (const auto run = shell::DialogCommand(info.id))
        run();
}

void CMainFrame::OnUserSet() {
    CUserSetDlg dlg;
    dlg.DoModal();
}

QPointer<MdiChildFrame>& CMainFrame::handleOf(ChildKind kind) {
    switch (kind) {
    case ChildKind::Tiaoke: return m_hWndTiaoke;
    case ChildKind::Daike: return m_hWndDaike;
    case ChildKind::Daying: return m_hWndDaying;
    case ChildKind::Zuoxi: break;
    }
    return m_hWndZuoxi;
}

void CMainFrame::openChild(ChildKind kind) {
    if (!IsCourseOpen())
        return;
    QPointer<MdiChildFrame>& handle = handleOf(kind);
    if (handle) {
        if (kind == ChildKind::Daying) {
            QWidget* window = handle->parentWidget() ? handle->parentWidget() : handle.data();
            window->show();
            if (auto* sub = qobject_cast<QMdiSubWindow*>(window))
                m_wndClient->setActiveSubWindow(sub);
        }
        return;
    }
    const shell::ChildFactory create = shell::ChildFrameFactory(kind);
    MdiChildFrame* frame = create ? create() : nullptr;
    if (!frame)
        return;
    struct Kind {
        int resource;
        const char16_t* caption;
    };
    const Kind look = kind == ChildKind::Tiaoke   ? Kind{180, u"调课"}
                      : kind == ChildKind::Daike  ? Kind{180, u"代课"}
                      : kind == ChildKind::Daying ? Kind{137, u"打印课程表"}
                                                  : Kind{128, u"作息时间"};
    frame->SetMenuResourceId(look.resource);
    handle = frame;
    QMdiSubWindow* sub = m_wndClient->addSubWindow(frame);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowTitle(QString::fromUtf16(look.caption));
    // Maximised, but with the size of a new child to return to when the user restores it.
    platform::ui::PlaceMdiChild(sub, int(m_wndClient->subWindowList().size()) - 1);
    sub->showMaximized();
    m_wndClient->setActiveSubWindow(sub);
    frame->OnInitialUpdate();
}

void CMainFrame::OnTiaoke() { openChild(ChildKind::Tiaoke); }
void CMainFrame::OnDaike() { openChild(ChildKind::Daike); }
void CMainFrame::OnDayingCourse() { openChild(ChildKind::Daying); }
void CMainFrame::OnZuoxishijian() { openChild(ChildKind::Zuoxi); }

// A close message forgets the child only when it comes from the frame that was registered, so
// a second print frame (the adjustment's change report) does not make the main frame lose its own.
namespace {
long forgetIfSender(QPointer<MdiChildFrame>& handle, quintptr sender) {
    if (!handle || sender == 0 || reinterpret_cast<quintptr>(handle.data()) == sender)
        handle = nullptr;
    return 0;
}
}  // namespace

long CMainFrame::OnTiaokeClosed(quintptr, qintptr, quintptr sender) { return forgetIfSender(m_hWndTiaoke, sender); }
long CMainFrame::OnDaikeClosed(quintptr, qintptr, quintptr sender) { return forgetIfSender(m_hWndDaike, sender); }
long CMainFrame::OnDayingClosed(quintptr, qintptr, quintptr sender) { return forgetIfSender(m_hWndDaying, sender); }
long CMainFrame::OnZuoxishijianClosed(quintptr, qintptr, quintptr sender) { return forgetIfSender(m_hWndZuoxi, sender); }

void CMainFrame::onMessage(unsigned message, quintptr wParam, qintptr lParam, quintptr sender) {
    switch (message) {
    case WM_TIAOKE_CLOSED: OnTiaokeClosed(wParam, lParam, sender); break;
    case WM_DAIKE_CLOSED: OnDaikeClosed(wParam, lParam, sender); break;
    case WM_DAYING_CLOSED: OnDayingClosed(wParam, lParam, sender); break;
    case WM_ZUOXI_CLOSED: OnZuoxishijianClosed(wParam, lParam, sender); break;
    default: break;
    }
}

void CMainFrame::onSubWindowActivated(QMdiSubWindow*) {
    const MdiChildFrame* child = activeChild();
    const int resource = child && child->MenuResourceId() ? child->MenuResourceId() : 128;
    if (resource != m_menuResource)
        buildMenuBar(resource);
    UpdateCommandUI();
}

// A maximized child adds " - [its caption]" to the caption while it is active; the part before
// the first '-' is the program's own.
void CMainFrame::RetitleMainWindow() { setWindowTitle(RetitledCaption(windowTitle(), g_strCourseName)); }

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Each child asks its own question about unsaved work first; a cancel there keeps everything.
    for (QMdiSubWindow* sub : m_wndClient ? m_wndClient->subWindowList() : QList<QMdiSubWindow*>())
        if (!sub->close()) {
            event->ignore();
            return;
        }
    event->accept();
}
