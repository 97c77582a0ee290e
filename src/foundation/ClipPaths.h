#pragma once

#include <QString>

namespace corvane {

// Where clips live. A place is the clipboard area, a sheet number, or one of the two cell buffers.
namespace ClipPlace {
constexpr int ClipboardArea = -1;
constexpr int FirstSheet = 0;
constexpr int LastNamedSheet = 19;
constexpr int HotKeySheet = 20;
constexpr int MacroSheet = 21;
constexpr int TrashSheet = 98;
constexpr int HistorySheet = 99;
constexpr int CopyBuffer = 100;
constexpr int DragBuffer = 101;

constexpr bool isRing(int place)
{
    return place == TrashSheet || place == HistorySheet;
}
constexpr bool isBuffer(int place)
{
    return place == CopyBuffer || place == DragBuffer;
}
} // namespace ClipPlace

// The three files of one clip. The layer file is optional.
struct ClipFiles
{
    QString data;
    QString preview;
    QString layer;
};

// Names by place: Clips/Clip<n>.img|.tmb|.Mix in the clipboard area, Group<s>/Group.<n>|Thumb.<n>|Mixer.<n>
// in sheets; the two buffers live in the default data folder. Folders end in "/".
class ClipPaths
{
public:
    ClipPaths(QString dataFolder, QString defaultDataFolder);

    QString folder(int place) const;
    ClipFiles files(int place, int number) const;

    const QString& dataFolder() const { return m_dataFolder; }
    const QString& defaultDataFolder() const { return m_defaultDataFolder; }

private:
    QString m_dataFolder;
    QString m_defaultDataFolder;
};

} // namespace corvane
