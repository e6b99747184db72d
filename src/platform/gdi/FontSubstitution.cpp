/*
 * Registers Qt font substitution lists so that each Chinese or dialog face the program names
 * resolves to one of three ordered lists (ming, kai and hei), each ending in the shared CJK
 * fallback list.
 */
#include "platform/gdi/FontSubstitution.h"

#include <QFont>
#include <QStringList>

namespace platform::gdi {

void InstallFontSubstitutions() {
    // Each list ends with general CJK faces, so a machine without the first choice still
    // shows Chinese text.
    const QStringList fallback = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
                                  QStringLiteral("Droid Sans Fallback"), QStringLiteral("Sans Serif")};
    // The ming list is used for the 宋体 and 仿宋 families, the kai list for 楷体 and 隶书, and the hei
    // list for 黑体, 微软雅黑 and the dialog faces.
    const QStringList ming = QStringList{QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                                         QStringLiteral("WenQuanYi Micro Hei")} + fallback;
    // The kai list puts a ming face ahead of the general faces, so a machine with no kai font
    // still gets a serif-style Chinese face before a sans one.
    const QStringList kai = QStringList{QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW"),
                                        QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Micro Hei")} +
                            fallback;
    const QStringList hei = QStringList{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei")} +
                            fallback;
    // QString::fromUtf16 with no length reads each literal up to its terminating zero.
    for (const char16_t* face : {u"宋体", u"仿宋", u"新宋体", u"仿宋_GB2312", u"SimSun", u"NSimSun", u"FangSong"})
        QFont::insertSubstitutions(QString::fromUtf16(face), ming);
    for (const char16_t* face : {u"楷体", u"隶书", u"楷体_GB2312", u"KaiTi", u"LiSu"})
        QFont::insertSubstitutions(QString::fromUtf16(face), kai);
    for (const char16_t* face : {u"黑体", u"SimHei", u"微软雅黑", u"Microsoft YaHei", u"MS Shell Dlg",
                                 u"MS Shell Dlg 2", u"Microsoft Sans Serif", u"MS Sans Serif", u"Tahoma"})
        QFont::insertSubstitutions(QString::fromUtf16(face), hei);
}

}  // namespace platform::gdi
