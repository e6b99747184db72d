#include "res/Dialog100.h"

namespace res {

// The About box: the program icon and the version, closed with Escape or the close box.
const platform::ui::DialogTemplate& Dialog100() {
    using namespace platform::ui;
    static const DialogTemplate t{
        100, QStringLiteral("关于 Tolvari"), 167, 137, QStringLiteral("宋体"), 9, DS_MODALFRAME,
        {
            {IDC_STATIC, ControlKind::Icon, QStringLiteral("128"), 11, 17, 20, 20, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("Tolvari 1.11"), 40, 25, 119, 8, 0, {}},
        }};
    return t;
}

}  // namespace res
