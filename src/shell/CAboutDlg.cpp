/*
 * Builds the About box from its dialog resource, then registers the program's icons.
 */
#include "shell/CAboutDlg.h"

#include "res/Dialog100.h"
#include "res/ProgramIcon.h"

CAboutDlg::CAboutDlg(QWidget* parent) : Dialog(res::Dialog100(), parent) { res::RegisterIcons(); }
