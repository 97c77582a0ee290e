/*
 * Picks the resource folder. A Help folder beside the executable wins; otherwise the
 * installed-resources path is used when it holds Help, which also marks the layout installed. An
 * installed layout turns every edition but U3 into HardDisk.
 */
#include "foundation/ProgramLayout.h"

#include <QDir>
#include <QFileInfo>

namespace corvane {

namespace {
const QString HelpFolder = QStringLiteral("Help");
} // namespace

ProgramLayout ProgramLayout::find(const QString& applicationPath, const QString& installedResources)
{
    ProgramLayout layout;
    layout.resourcePath = applicationPath;
    if (QFileInfo(applicationPath + HelpFolder).isDir()) {
        return layout;
    }
    const QString installed = QDir::cleanPath(applicationPath + installedResources) + QLatin1Char('/');
    // An empty relative path would only retest the executable's own folder.
    if (!installedResources.isEmpty() && QFileInfo(installed + HelpFolder).isDir()) {
        layout.resourcePath = installed;
        layout.installed = true;
    }
    return layout;
}

Edition effectiveEdition(Edition built, const ProgramLayout& layout)
{
    if (layout.installed && built != Edition::U3) {
        return Edition::HardDisk;
    }
    return built;
}

} // namespace corvane
