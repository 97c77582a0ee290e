/*
 * Keeps the clipboard in memory. It holds either content this program put or a foreign copy set
 * with setForeign or setStalledOwner, and m_ownsContent says which one formats, read and
 * isAvailable answer from. Every change goes through snapshotOf and publish, which make it the
 * current snapshot, queue it for takeSnapshots and call the change handler. A foreign copy marked
 * through add is remembered by its owner window and timestamp, so only that copy shows the marker.
 */
#include "platform/fake/FakeClipboard.h"

namespace corvane {

namespace {

// The fake serves every edition: any format named like our marker is ours.
bool isMarkerName(const QString& name)
{
    return name.startsWith(QLatin1String("CORVANE_CLIPBOARD_"));
}

} // namespace

bool FakeClipboard::open()
{
    // Only a foreign owner that stalled refuses to open; our own content always opens.
    if (!m_ownsContent && m_current.ownerStalled) {
        return false;
    }
    m_isOpen = true;
    return true;
}

QList<ClipFormat> FakeClipboard::formats()
{
    if (!m_ownsContent) {
        return m_current.formats;
    }
    QList<ClipFormat> list;
    for (const auto& item : m_owned) {
        list.append(item.format);
    }
    return list;
}

std::optional<QByteArray> FakeClipboard::read(std::uint32_t formatId)
{
    // Foreign content is read from the snapshot's records, so skipped, unreadable and left-out
    // formats read as nothing even though formats lists them.
    for (const auto& item : m_ownsContent ? m_owned : m_current.records) {
        if (item.format.id == formatId) {
            return item.bytes;
        }
    }
    return std::nullopt;
}

bool FakeClipboard::isAvailable(std::uint32_t formatId)
{
    // A marker format counts as present on foreign content when the copy is ours, or when it is
    // the copy add marked with the same owner window and timestamp; a later copy gets a new window
    // and time and loses the marker.
    if (!m_ownsContent && isMarkerName(formatName(formatId))
        && (m_current.ours
            || (m_marked && m_current.ownerWindow == m_markedOwner && m_current.timestamp == m_markedTime))) {
        return true;
    }
    for (const auto& format : formats()) {
        if (format.id == formatId) {
            return true;
        }
    }
    return false;
}

bool FakeClipboard::put(const QList<ClipFormatData>& formats)
{
    // While locked, nothing changes, and put and add both report failure.
    if (m_locked) {
        return false;
    }
    m_owned = formats;
    m_ownsContent = true;
    m_owner = QStringLiteral("self");
    ++m_putCount;
    publish(snapshotOf(formats, true));
    return true;
}

bool FakeClipboard::add(const ClipFormatData& format)
{
    if (m_locked) {
        return false;
    }
    if (m_ownsContent) {
        m_owned.append(format);
        publish(snapshotOf(m_owned, true));
        return true;
    }
    // Another program's content cannot take a format of ours: the copy is remembered as marked instead.
    if (isMarkerName(formatName(format.format.id))) {
        m_marked = true;
        m_markedOwner = m_current.ownerWindow;
        m_markedTime = m_current.timestamp;
        return true;
    }
    return false;
}

std::uint32_t FakeClipboard::registerFormat(const QString& name)
{
    return m_registry.registerFormat(name);
}

QString FakeClipboard::formatName(std::uint32_t formatId)
{
    return m_registry.name(formatId);
}

QList<ClipboardSnapshot> FakeClipboard::takeSnapshots()
{
    return std::exchange(m_pending, {});
}

ClipboardSnapshot FakeClipboard::snapshotOf(const QList<ClipFormatData>& formats, bool ours)
{
    ClipboardSnapshot snapshot;
    snapshot.generation = ++m_generation;
    // The timestamp follows the generation, so each snapshot is a different copy; our own
    // snapshots share OwnWindow, while each foreign one takes a fresh window id.
    snapshot.timestamp = static_cast<std::uint32_t>(m_generation);
    snapshot.ownerWindow = ours ? OwnWindow : m_nextWindow++;
    snapshot.ours = ours;
    for (const ClipFormatData& item : formats) {
        // Any format with a marker name makes the snapshot ours, even when it came in as foreign
        // content.
        snapshot.ours = snapshot.ours || isMarkerName(item.format.name);
        snapshot.formats.append(item.format);
        const bool skipped = m_skipped && m_skipped(item.format.name);
        // formats keeps every format, but records keeps only those that are neither unreadable nor
        // rejected by the skip test.
        if (!m_unreadable.contains(item.format.id) && !skipped) {
            snapshot.records.append(item);
        }
    }
    return snapshot;
}

void FakeClipboard::setForeign(const QList<ClipFormatData>& formats, const QString& owner, const QStringList& leftOut)
{
    m_foreign = formats;
    m_ownsContent = false;
    m_owner = owner;
    ClipboardSnapshot snapshot = snapshotOf(formats, false);
    // Left-out names stay in formats but leave records, as a format over the caps would.
    for (const QString& name : leftOut) {
        snapshot.leftOut.append(name);
        snapshot.records.removeIf([&name](const ClipFormatData& item) { return item.format.name == name; });
    }
    publish(std::move(snapshot));
}

void FakeClipboard::setStalledOwner(const QString& owner)
{
    m_foreign.clear();
    m_ownsContent = false;
    m_owner = owner;
    // An empty snapshot flagged as stalled, which makes open fail until new content arrives.
    ClipboardSnapshot snapshot = snapshotOf({}, false);
    snapshot.ownerStalled = true;
    publish(std::move(snapshot));
}

void FakeClipboard::publish(ClipboardSnapshot snapshot)
{
    // The current snapshot is set before the handler runs, so the handler already sees it through
    // formats and read.
    m_current = snapshot;
    m_pending.append(std::move(snapshot));
    if (m_changeHandler) {
        m_changeHandler();
    }
}

} // namespace corvane
