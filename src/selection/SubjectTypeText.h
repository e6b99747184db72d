#pragma once

#include "data/Records.h"

#include <QString>

// How the course selection dialogs show a subject's type: a suffix after the full name in the
// lists that stand for the subject, and the text of a 科目类型 column.
QString SubjectTypeSuffix(int type);
QString SubjectTypeText(int type);
// The full name followed by the type's suffix.
QString SubjectNameWithType(const tagSUBJECTINFO& subject);
