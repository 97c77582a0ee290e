/*
 * Runs one editing of a clip, from open to save or cancel. open loads the text, decrypting it if
 * needed, and takes a hold on the clip from ClipStore. place and cell follow that hold as the
 * store moves the clip. save encrypts when the clip or its text calls for it, then writes into the
 * hold's current cell, or into a new clipboard-area clip once the clip has left its place. release
 * drops the hold and reloads any cell that showed the in-progress caption.
 */
#include "texteditor/ClipEditSession.h"

#include "foundation/AnsiText.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/PreviewFile.h"
#include "foundation/UserMessages.h"
#include "safety/ClipDecryption.h"
#include "safety/EncryptedClip.h"
#include "safety/EncryptionSession.h"
#include "safety/KeyRequests.h"
#include "texttools/DateStampClip.h"

#include <QFileInfo>

namespace corvane {

namespace {
const QString EncryptedMarkerText = QString::fromLatin1(EncryptedClip::Marker);
} // namespace

ClipEditSession::ClipEditSession(Services services, int place, int cell, EditKind kind)
    : m_services(services)
    , m_place(place)
    , m_startCell(cell)
    , m_kind(kind)
{ }

ClipEditSession::~ClipEditSession()
{
    release();
}

bool ClipEditSession::open()
{
    const ClipFiles files = m_services.store.paths().files(m_place, m_startCell);
    m_content.caption = FixedCaption::Untitled;
    m_content.encrypted = m_kind == EditKind::NewEncrypted;
    // Only an Edit of a clip whose data file exists counts as existing. NewText, NewEncrypted, or
    // an edit of an empty cell start with no stored text.
    m_dataExisted = m_kind == EditKind::Edit && QFileInfo::exists(files.data);
    if (m_content.encrypted && !ensureKeyToEncrypt(m_services.encryption, m_services.prompts)) {
        return false;
    }
    if (m_dataExisted) {
        const ClipData data = ClipDataFile::read(m_services.files.read(files.data));
        // Plain-text data is used as stored. A file that did not read ok, or any other layout,
        // goes through readClipText and back to ANSI bytes, so openForUse gets bytes either way.
        const QByteArray stored
            = data.ok() && data.layout == ClipDataLayout::PlainText ? data.text : encodeAnsi(readClipText(data));
        const ClipTextForUse opened
            = ClipDecryption::openForUse(stored, m_services.encryption, m_services.prompts, m_services.messages);
        if (!opened.usable()) {
            return false;
        }
        // The encrypted flag follows the stored text, so an Edit of an encrypted clip stays
        // encrypted when it is saved.
        m_content.encrypted = opened.isSecret();
        m_content.text = decodeAnsi(opened.text);
        if (const auto trailer
            = PreviewFile::readTrailer(m_services.files.readTail(files.preview, PreviewFile::TrailerSize))) {
            m_content.caption = trailer->caption;
            m_content.colourButton = DateStamp::colourButtonOf(trailer->colour).value_or(0);
        }
    }
    m_hold = m_services.store.hold(m_place, m_startCell);
    // Only an existing clipboard-area clip shows the in-progress caption, and its cell is reloaded
    // so the change appears at once.
    if (m_dataExisted && m_place == ClipPlace::ClipboardArea) {
        m_content.editInProgress = true;
        m_hold->shownCaption = EditInProgressCaption;
        m_services.store.reloadCell(m_place, m_startCell);
    }
    return true;
}

int ClipEditSession::place() const
{
    return m_hold ? m_hold->place : m_place;
}

int ClipEditSession::cell() const
{
    if (!stillInPlace()) {
        return -1;
    }
    return m_services.store.cellOf(*m_hold).value_or(-1);
}

bool ClipEditSession::stillInPlace() const
{
    if (!m_hold || !m_services.store.isIn(*m_hold, place())) {
        return false;
    }
    // A clip whose file went behind the store's back is gone; a new clip's cell that another editor filled
    // meanwhile is no longer this clip's.
    return QFileInfo::exists(m_hold->files.data) == m_dataExisted;
}

void ClipEditSession::release()
{
    if (!m_hold) {
        return;
    }
    // The cell is looked up while the hold still exists, because cell() needs it. The value is -1
    // when no caption was shown or the clip has left its place.
    const int shownAt = m_hold->shownCaption.isEmpty() ? -1 : cell();
    m_place = place();
    m_hold.reset();
    if (shownAt >= 0) {
        m_services.store.reloadCell(m_place, shownAt);
    }
}

QString ClipEditSession::storedCaption(const QString& caption, const QString& text, bool encrypted)
{
    const QString trimmed = caption.trimmed();
    if (!trimmed.isEmpty() && trimmed != FixedCaption::Untitled) {
        return trimmed;
    }
    // An encrypted text never supplies its first line as a caption, so none of its words reach the
    // preview file.
    if (encrypted || text.trimmed().isEmpty()) {
        return FixedCaption::Untitled;
    }
    return makeCaption(text).trimmed().left(PreviewFile::CaptionWidth);
}

QString ClipEditSession::storedText(const QString& text, bool& ok)
{
    ok = true;
    // A plain clip whose typed text begins with the encrypted marker is encrypted as well.
    if (!m_content.encrypted && !text.startsWith(EncryptedMarkerText)) {
        return text;
    }
    // A master password that is set is asked for, never replaced by a new one.
    if (!ensureKeyToEncrypt(m_services.encryption, m_services.prompts)) {
        ok = false;
        return {};
    }
    const std::optional<QString> sealed = m_services.encryption.encryptText(text);
    // A failed encryption reports NotSaved instead of writing the plain text.
    ok = sealed.has_value();
    return sealed.value_or(QString());
}

SaveResult ClipEditSession::save(const QString& text, const QString& caption, int colourButton)
{
    // A clip that was never saved always counts as changed, so its data file gets written.
    const bool changed = text != m_content.text || !m_dataExisted;
    const bool inPlace = stillInPlace();
    QString stored;
    // When nothing changed and the clip is still in place, stored stays empty and only the caption
    // and colour are written below.
    if (changed || !inPlace) {
        bool ok = false;
        stored = storedText(text, ok);
        if (!ok) {
            return SaveResult::NotSaved;
        }
    }
    const bool encrypted = m_content.encrypted || stored.startsWith(EncryptedMarkerText);
    const QString captionText = storedCaption(caption, text, encrypted);
    // A clip that left its place is never written over its old cell. After a warning, the text
    // goes to a new clipboard-area clip.
    if (!inPlace) {
        m_services.messages.warning(m_place == ClipPlace::ClipboardArea ? ScrolledOffText : RemovedText);
        saveAsNew(stored, captionText, colourButton);
        release();
        return SaveResult::SavedAsNew;
    }
    const ColorRef colour = DateStamp::storedColour(colourButton, m_place == ClipPlace::ClipboardArea);
    const int at = cell();
    // Releasing the hold takes over its place, where a sheet swap may have moved the clip.
    release();
    if (changed) {
        writeClip(m_place, at, stored, captionText, colour);
    } else {
        m_services.store.setCaption(m_place, at, captionText, colour);
    }
    m_content.text = text;
    // After a save the session counts as existing with the new text, so a second save with no
    // edits only sets the caption.
    m_dataExisted = true;
    return SaveResult::Saved;
}

void ClipEditSession::writeClip(int place, int cell, const QString& stored, const QString& caption, ColorRef colour)
{
    m_services.store.writeClip(place,
                               cell,
                               {ClipDataFile::encodePlainText(stored),
                                PreviewFile::encode(encodeAnsi(PreviewFile::bodyText(stored)), caption, colour)},
                               WriteSync::Durable);
}

int ClipEditSession::saveAsNew(const QString& stored, const QString& caption, int colourButton)
{
    ClipStore& store = m_services.store;
    const ClipStore::ChangeBatch batch(store);
    const int number = store.shiftClipboardArea();
    writeClip(ClipPlace::ClipboardArea, number, stored, caption, DateStamp::storedColour(colourButton, true));
    store.recordHistory(number);
    return number;
}

void ClipEditSession::cancel()
{
    release();
}

} // namespace corvane
