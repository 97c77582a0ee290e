#pragma once

#include "platform/ClipboardPort.h"
#include "platform/ClipboardSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace corvane {

class ClipStore;
class ClipboardFormats;
class ExcludeList;
struct OptionsRecord;

// What the capture needs from the rest of the program.
struct CaptureHooks
{
    // The key C or X is down: the user is in the middle of a copy.
    std::function<bool()> copyKeyDown;
    // The cell selection refers to the clipboard area: clear it before the area shifts.
    std::function<void()> clearClipboardSelection;
    // The clipboard area is full after the shift (the reminder rule decides whether it shows).
    std::function<void()> showReminder;
    // A text clip that is not a file clip was captured and automatic clean-up is on.
    std::function<void()> autoClean;
    std::function<void()> playCaptureSound;
    // A format was left out because it was larger than the caps.
    std::function<void(const QString& formatName)> formatTooLarge;
    // The clipboard changed but nothing on it could be read.
    std::function<void()> nothingReadable;
};

enum class CaptureResult {
    Captured,
    Off,
    CopyKeyDown,
    Locked, // the owner never answered
    Marked, // already captured, or put there by us
    Empty,
    SameText,
    Secret, // a password manager asked clipboard tools to leave it alone
    Excluded,
    Unreadable, // no format could be read: nothing is kept and the user is told
};

// Takes one copy, as it was read when it was made, as a new clip of the clipboard area: every format into the
// data file, a preview with caption, the history ring, and the marker so that it is not taken again.
class ClipCapture
{
public:
    // The picture box of the preview window, in pixels.
    static constexpr int PreviewPictureWidth = 316;
    static constexpr int PreviewPictureHeight = 194;
    static constexpr qint64 LargePictureBytes = 2000000;

    ClipCapture(ClipboardPort& clipboard,
                ClipboardFormats& formats,
                ClipStore& store,
                const OptionsRecord& options,
                const ExcludeList& excludeList,
                QString profileFolder,
                CaptureHooks hooks);

    CaptureResult capture(const ClipboardSnapshot& snapshot, const QString& targetTitle);

    // Formats never kept, by name: another program's embedded documents and links.
    static bool isSkippedFormat(const QString& name);
    // A picture named by a copied file is read only from a regular file of at most this size.
    static constexpr qint64 MaxPictureFileBytes = qint64(64) * 1024 * 1024;

    // A text that did not come from the clipboard (the command line's "add") as a new clip: at the top of the
    // clipboard area, recorded in the history like a copy; returns its number there.
    int addText(const QString& text);
    // The same text clip written into a library cell of a sheet.
    void writeText(int sheet, int cell, const QString& text);

    // Capturing turned on again: what was copied meanwhile is never taken.
    void forgetLastText() { m_lastText.clear(); }
    int lastClipNumber() const { return m_lastNumber; }

private:
    struct Collected
    {
        QList<ClipFormatData> records;
        QByteArray html;
        bool hasHtml = false;
        bool hasText = false;
        bool hasPicture = false;
        bool hasFiles = false;
        QString text;
        QString fileListText;
        QString htmlName;
        std::uint32_t htmlId = 0;
    };

    static bool isSecret(const ClipboardSnapshot& snapshot);
    Collected collect(const ClipboardSnapshot& snapshot, const QString& targetTitle);
    QByteArray pictureFromFile(const Collected& collected) const;
    QByteArray previewFor(const Collected& collected, QString& caption) const;
    void writeClip(int place, int number, const Collected& collected);
    static Collected textOnly(const QString& text);

    ClipboardPort& m_clipboard;
    ClipboardFormats& m_formats;
    ClipStore& m_store;
    const OptionsRecord& m_options;
    const ExcludeList& m_excludeList;
    QString m_profileFolder;
    CaptureHooks m_hooks;
    QString m_lastText;
    int m_lastNumber = -1;
};

} // namespace corvane
