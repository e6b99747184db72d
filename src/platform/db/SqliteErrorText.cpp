/*
 * Turns SQLite result codes into the layer's Chinese error text. SqliteCodeText and
 * SqliteCodeDetail both switch on the primary code, so an extended code shares its base code's
 * meaning. SqliteError combines the two: the Chinese detail when there is one, else SQLite's
 * message, else the library's generic text for the code.
 */
#include "platform/db/SqliteErrorText.h"

#include <sqlite3.h>

namespace platform::db {

QString SqliteCodeText(int code, const QString& sqliteMessage) {
    // The low byte is the primary result code, so an extended code such as SQLITE_IOERR_READ takes
    // the SQLITE_IOERR case.
    switch (code & 0xff) {
    case SQLITE_ERROR:
        // A missing table or column is what a file of another program, or of an older
        // version, shows first.
        if (sqliteMessage.startsWith(QLatin1String("no such table")) ||
            sqliteMessage.startsWith(QLatin1String("no such column")))
            return QStringLiteral("课程文件缺少所需的表或列,它可能不是本程序的课程文件。");
        return QStringLiteral("执行数据库操作时出错。");
    case SQLITE_PERM:
        return QStringLiteral("没有访问数据库文件的权限。");
    case SQLITE_ABORT:
        return QStringLiteral("数据库操作被中止。");
    case SQLITE_BUSY:
        return QStringLiteral("数据库文件正被其他程序使用(已锁定),请关闭那个程序或稍后再试。");
    case SQLITE_LOCKED:
        return QStringLiteral("数据库表正被锁定,请稍后再试。");
    case SQLITE_NOMEM:
        return QStringLiteral("内存不足。");
    case SQLITE_READONLY:
        return QStringLiteral("数据库文件是只读的,修改不能保存。"
                              "请把课程复制到可以写入的文件夹,或去掉文件的只读属性,再打开它。");
    case SQLITE_INTERRUPT:
        return QStringLiteral("数据库操作被中断。");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据库文件时出错。");
    case SQLITE_CORRUPT:
        return QStringLiteral("数据库文件已损坏。请打开这个课程的备份。");
    case SQLITE_FULL:
        return QStringLiteral("磁盘已满,数据不能写入。请删除磁盘上不需要的文件,腾出空间后再保存。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法打开数据库文件。");
    case SQLITE_PROTOCOL:
        return QStringLiteral("数据库文件的锁定出错。");
    case SQLITE_SCHEMA:
        return QStringLiteral("数据库的结构已经改变。");
    case SQLITE_TOOBIG:
        return QStringLiteral("数据太大。");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("数据违反了数据库的约束,操作被拒绝。");
    case SQLITE_MISMATCH:
        return QStringLiteral("数据类型不符。");
    case SQLITE_MISUSE:
        return QStringLiteral("数据库未打开或使用有误。");
    case SQLITE_AUTH:
        return QStringLiteral("数据库拒绝了这项操作。");
    case SQLITE_RANGE:
        return QStringLiteral("参数超出范围。");
    case SQLITE_NOTADB:
        return QStringLiteral("文件不是课程数据库(可能是别的文件,或已损坏)。请打开本程序的课程文件。");
    default:
        return QStringLiteral("数据库出错。");
    }
}

QString SqliteCodeDetail(int code) {
    const auto engine = [code](const char16_t* what) {
        // The code is shown whole, extended bits included, though the case is chosen on its low
        // byte.
        return QStringLiteral("数据库引擎报告:%1(代码 %2)").arg(QString::fromUtf16(what)).arg(code);
    };
    switch (code & 0xff) {
    case SQLITE_BUSY:
        return engine(u"文件已锁定");
    case SQLITE_LOCKED:
        return engine(u"表已锁定");
    case SQLITE_READONLY:
        return engine(u"文件只读");
    case SQLITE_CORRUPT:
        return engine(u"文件已损坏");
    case SQLITE_FULL:
        return engine(u"磁盘已满");
    case SQLITE_NOTADB:
        return engine(u"不是数据库文件");
    default:
        return {};
    }
}

DbError SqliteError(int code, const QString& sqliteMessage, const QString& context) {
    const QString said = SqliteCodeDetail(code);
    // Detail order: the Chinese detail, then the given message, then sqlite3_errstr for the code
    // when no message was passed.
    const QString detail = !said.isEmpty()          ? said
                           : sqliteMessage.isEmpty() ? QString::fromUtf8(sqlite3_errstr(code))
                                                     : sqliteMessage;
    QString description = SqliteCodeText(code, sqliteMessage);
    if (!context.isEmpty())
        description = QStringLiteral("“%1”: ").arg(context) + description;
    // The source follows the detail: a Chinese source name goes with a Chinese detail, SQLite with
    // the library's own words.
    return DbError(said.isEmpty() ? QStringLiteral("SQLite") : QStringLiteral("数据库"), description, code, detail);
}

}  // namespace platform::db
