/*
 * Chooses and vets the folder for the instance's lock and socket: the session runtime folder, or a
 * folder in the temporary folder named by the effective uid. prepare creates it 0700 when absent,
 * then checks it with lstat so that a link is seen as itself. It returns the first failing check
 * as a message, or an empty text when all pass.
 */
#include "foundation/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::RuntimeFolder {

QString preferred()
{
    const QString session = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!session.isEmpty()) {
        return session;
    }
    return QDir::tempPath() + QStringLiteral("/corvane-%1").arg(geteuid());
}

QString prepare(const QString& path)
{
    // Without a trailing "/", which would make lstat follow a link.
    const QByteArray name = QFile::encodeName(QDir::cleanPath(path));
    const QString shown = QDir::toNativeSeparators(path);
    // EEXIST is not an error. Whatever already exists at the path, folder or not, goes on to the
    // checks below.
    if (mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        return QStringLiteral("The folder %1 cannot be created: %2.")
            .arg(shown, QString::fromLocal8Bit(strerror(errno)));
    }
    struct stat status
    { };
    if (lstat(name.constData(), &status) != 0) {
        return QStringLiteral("The folder %1 cannot be read: %2.").arg(shown, QString::fromLocal8Bit(strerror(errno)));
    }
    if (S_ISLNK(status.st_mode)) {
        return QStringLiteral("%1 is a link, not a folder of this user's own.").arg(shown);
    }
    if (!S_ISDIR(status.st_mode)) {
        return QStringLiteral("%1 is not a folder.").arg(shown);
    }
    if (status.st_uid != geteuid()) {
        return QStringLiteral("The folder %1 belongs to another user.").arg(shown);
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return QStringLiteral("Other users may create files in the folder %1.").arg(shown);
    }
    return {};
}

} // namespace corvane::RuntimeFolder
