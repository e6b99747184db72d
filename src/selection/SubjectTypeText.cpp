/*
 * Maps a subject's Type number to the text the selection dialogs show.
 */
#include "selection/SubjectTypeText.h"

QString SubjectTypeSuffix(int type) {
    switch (type) {
    case 1: return QStringLiteral(" (正课)");
    case 3: return QStringLiteral(" (早读)");
    case 4: return QStringLiteral(" (晚自习)");
    case 5: return QStringLiteral(" (自习)");
    // Type 2 and unknown types get no suffix, so their full names stand bare.
    default: return {};
    }
}

QString SubjectTypeText(int type) {
    switch (type) {
    case 1: return QStringLiteral("正课");
    // Minor subjects carry no suffix, but a type column would look broken left empty.
    case 2: return QStringLiteral("副科");
    case 3: return QStringLiteral("早读");
    case 4: return QStringLiteral("晚自习");
    case 5: return QStringLiteral("自习");
    // An unknown type gives an empty cell.
    default: return {};
    }
}

// With Quancheng "语文" and Type 1 the result is "语文 (正课)".
QString SubjectNameWithType(const tagSUBJECTINFO& subject) { return subject.Quancheng + SubjectTypeSuffix(subject.Type); }
