#pragma once

#include "adjustment/model/CTiaokeModel.h"

// Which pair check judges a selected lesson against one cell, and in which argument order; the
// answer is that check's text ("OK" allows). Class mode chooses the family by the selected
// lesson's part of the day (0 morning reading, 3 evening, else the regular group) — for a
// selected self-study lesson by the cell's part; teacher mode has its own table.
QString ClassTargetText(const CTiaokeModel& m, const tagCOURSEALL& selected, int selectedKind,
                        const tagCOURSEALL& cell, int cellKind);
QString TeacherTargetText(const CTiaokeModel& m, const tagCOURSEALL& selected, int selectedKind,
                          const tagCOURSEALL& cell, int cellKind);
QString RefuseTeacherCombined(tagCOURSEALL first, tagCOURSEALL second);
QString RefuseTeacherOddEven(tagCOURSEALL first, tagCOURSEALL second);
