#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace corvane {

// Format ids keep the Windows numbering, so that clip files are the same on every platform.
namespace ClipFormatId {
constexpr std::uint32_t Text = 1;
constexpr std::uint32_t Bitmap = 2;
constexpr std::uint32_t OemText = 7;
constexpr std::uint32_t Dib = 8;
constexpr std::uint32_t UnicodeText = 13;
constexpr std::uint32_t HDrop = 15;
constexpr std::uint32_t Locale = 16;
constexpr std::uint32_t FirstRegistered = 0xC000;
} // namespace ClipFormatId

struct ClipFormat
{
    std::uint32_t id = 0;
    QString name; // empty for the standard formats
};

struct ClipFormatData
{
    ClipFormat format;
    QByteArray bytes;
};

// The program holding the clipboard: its window title, executable and process, each empty when unknown.
struct ClipboardOwner
{
    QString title;
    QString program;
    qint64 processId = 0;
};

// The system clipboard as the capture and restore code see it.
class ClipboardPort
{
public:
    virtual ~ClipboardPort() = default;

    // Takes the clipboard for a sequence of calls; false when another program holds it.
    virtual bool open() = 0;
    virtual void close() = 0;

    virtual QList<ClipFormat> formats() = 0;
    // The bytes of one format, or nothing when the owner does not deliver them.
    virtual std::optional<QByteArray> read(std::uint32_t formatId) = 0;
    virtual bool isAvailable(std::uint32_t formatId) = 0;
    // Empties the clipboard and puts these formats on it, owned by us.
    virtual bool put(const QList<ClipFormatData>& formats) = 0;
    // Adds one format to what we put last, without emptying.
    virtual bool add(const ClipFormatData& format) = 0;
    virtual std::uint32_t registerFormat(const QString& name) = 0;
    virtual QString formatName(std::uint32_t formatId) = 0;
    virtual ClipboardOwner owner() = 0;
    // The last read left a format out because it was larger than the cap.
    virtual bool lastReadWasCut() const = 0;
    // Called on the event loop whenever the clipboard changes owner or content.
    virtual void setChangeHandler(std::function<void()> handler) = 0;
};

} // namespace corvane
