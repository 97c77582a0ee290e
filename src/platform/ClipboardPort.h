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

// The program holding the clipboard: its window, title, executable and process, each empty when unknown.
struct ClipboardOwner
{
    QString title;
    QString program;
    qint64 processId = 0;
    std::uint64_t window = 0;
};

// How much of another program's copy is read, and how long its owner may take to answer.
struct ClipboardLimits
{
    qsizetype formatBytes = qsizetype(64) * 1024 * 1024;
    qsizetype clipBytes = qsizetype(256) * 1024 * 1024;
    // An answer that makes no progress for this long is given up.
    int stallMs = 2000;
    // No format takes longer than this, however steadily it arrives.
    int transferMs = 15000;
};

struct ClipboardSnapshot;

// The system clipboard as the capture and restore code see it. Every copy another program makes is read at
// once, off the event loop, and handed over as a snapshot; reading the current content never waits for
// another program.
class ClipboardPort
{
public:
    virtual ~ClipboardPort() = default;

    // Takes the current content for a sequence of calls; false when another program holds it and never
    // answered.
    virtual bool open() = 0;
    virtual void close() = 0;

    virtual QList<ClipFormat> formats() = 0;
    // The bytes of one format, or nothing when the owner did not deliver them.
    virtual std::optional<QByteArray> read(std::uint32_t formatId) = 0;
    virtual bool isAvailable(std::uint32_t formatId) = 0;
    // Empties the clipboard and puts these formats on it, owned by us.
    virtual bool put(const QList<ClipFormatData>& formats) = 0;
    // Adds one format to what we put last, without emptying.
    virtual bool add(const ClipFormatData& format) = 0;
    virtual std::uint32_t registerFormat(const QString& name) = 0;
    virtual QString formatName(std::uint32_t formatId) = 0;
    virtual ClipboardOwner owner() = 0;
    // Called on the event loop whenever new snapshots are waiting.
    virtual void setChangeHandler(std::function<void()> handler) = 0;
    // The copies made since the last call, oldest first.
    virtual QList<ClipboardSnapshot> takeSnapshots() = 0;
    // The generation of the content on the clipboard now.
    virtual std::uint64_t currentGeneration() const = 0;
    // Formats (by their names) never worth reading, such as a program's embedded documents. The test runs
    // away from the event loop: it must be a pure function.
    virtual void setSkippedFormats(std::function<bool(const QString& name)> skipped) = 0;
};

} // namespace corvane
