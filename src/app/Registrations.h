#pragma once

// Hands the main frame the windows of the modules above the shell.
void RegisterWindows();
