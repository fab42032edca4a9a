/*
 * Obtains a password from the first line of a text, and for a file first checks its kind, owner
 * and permissions, so that a refused file is not opened.
 */
#include "config/ServerPassword.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace dalvo {

namespace {

// Any one of these bits is enough for refusal: mode 0640 fails on group read, 0600 passes.
constexpr QFileDevice::Permissions OthersAccess = QFileDevice::ReadGroup | QFileDevice::WriteGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// A password only ever needs a line; more is not read.
constexpr qint64 LongestLine = 4096;

} // namespace

ServerPassword::Reading ServerPassword::fromFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, QStringLiteral("the password file %1 does not exist").arg(path)};
    if (!info.isFile())
        return {{}, QStringLiteral("the password file %1 is not a plain file").arg(path)};
    // Compared with the effective user, the identity that file access is judged by.
    if (info.ownerId() != ::geteuid())
        return {{}, QStringLiteral("the password file %1 belongs to another user").arg(path)};
    if (info.permissions() & OthersAccess)
        return {{},
                QStringLiteral("the password file %1 may be read or changed by others than its owner "
                               "(chmod 600 %1)")
                    .arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("the password file %1 cannot be read: %2").arg(path, file.errorString())};
    // An empty file yields an empty line, which fromText refuses.
    return fromText(file.readLine(LongestLine), QStringLiteral("the password file %1").arg(path));
}

ServerPassword::Reading ServerPassword::fromText(const QByteArray &text, const QString &source)
{
    const qsizetype end = text.indexOf('\n');
    QByteArray line = end < 0 ? text : text.left(end);
    // One carriage return is dropped, so "secret\r\n" gives "secret". Spaces stay, being possible
    // parts of a password.
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty())
        return {{}, QStringLiteral("%1 gives an empty password").arg(source)};
    return {QString::fromUtf8(line), {}};
}

} // namespace dalvo
