#pragma once

#include "foundation/Edition.h"

#include <QString>

namespace corvane {

// Where the program's own files (help pages, sounds) are, and whether it runs from an installation.
// A build folder or a portable copy keeps them beside the executable; an installation keeps them in its
// data folder, at a path relative to the executable's folder.
struct ProgramLayout
{
    QString resourcePath; // ends in "/"
    bool installed = false;

    // applicationPath ends in "/"; installedResources is relative to it and ends in "/"
    // (for example "../share/corvane/").
    static ProgramLayout find(const QString& applicationPath, const QString& installedResources);
};

// An installed program never keeps its data beside the executable: it runs as the hard-disk edition. A U3
// build stays U3.
Edition effectiveEdition(Edition built, const ProgramLayout& layout);

} // namespace corvane
