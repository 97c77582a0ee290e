/*
 * Turns a place and a clip number into the folder and the three file paths of a clip. folder picks
 * the base folder by place. files adds the names for data, preview and layer, in that order. The
 * clipboard area has its own naming; every other place uses the Group naming.
 */
#include "foundation/ClipPaths.h"

namespace corvane {

ClipPaths::ClipPaths(QString dataFolder, QString defaultDataFolder)
    : m_dataFolder(std::move(dataFolder))
    , m_defaultDataFolder(std::move(defaultDataFolder))
{ }

QString ClipPaths::folder(int place) const
{
    // With a data folder "/d/", the clipboard area's folder is "/d/Clips/".
    if (place == ClipPlace::ClipboardArea) {
        return m_dataFolder + QStringLiteral("Clips/");
    }
    // The two buffers sit under the default data folder and every other place under the data
    // folder. Sheet 5 gives "<data folder>Group5/", and the copy buffer gives "<default data
    // folder>Group100/".
    const QString& base = ClipPlace::isBuffer(place) ? m_defaultDataFolder : m_dataFolder;
    return base + QStringLiteral("Group%1/").arg(place);
}

ClipFiles ClipPaths::files(int place, int number) const
{
    const QString base = folder(place);
    const QString n = QString::number(number);
    // Clipboard clip 3 gives Clip3.img, Clip3.tmb and Clip3.Mix, in the order data, preview,
    // layer.
    if (place == ClipPlace::ClipboardArea) {
        return {base + QStringLiteral("Clip") + n + QStringLiteral(".img"),
                base + QStringLiteral("Clip") + n + QStringLiteral(".tmb"),
                base + QStringLiteral("Clip") + n + QStringLiteral(".Mix")};
    }
    // Any other place uses Group.<n>, Thumb.<n> and Mixer.<n> inside its group folder.
    return {base + QStringLiteral("Group.") + n,
            base + QStringLiteral("Thumb.") + n,
            base + QStringLiteral("Mixer.") + n};
}

} // namespace corvane
