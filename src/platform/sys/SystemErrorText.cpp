/*
 * Turns errno values into a Chinese sentence for the user, with related codes sharing one sentence
 * and a general sentence for all others, and appends strerror's text as the detail. ProbeWrite
 * tests whether a file can be written by opening it for appending, then removes any file the probe
 * itself made.
 */
#include "platform/sys/SystemErrorText.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace platform::sys {

QString SystemErrorSentence(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入这个位置的权限。");
    case EROFS:
        return QStringLiteral("这个位置是只读的。");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("磁盘已满。");
    case EFBIG:
        return QStringLiteral("文件太大,超出了磁盘或系统允许的大小。");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长。");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("文件夹不存在。");
    case EISDIR:
        return QStringLiteral("已有同名的文件夹。");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("文件正被其他程序使用。");
    case EIO:
        return QStringLiteral("读写磁盘时出错。");
    default:
        return QStringLiteral("系统拒绝了这项操作。");
    }
}

QString SystemErrorMessage(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString SystemErrorText(int error) {
    return SystemErrorSentence(error) + QStringLiteral("(系统信息:%1)").arg(SystemErrorMessage(error));
}

int ProbeWrite(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Checked before the open, so that only a file this probe created is removed again.
    const bool existed = QFile::exists(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    ::close(fd);
    if (!existed)
        ::unlink(name.constData());
    return 0;
}

}  // namespace platform::sys
