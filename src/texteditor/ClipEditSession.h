#pragma once

#include "foundation/ClipCaption.h"

#include <QString>

#include <memory>

namespace corvane {

class ClipStore;
class DataFiles;
class EncryptionSession;
class PasswordPrompts;
class UserMessages;
struct ClipHold;

// How the editor was asked to open.
enum class EditKind {
    Edit, // an existing text clip (encrypted when its text says so)
    NewText,
    NewEncrypted,
};

// What the editor shows when it opens.
struct EditContent
{
    QString text;
    QString caption;
    int colourButton = 0;
    bool encrypted = false;
    bool editInProgress = false; // a clipboard-area clip: its cell says so while it is edited
};

enum class SaveResult {
    Saved,
    SavedAsNew, // the clip left its place meanwhile: the text became a new clipboard-area clip
    NotSaved, // no key to encrypt with: the editor stays open
};

// One clip opened for editing. It holds the clip itself, not a cell number: captures that renumber the
// clipboard area, sorts and deletes move or end the hold, so a save never lands on another clip. The text
// of an encrypted clip exists only in memory; the files get the encrypted text.
class ClipEditSession
{
public:
    struct Services
    {
        DataFiles& files;
        ClipStore& store;
        EncryptionSession& encryption;
        PasswordPrompts& prompts;
        UserMessages& messages;
    };

    static inline const QString EditInProgressCaption = QStringLiteral(" --Edit in progress--");
    static inline const QString ScrolledOffText = QStringLiteral(
        "The clip you are editing has now scrolled off the clipboard.\n\nThis will be saved as a new clip.");
    static inline const QString RemovedText
        = QStringLiteral("The clip you are editing has been deleted or moved.\n\nThis will be saved as a new clip.");

    ClipEditSession(Services services, int place, int cell, EditKind kind);
    ~ClipEditSession();

    ClipEditSession(const ClipEditSession&) = delete;
    ClipEditSession& operator=(const ClipEditSession&) = delete;

    // Loads the clip; false when it cannot be edited (no key given, or an encrypted text that fails its
    // check, which has been reported).
    bool open();
    const EditContent& content() const { return m_content; }
    // The place the clip lives in now: a sheet swap takes it to the other sheet's number.
    int place() const;
    // Where the clip is now; -1 once it left its place.
    int cell() const;
    bool isModified(const QString& text) const { return text != m_content.text; }

    SaveResult save(const QString& text, const QString& caption, int colourButton);
    // Leaves the clip as it is stored.
    void cancel();

    // The caption written for a text: the box trimmed, else "Untitled Clip", which a plain text replaces
    // by its own first line.
    static QString storedCaption(const QString& caption, const QString& text, bool encrypted);

private:
    void release();
    bool stillInPlace() const;
    QString storedText(const QString& text, bool& ok);
    void writeClip(int place, int cell, const QString& stored, const QString& caption, ColorRef colour);
    int saveAsNew(const QString& stored, const QString& caption, int colourButton);

    Services m_services;
    int m_place;
    int m_startCell;
    EditKind m_kind;
    EditContent m_content;
    std::shared_ptr<ClipHold> m_hold;
    bool m_dataExisted = false;
};

} // namespace corvane
