/*
 * Two tables map command ids to dialog runners and child kinds to frame factories. Registering a
 * key again overwrites the earlier entry. A lookup of an absent key returns an empty function,
 * which the caller must test before calling it. ClearRegistrations empties both tables.
 */
#include "shell/CommandRegistry.h"

#include <map>

namespace shell {
namespace {

// Function-local statics are built on first use, so a registration made during static
// initialisation still finds its table ready.
std::map<int, std::function<void()>>& dialogs() {
    static std::map<int, std::function<void()>> table;
    return table;
}
std::map<ChildKind, ChildFactory>& children() {
    static std::map<ChildKind, ChildFactory> table;
    return table;
}

}  // namespace

void RegisterDialogCommand(int commandId, std::function<void()> run) { dialogs()[commandId] = std::move(run); }

void RegisterChildFrame(ChildKind kind, ChildFactory create) { children()[kind] = std::move(create); }

std::function<void()> DialogCommand(int commandId) {
    const auto it = dialogs().find(commandId);
    return it == dialogs().end() ? std::function<void()>() : it->second;
}

ChildFactory ChildFrameFactory(ChildKind kind) {
    const auto it = children().find(kind);
    return it == children().end() ? ChildFactory() : it->second;
}

void ClearRegistrations() {
    dialogs().clear();
    children().clear();
}

}  // namespace shell
