/*
 * Holds the string table as a hash that is built once, on the first call, and looks texts up by
 * numeric id.
 */
#include "res/Strings.h"

#include <QHash>

namespace res {

QString LoadString(int id) {
    static const QHash<int, QString> table = {
        {100, QStringLiteral("OLE 初始化失败。请确保 OLE 库是正确的版本。")},
        {128, QStringLiteral("Tolvari")},
        {57344, QStringLiteral("Tolvari")},
        {57345, QStringLiteral("就绪")},
        {57600, QStringLiteral("创建新文档")},
        {57601, QStringLiteral("打开现有文档")},
        {57664, QStringLiteral("显示程序信息、版本号和版权")},
        {57665, QStringLiteral("退出应用程序；提示保存文档")},
    };
    // QHash::value returns a default-constructed, empty QString for an id that is not in the
    // table.
    return table.value(id);
}

}  // namespace res
