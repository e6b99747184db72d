#pragma once

#include "platform/ui/MdiChildFrame.h"

#include <functional>

// The windows of later modules reach the main frame through this registry, filled once by the
// executable before the main frame is made: one line per command. A command without an entry
// is shown disabled, as a command nobody handles.
namespace shell {

// Runs the modal dialog of a command (constructed without arguments and parent, result unused).
void RegisterDialogCommand(int commandId, std::function<void()> run);
template <class Dlg>
void RegisterDialog(int commandId) {
    RegisterDialogCommand(commandId, [] {
        Dlg dlg;
        dlg.DoModal();
    });
}

// The four kinds of child window, at most one of each at a time.
enum class ChildKind { Tiaoke, Daike, Daying, Zuoxi };
using ChildFactory = std::function<platform::ui::MdiChildFrame*()>;
void RegisterChildFrame(ChildKind kind, ChildFactory create);
// The frame class creates its view (the one view class its creation context names).
template <class Frame, class View>
void RegisterChild(ChildKind kind) {
    RegisterChildFrame(kind, [] {
        auto* frame = new Frame;
        frame->SetView(new View);
        return static_cast<platform::ui::MdiChildFrame*>(frame);
    });
}

std::function<void()> DialogCommand(int commandId);
ChildFactory ChildFrameFactory(ChildKind kind);
void ClearRegistrations();

}  // namespace shell
