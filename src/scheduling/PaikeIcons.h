#pragma once

#include <QIcon>

// The pictures of the class tree: a grade (resource 182) and a class (resource 178).
QIcon PaikeGradeIcon();
QIcon PaikeClassIcon();
