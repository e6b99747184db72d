#pragma once

#include "shell/CCourseFileDlg.h"
#include "shell/Globals.h"
#include "substitute/CDaikeFrame.h"
#include "substitute/CDaikeView.h"

#include <QPointer>

#include <optional>

namespace substitute_test {

// The register window as the main frame opens it on a course: its frame and view over the
// global connection. Close() (and the destructor) end it and let the course go; a fixture that
// owns the course calls Close() before the course goes away.
struct RegisterWindow {
    QPointer<CDaikeFrame> frame;
    CDaikeView* view = nullptr;

    void Open(const QString& coursePath,
              platform::db::Connection::Sharing sharing = platform::db::Connection::Sharing::Shared) {
        g_pConnection->Open(coursePath, platform::db::Connection::OpenMode::ExistingOnly, sharing);
        frame = new CDaikeFrame;
        view = new CDaikeView;
        frame->SetView(view);
        frame->OnInitialUpdate();
    }
    void Close() {
        CCourseFileDlg::SetTestChooser({});
        if (!view)
            return;
        if (frame)
            frame->DestroyWindow();
        delete frame.data();
        view = nullptr;
        g_pConnection->Close();
    }
    // The file dialogs answer with `path`.
    static void Choose(const QString& path) {
        CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional<QString>(path); });
    }
    ~RegisterWindow() { Close(); }
};

}  // namespace substitute_test
