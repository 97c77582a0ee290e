#pragma once

#include <QString>

namespace corvane {

// The folder that holds the instance's lock and socket. Another user who could create files in it could
// take the lock or put a socket of their own where ours belongs, so it must be this user's alone.
namespace RuntimeFolder {

// The desktop session's runtime folder; where the session has none, a folder of this user's own in the
// temporary folder (corvane-<uid>), never a shared one.
QString preferred();

// Makes the folder (0700) when it is missing and checks it: a real folder, not a link, owned by this user,
// and nobody else may create files in it. Returns why it cannot be used, or an empty text.
QString prepare(const QString& path);

} // namespace RuntimeFolder

} // namespace corvane
