#pragma once

#include <QString>

namespace corvane {

class FileOps;

// Paths as the file system sees them. Whether two paths are one folder, or one lies in the other, is judged by
// device and inode, so that a folder reached by a link, a bind mount or another spelling is one folder.
namespace FolderPaths {

// The absolute path with every symbolic link resolved; the part below the deepest folder that exists is
// kept as written. No trailing "/".
QString resolved(const QString& path);
// True when both name the same folder. A path that does not exist yet is the same as another only below the
// same existing folder, by the same names.
bool same(const QString& a, const QString& b);
// True when inner is outer or lies anywhere below it, however either is reached.
bool within(const QString& inner, const QString& outer);
// True when both lie on one file system (the deepest existing folder of each is asked).
bool sameFileSystem(const QString& a, const QString& b);
// The deepest folder along path that exists.
QString deepestExisting(const QString& path);

QString withSlash(const QString& path);
QString withoutSlash(const QString& path);

// "F": path (ending in "/") can be made and written in; "X" otherwise. For a file: "W" when it can be opened
// for writing, "R" when only for reading, "X" when not at all. The test file written into a folder is a new
// file of a name nobody uses, so no file of the user is ever replaced.
QChar testFolderAccess(FileOps& ops, const QString& path);

// Makes every missing folder along path, each private.
bool makeFolders(FileOps& ops, const QString& path, QString* error);

} // namespace FolderPaths

} // namespace corvane
