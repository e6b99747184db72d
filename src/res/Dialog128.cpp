/*
 * Builds once, and returns by reference, the template for a child panel holding one row of ten
 * flat push buttons, each placed by a shared lambda from its index.
 */
#include "res/Dialog128.h"

namespace res {

// The main frame's bar of shortcut buttons.
const platform::ui::DialogTemplate& Dialog128() {
    using namespace platform::ui;
    // Only the first button passes an extra style, BS_ICON; the others take the default 0.
    const auto button = [](int id, const char16_t* text, int index, unsigned extra = 0) {
        // Index i puts a button at x = 2 + 37·i, 35 wide, leaving a 2-unit gap; index 9 gives x =
        // 335, ending at 370 inside the 379-wide panel.
        return ControlTemplate{id, ControlKind::PushButton, QString::fromUtf16(text), 2 + 37 * index, 2, 35, 18,
                               WS_TABSTOP | BS_FLAT | extra, {}};
    };
    static const DialogTemplate t{
        128, {}, 379, 21, QStringLiteral("宋体"), 9, DS_CHILD,
        {
            button(32780, u"年级选课", 0, BS_ICON),
            button(32782, u"教师选课", 1),
            button(1054, u"合班课", 2),
            button(1061, u"单双课", 3),
            button(1080, u"科目限制", 4),
            button(1081, u"教师限制", 5),
            button(1095, u"自动排课", 6),
            button(1123, u"人工调课", 7),
            button(1124, u"打 印", 8),
            button(1145, u"代 课", 9),
        }};
    return t;
}

}  // namespace res
