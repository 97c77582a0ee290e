/*
 * Connects the clipboard port to the X11 CLIPBOARD selection. A reader on its own connection
 * fetches foreign copies, the mapping thread turns each into a snapshot, and received, on the
 * event loop, gives ids to named formats, stores the snapshot and calls the change handler. Our
 * puts go out through QClipboard as QMimeData built by mimeFor. While Qt owns the selection, reads
 * answer from m_owned; otherwise they answer from the current snapshot.
 */
#include "platform/x11/X11Clipboard.h"

#include "platform/ClipboardMapping.h"
#include "platform/x11/X11Properties.h"
#include "platform/x11/X11SelectionMapping.h"
#include "platform/x11/X11SelectionReader.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace corvane {

namespace {

Display* x11Display()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

Window selectionOwner()
{
    Display* display = x11Display();
    if (display == nullptr) {
        return None;
    }
    return XGetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False));
}

QString windowName(Display* display, Window window)
{
    char* name = nullptr;
    QString text;
    if (XFetchName(display, window, &name) && name) {
        text = QString::fromLocal8Bit(name);
        XFree(name);
    }
    return text;
}

} // namespace

X11Clipboard::X11Clipboard(QString markerName, QString markerTarget, Codec codec, ClipboardLimits limits)
    : m_markerName(std::move(markerName))
    , m_markerTarget(std::move(markerTarget))
    , m_codec(std::move(codec))
{
    // The mapper must live on the mapping thread before work is queued to it, so that the lambda
    // in deliver runs there.
    m_mapper.moveToThread(&m_mappingThread);
    m_mappingThread.start();

    Display* display = x11Display();
    if (display == nullptr) {
        // Without a display no reader is made: m_reading stays false and only our own puts are
        // seen.
        return;
    }
    // skipped takes m_skippedLock because setSkippedFormats may replace the filter while target
    // lists are being chosen.
    auto chooser = [this](const QStringList& offered, const QStringList& asked) {
        return X11SelectionMapping::laterTargets(offered, asked, m_markerTarget, [this](const QString& name) {
            return skipped(name);
        });
    };
    // Two queued hops keep the threads apart: the read is mapped on the mapping thread, and the
    // result is queued back to this object's thread. Both queues keep their order, so snapshots
    // reach received in delivery order.
    auto deliver = [this](SelectionRead read) {
        QMetaObject::invokeMethod(
            &m_mapper,
            [this, read = std::move(read)] {
                ClipboardSnapshot snapshot
                    = X11SelectionMapping::toSnapshot(read, m_markerName, m_markerTarget, m_codec.imageToDib);
                QMetaObject::invokeMethod(
                    this,
                    [this, snapshot = std::move(snapshot)]() mutable { received(std::move(snapshot)); },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    };
    m_reader = std::make_unique<X11SelectionReader>(QByteArray(XDisplayString(display)),
                                                    limits,
                                                    X11SelectionMapping::firstTargets(m_markerTarget),
                                                    std::move(chooser),
                                                    std::move(deliver));
    m_reading = m_reader->start();
}

X11Clipboard::~X11Clipboard()
{
    // The reader goes first, so nothing more is queued to the mapper while its thread stops.
    m_reader.reset();
    m_mappingThread.quit();
    m_mappingThread.wait();
}

void X11Clipboard::setSkippedFormats(std::function<bool(const QString& name)> skipped)
{
    QMutexLocker lock(&m_skippedLock);
    m_skipped = std::move(skipped);
}

bool X11Clipboard::skipped(const QString& name) const
{
    QMutexLocker lock(&m_skippedLock);
    return m_skipped && m_skipped(name);
}

void X11Clipboard::giveId(ClipFormat& format)
{
    if (format.id == 0) {
        format.id = registerFormat(format.name);
    }
}

void X11Clipboard::received(ClipboardSnapshot snapshot)
{
    for (ClipFormat& format : snapshot.formats) {
        giveId(format);
    }
    for (ClipFormatData& record : snapshot.records) {
        giveId(record.format);
    }
    // A copy owned by the window Qt holds the clipboard with counts as ours, even when the
    // snapshot was not marked so.
    snapshot.ours = snapshot.ours || (m_ownWindow != 0 && snapshot.ownerWindow == m_ownWindow);
    // m_current answers formats, read and isAvailable for foreign content, and m_pending keeps
    // every snapshot until takeSnapshots empties it.
    m_current = snapshot;
    m_pending.append(std::move(snapshot));
    if (m_changeHandler) {
        m_changeHandler();
    }
}

QList<ClipboardSnapshot> X11Clipboard::takeSnapshots()
{
    return std::exchange(m_pending, {});
}

bool X11Clipboard::ownsContent() const
{
    return QGuiApplication::clipboard()->ownsClipboard();
}

bool X11Clipboard::open()
{
    // Opening fails only on foreign content whose owner stalled; our own content always opens.
    return ownsContent() || !m_current.ownerStalled;
}

QList<ClipFormat> X11Clipboard::formats()
{
    if (!ownsContent()) {
        return m_current.formats;
    }
    QList<ClipFormat> list;
    for (const ClipFormatData& item : m_owned) {
        list.append(item.format);
    }
    return list;
}

std::optional<QByteArray> X11Clipboard::read(std::uint32_t formatId)
{
    const QList<ClipFormatData>& records = ownsContent() ? m_owned : m_current.records;
    for (const ClipFormatData& item : records) {
        if (item.format.id == formatId) {
            return item.bytes;
        }
    }
    return std::nullopt;
}

bool X11Clipboard::isAvailable(std::uint32_t formatId)
{
    const bool marker = formatName(formatId) == m_markerName;
    if (ownsContent()) {
        return std::any_of(m_owned.cbegin(), m_owned.cend(), [formatId](const ClipFormatData& item) {
            return item.format.id == formatId;
        });
    }
    // Foreign content cannot carry our marker target, so the marker counts as present when the
    // snapshot is ours or is the very copy that add marked, matched by both owner window and
    // timestamp.
    if (marker
        && (m_current.ours
            || (m_marked && m_current.ownerWindow == m_markedOwner && m_current.timestamp == m_markedTime))) {
        return true;
    }
    return std::any_of(m_current.formats.cbegin(), m_current.formats.cend(), [formatId](const ClipFormat& format) {
        return format.id == formatId;
    });
}

QMimeData* X11Clipboard::mimeFor(const QList<ClipFormatData>& formats)
{
    auto* mime = new QMimeData;
    QString text;
    bool hasUnicode = false;
    for (const ClipFormatData& item : formats) {
        const QString name
            = item.format.id >= ClipFormatId::FirstRegistered ? formatName(item.format.id) : item.format.name;
        switch (item.format.id) {
        case ClipFormatId::UnicodeText:
            // Unicode text wins whatever the order: it overwrites an earlier CF_TEXT, and a later
            // CF_TEXT is ignored once Unicode has been seen.
            text = textFromUnicodeRecord(item.bytes);
            hasUnicode = true;
            continue;
        case ClipFormatId::Text:
            if (!hasUnicode) {
                QByteArray narrow = item.bytes;
                // Everything from the first NUL on is dropped; without a narrowToText codec the
                // bytes are read as UTF-8.
                const qsizetype nul = narrow.indexOf('\0');
                if (nul >= 0) {
                    narrow.truncate(nul);
                }
                text = m_codec.narrowToText ? m_codec.narrowToText(narrow) : QString::fromUtf8(narrow);
            }
            continue;
        case ClipFormatId::Dib:
            if (m_codec.dibToImage) {
                const QImage image = m_codec.dibToImage(item.bytes);
                if (!image.isNull()) {
                    mime->setImageData(image);
                }
            }
            continue;
        case ClipFormatId::HDrop: {
            QList<QUrl> urls;
            QByteArray gnome = QByteArrayLiteral("copy");
            for (const QString& path : pathsFromDropFiles(item.bytes)) {
                const QUrl url = path.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(path) : QUrl(path);
                urls.append(url);
                gnome += '\n' + url.toEncoded();
            }
            mime->setUrls(urls);
            mime->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
            continue;
        }
        default:
            break;
        }
        // Formats outside the numbered kinds above go by name: HTML loses its header, the marker
        // goes out under its own X11 target, and an unnamed format is dropped.
        if (name == ClipboardNames::HtmlFormat) {
            mime->setData(QStringLiteral("text/html"), unwrapHtmlFormat(item.bytes));
        } else if (name == ClipboardNames::RichTextFormat) {
            mime->setData(QStringLiteral("text/rtf"), item.bytes);
        } else if (name == m_markerName) {
            mime->setData(m_markerTarget, item.bytes);
        } else if (!name.isEmpty()) {
            mime->setData(name, item.bytes);
        }
    }
    // An empty Unicode record still sets empty text, but empty narrow text on its own sets none.
    if (hasUnicode || !text.isEmpty()) {
        mime->setText(text);
    }
    return mime;
}

bool X11Clipboard::put(const QList<ClipFormatData>& formats)
{
    m_owned = formats;
    // QClipboard takes ownership of the new QMimeData, and m_owned keeps the records for read and
    // formats.
    QGuiApplication::clipboard()->setMimeData(mimeFor(formats));
    // Our copies are known by the window Qt holds the clipboard with; the reader leaves them alone.
    const Window owner = selectionOwner();
    // If Qt does not hold the selection right after the put, m_ownWindow keeps its last value.
    if (owner != None && ownsContent()) {
        m_ownWindow = static_cast<std::uint32_t>(owner);
        if (m_reader) {
            m_reader->setOwnWindow(m_ownWindow);
        }
    }
    return true;
}

bool X11Clipboard::add(const ClipFormatData& format)
{
    if (ownsContent()) {
        m_owned.append(format);
        return put(m_owned);
    }
    if (formatName(format.format.id) == m_markerName) {
        // Marking foreign content only remembers which copy it was; nothing is written to the
        // selection.
        m_marked = true;
        m_markedOwner = m_current.ownerWindow;
        m_markedTime = m_current.timestamp;
        return true;
    }
    return false;
}

std::uint32_t X11Clipboard::registerFormat(const QString& name)
{
    return m_registry.registerFormat(name);
}

QString X11Clipboard::formatName(std::uint32_t formatId)
{
    return m_registry.name(formatId);
}

ClipboardOwner X11Clipboard::owner()
{
    Display* display = x11Display();
    const Window window = selectionOwner();
    if (display == nullptr || window == None) {
        return {};
    }
    const qint64 pid = windowProcessId(display, window);
    // The program is the target of the process's /proc exe link, empty when no process id is known
    // or the link cannot be read.
    const QString program = pid > 0 ? QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) : QString();
    return {windowName(display, window), program, pid, static_cast<std::uint64_t>(window)};
}

} // namespace corvane
