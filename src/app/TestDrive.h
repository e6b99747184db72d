#pragma once

class CMainFrame;

// A seam for tests that run the built program as a process, where nothing can click from
// outside: when the environment variable TOLVARI_TEST_DRIVE holds steps, the program plays them
// on its own windows once its event loop runs, as mouse clicks and keys on the real menu bar,
// buttons and controls, and writes every message box to standard output, answering it as the
// steps say. Without the variable nothing of this is set up.
//
// Steps, separated by ';':
//   menu 文件/退出     click the menu bar's entry, then the item in the menu that opens
//   button 1123        click a button of the main window's bar of shortcut buttons
//   window 作息时间     bring the child window with that caption to the front; a caption no child
//                      has names a window of the program's own (a tool window such as 增加代课),
//                      in which the later steps work until another window is named
//   type 1107 早读      type text into a control of the window in front
//   click 1108         click a control of the window in front (a modal dialog, the window named
//                      last, or the active child)
//   pick 1126 高一(1)班  click the entry with that text in a list of the window in front, or open a
//                      drop-down list and walk to the entry with the arrow keys and Enter
//   cell 1124 111      click the cell of a slot (day, part, period as the course numbers it) in a
//                      weekly lesson grid of the window in front
//   answer 否           the next message box is answered with that button (确定, 取消, 是, 否);
//                      a box with no answer given gets its first button
//   close              the main window's close box
//   until 1078 完成      go on once a text control of the window in front shows that text (work
//                      that goes on by itself, such as a scheduling run, has ended); a minute
//                      without it ends the program with exit status 3
//   wait               wait for a line on standard input (the test lets the program go on)
//   reopened           go on once the course is open again after a save found it changed by
//                      another program (its windows gone, the file held and taking saves); a
//                      minute without it ends the program with exit status 3
// A step that cannot be played ends the program with exit status 3.
//
// Prepare before start-up, so that the boxes shown while the program starts are written and
// answered as well; start once the main window exists.
void PrepareTestDriveIfAsked();
void StartTestDriveIfAsked(CMainFrame* frame);
