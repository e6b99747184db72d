#pragma once

#include "data/TimeSlice.h"
#include "platform/gdi/LogFont.h"
#include "platform/variant/OleDateTime.h"

#include <QString>

// Plain records mirroring rows of the course database or small pieces of window state.
// A new record holds empty texts and zero numbers unless a default is written here.

using LOGFONTW = platform::gdi::LogFont;
using RECT = platform::gdi::Rect;
using COleDateTime = platform::OleDateTime;

// One row of CourseAll.
struct tagCOURSEALL {
    QString ID;
    QString BanjiID;
    QString SubjectID;
    QString TeacherID;  // empty for a self-study lesson
    tagTIMESLICE Timeslice;
    QString HebanID;
    QString DanshuangID;
    int DS = 0;    // 1 odd week, 2 even week (type 3), else 0
    int Type = 0;  // 1 ordinary, 2 combined class, 3 odd/even week, 4 self-study

    bool operator==(const tagCOURSEALL&) const = default;
};

// The common layout of classes, teaching-research groups and leave types.
struct tagINFO {
    QString ID;
    QString Quancheng;
    QString Jiancheng;

    bool operator==(const tagINFO&) const = default;
};
using tagBANJIINFO = tagINFO;
using tagJIAOYANZUINFO = tagINFO;
using tagQINGJIAXINGZHI = tagINFO;

struct tagGRADEINFO {
    QString ID;
    QString Quancheng;
    QString Jiancheng;
    int Banjishu = 0;
    int Tianshu = 0;

    bool operator==(const tagGRADEINFO&) const = default;
};

struct tagSUBJECTINFO {
    QString ID;
    QString Quancheng;
    QString Jiancheng;
    int Type = 0;  // 1 正课, 2 副科, 3 早读, 4 晚自习, 5 自习

    bool operator==(const tagSUBJECTINFO&) const = default;
};

struct tagTEACHERINFO {
    QString ID;
    QString Quancheng;
    QString Jiancheng;
    QString JiaoyanID;
    QString GradeID;
    int Num = 0;

    bool operator==(const tagTEACHERINFO&) const = default;
};

// Field order differs from the table's columns; loaders map by name.
struct tagTEACHERSUBJECT {
    QString TeacherID;
    QString BanjiID;
    QString SubjectID;
    int Num = 0;

    bool operator==(const tagTEACHERSUBJECT&) const = default;
};

struct tagGRADESUBJECT {
    QString GradeID;
    QString SubjectID;
    int Num = 0;

    bool operator==(const tagGRADESUBJECT&) const = default;
};

struct tagHEBANKETS {
    QString ID;
    QString TeacherID;
    QString SubjectID;
    int Jieshu = 0;

    bool operator==(const tagHEBANKETS&) const = default;
};

struct tagHEBANKEBANJIE {
    QString ID;
    QString BanjiID;

    bool operator==(const tagHEBANKEBANJIE&) const = default;
};

struct tagDANSHUANGKEB {
    QString ID;
    QString BanjiID;
    int Jieshu = 0;

    bool operator==(const tagDANSHUANGKEB&) const = default;
};

struct tagDANSHUANGKETS {
    QString ID;
    QString TeacherID;
    QString SubjectID;
    int DS = 0;

    bool operator==(const tagDANSHUANGKETS&) const = default;
};

struct typeZHUKE_ZAODU {
    QString ZhukeID;
    QString ZaoduID;

    bool operator==(const typeZHUKE_ZAODU&) const = default;
};

struct tagTEACHERRESTIMESLICE {
    QString TeacherID;
    tagTIMESLICE Timeslice;
    int Tag = 0;

    bool operator==(const tagTEACHERRESTIMESLICE& o) const {
        return TeacherID == o.TeacherID && Timeslice == o.Timeslice && Tag == o.Tag;
    }
};

struct tagZixike {
    QString BanjiID;
    QString SubjectID;
    int Num = 0;

    bool operator==(const tagZixike&) const = default;
};

struct typ_USERINFO {
    QString name;
    QString mima;
    int type = 0;  // 1 管理员, 0 来宾

    bool operator==(const typ_USERINFO&) const = default;
};

struct STR_LONG {
    QString str;
    int num = 0;

    bool operator==(const STR_LONG&) const = default;
};

// One row of Daike; (YTeacher, MTeacher, Timeslice, Riqi) identify it.
struct tagDAIKE {
    QString YTeacher;
    QString MTeacher;
    tagTIMESLICE Timeslice;
    QString Banji;
    QString Subject;
    COleDateTime Riqi = COleDateTime::GetCurrentTime();
    QString Yuanyin;
    int Zhouci = 0;
    QString Beizhu;
    QString Xingzhi;
};

// The texts of one timetable cell: the lesson (or its odd-week side), then the even-week side.
struct COURSECELLTEXT_HALF {
    QString line1;  // subject
    QString line2;  // teacher or class
    LOGFONTW font1;
    LOGFONTW font2;
};

struct COURSECELLTEXT {
    COURSECELLTEXT_HALF half1;
    COURSECELLTEXT_HALF half2;
};

// One character run of a substitution notice; x, y, cx, cy are its laid-out box.
struct tagDAIKETONGZHIWENDANG {
    QString text;
    LOGFONTW font;
    RECT rect;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

// One free text block of a notice page.
struct TEXTBLOCK {
    QString text;
    RECT rect;
    LOGFONTW font = defaultFont();

    static LOGFONTW defaultFont() {
        LOGFONTW f;
        f.lfHeight = 24;
        f.lfWeight = platform::gdi::FW_NORMAL;
        f.lfCharSet = platform::gdi::DEFAULT_CHARSET;
        f.lfFaceName = QStringLiteral("宋体");
        return f;
    }
};

// The date filter of the substitution register.
struct DAIKEFILTER {
    COleDateTime RefDate = COleDateTime::GetCurrentTime();
    COleDateTime StartDate = startOfYear();
    COleDateTime EndDate = COleDateTime::GetCurrentTime();
    int Mode = 1;

    static COleDateTime startOfYear() {
        return COleDateTime(COleDateTime::GetCurrentTime().GetYear(), 1, 1, 0, 0, 0);
    }
};
