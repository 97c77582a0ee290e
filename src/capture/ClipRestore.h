#pragma once

#include "foundation/ClipMarkers.h"
#include "platform/ClipboardPort.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

class ClipboardFormats;
struct ClipData;
class DataFiles;
struct OptionsRecord;

// What a restore needs from other parts of the program.
struct RestoreHooks
{
    // Expands the date and time codes of a date stamp clip's text.
    std::function<QString(const QString&)> expandDateCodes;
    // Deciphers an encrypted clip's text (marker removed); nothing when it cannot be deciphered.
    std::function<std::optional<QString>(const QString&)> decrypt;
    // A text that begins "-Begin Logon Clip-" opens the logon set window instead of being pasted.
    std::function<void(const QString&)> openLogonSet;
    // A text clip was restored and automatic clean-up is on.
    std::function<void()> autoClean;
    std::function<void()> saveOptions;
};

enum class RestoreResult {
    Restored,
    Busy, // another restore is running
    Unreadable, // neither a picture nor a readable format list; only the marker was added
    NotDeciphered,
    LogonSet,
    Locked,
};

struct RestoreOutcome
{
    RestoreResult result = RestoreResult::Unreadable;
    bool text = false;
    bool picture = false;
    bool secret = false; // deciphered text, put with the password-manager hint
};

// Puts a stored clip back on the clipboard with all its formats and the marker, so that the watcher does
// not take it again. The Word attachments a data folder made elsewhere may hold stay in the data file; a
// restore writes no file outside the data folder.
class ClipRestore
{
public:
    static inline const QString EncryptedMarker = ClipMarker::Encrypted;
    static inline const QString DateStampMarker = ClipMarker::DateStamp;
    static inline const QString LogonMarker = ClipMarker::LogonSet;

    ClipRestore(ClipboardPort& clipboard,
                ClipboardFormats& formats,
                DataFiles& files,
                OptionsRecord& options,
                QString dataFolder,
                QString profileFolder,
                RestoreHooks hooks);

    // forcePasteFileClips restores a file clip with its files, whatever the option says.
    RestoreOutcome restore(const QString& dataFilePath, bool forcePasteFileClips = false);

    // Puts a text on the clipboard as a secret: other clipboard tools are asked not to keep it.
    bool putSecretText(const QString& text);

    // The width in pixels that pictures are reduced to for pasting.
    int reductionWidthPixels() const;

private:
    RestoreOutcome restoreText(const QString& text);
    RestoreOutcome restoreFormatList(const ClipData& data, bool pasteFileClips);
    // A clip of copied files or folders.
    static bool isFileClip(const ClipData& data);
    void addPicture(QList<ClipFormatData>& records, const QImage& image, bool hasHtml);
    // Puts the records with the marker in the same put.
    bool put(const QList<ClipFormatData>& records);
    ClipFormatData textRecord(std::uint32_t id, const QString& text) const;

    ClipboardPort& m_clipboard;
    ClipboardFormats& m_formats;
    DataFiles& m_files;
    OptionsRecord& m_options;
    QString m_dataFolder;
    QString m_profileFolder;
    RestoreHooks m_hooks;
    bool m_running = false;
};

} // namespace corvane
