#pragma once

// Maps the font faces the program names (宋体, 仿宋, 黑体, 楷体, 隶书 and the dialog faces) to
// the Chinese fonts installed here; called once at start-up.
namespace platform::gdi {

void InstallFontSubstitutions();

}  // namespace platform::gdi
