#include "platform/x11/X11Clipboard.h"

#include "platform/ClipboardMapping.h"
#include "platform/x11/X11Properties.h"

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

QStringList localPathsOf(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        paths.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
    return paths;
}

} // namespace

X11Clipboard::X11Clipboard(QString markerName, QString markerTarget, PictureCodec codec, qsizetype maxFormatBytes)
    : m_markerName(std::move(markerName))
    , m_markerTarget(std::move(markerTarget))
    , m_codec(std::move(codec))
    , m_maxFormatBytes(maxFormatBytes)
{
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &X11Clipboard::onChanged);
}

void X11Clipboard::onChanged()
{
    ++m_generation;
    if (m_changeHandler) {
        m_changeHandler();
    }
}

bool X11Clipboard::ownsContent() const
{
    return QGuiApplication::clipboard()->ownsClipboard();
}

bool X11Clipboard::open()
{
    m_text.reset();
    m_snapshot = QGuiApplication::clipboard()->mimeData();
    snapshotTargets();
    // An owner that does not answer leaves no targets: the clipboard counts as locked.
    return !(m_targets.isEmpty() && selectionOwner() != None && !ownsContent());
}

void X11Clipboard::close()
{
    m_snapshot = nullptr;
    m_text.reset();
}

const QString& X11Clipboard::snapshotText()
{
    if (!m_text) {
        m_text = m_snapshot->text();
    }
    return *m_text;
}

void X11Clipboard::snapshotTargets()
{
    m_targets.clear();
    if (m_snapshot == nullptr) {
        return;
    }
    const QStringList targets = m_snapshot->formats();
    QString imageTarget;
    for (const QString& target : targets) {
        switch (classifyTarget(target, m_markerTarget)) {
        case TargetKind::Skip:
            break;
        case TargetKind::Text:
            if (!m_targets.contains(ClipFormatId::UnicodeText)) {
                m_targets.insert(ClipFormatId::UnicodeText, target);
                m_targets.insert(ClipFormatId::Text, target);
            }
            break;
        case TargetKind::Html:
            m_targets.insert(registerFormat(ClipboardNames::HtmlFormat), target);
            break;
        case TargetKind::Image:
            // One picture is enough; the others are the same picture in other encodings.
            if (imageTarget.isEmpty() || target == QLatin1String("image/png")) {
                imageTarget = target;
                m_targets.insert(ClipFormatId::Dib, target);
            }
            break;
        case TargetKind::FileList:
            if (!m_targets.contains(ClipFormatId::HDrop)) {
                m_targets.insert(ClipFormatId::HDrop, target);
            }
            break;
        case TargetKind::RichText:
            m_targets.insert(registerFormat(ClipboardNames::RichTextFormat), target);
            break;
        case TargetKind::Marker:
            m_targets.insert(registerFormat(m_markerName), target);
            break;
        case TargetKind::Other:
            m_targets.insert(registerFormat(target), target);
            break;
        }
    }
}

QList<ClipFormat> X11Clipboard::formats()
{
    QList<ClipFormat> list;
    for (auto it = m_targets.constBegin(); it != m_targets.constEnd(); ++it) {
        list.append({it.key(), it.key() >= ClipFormatId::FirstRegistered ? formatName(it.key()) : QString()});
    }
    // Text first, as programs that offer text list it first; the rest in id order.
    std::stable_sort(list.begin(), list.end(), [](const ClipFormat& a, const ClipFormat& b) {
        auto rank = [](std::uint32_t id) {
            return id == ClipFormatId::Text ? 0 : id == ClipFormatId::UnicodeText ? 1 : 2;
        };
        return rank(a.id) < rank(b.id);
    });
    return list;
}

std::optional<QByteArray> X11Clipboard::read(std::uint32_t formatId)
{
    m_lastReadCut = false;
    if (m_snapshot == nullptr || !m_targets.contains(formatId)) {
        return std::nullopt;
    }
    const QString target = m_targets.value(formatId);
    switch (formatId) {
    case ClipFormatId::UnicodeText:
        return unicodeTextRecord(snapshotText());
    case ClipFormatId::Text:
        return narrowTextRecord(snapshotText());
    case ClipFormatId::Dib: {
        const QImage image = qvariant_cast<QImage>(m_snapshot->imageData());
        if (image.isNull() || !m_codec.imageToDib) {
            return std::nullopt;
        }
        return m_codec.imageToDib(image);
    }
    case ClipFormatId::HDrop:
        return dropFilesRecord(localPathsOf(m_snapshot->urls()));
    default:
        break;
    }
    QByteArray bytes = m_snapshot->data(target);
    if (bytes.size() > m_maxFormatBytes) {
        m_lastReadCut = true;
        return std::nullopt;
    }
    if (formatName(formatId) == ClipboardNames::HtmlFormat) {
        return wrapHtmlFormat(bytes);
    }
    return bytes;
}

bool X11Clipboard::isAvailable(std::uint32_t formatId)
{
    if (formatName(formatId) == m_markerName) {
        if (ownsContent()) {
            for (const auto& item : m_owned) {
                if (item.format.id == formatId) {
                    return true;
                }
            }
            return false;
        }
        return m_generation == m_markedGeneration || m_targets.contains(formatId);
    }
    return m_targets.contains(formatId);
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
            text = textFromUnicodeRecord(item.bytes);
            hasUnicode = true;
            continue;
        case ClipFormatId::Text:
            if (!hasUnicode) {
                QByteArray narrow = item.bytes;
                const qsizetype nul = narrow.indexOf('\0');
                if (nul >= 0) {
                    narrow.truncate(nul);
                }
                text = QString::fromUtf8(narrow);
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
    if (hasUnicode || !text.isEmpty()) {
        mime->setText(text);
    }
    return mime;
}

bool X11Clipboard::put(const QList<ClipFormatData>& formats)
{
    m_owned = formats;
    QGuiApplication::clipboard()->setMimeData(mimeFor(formats));
    return true;
}

bool X11Clipboard::add(const ClipFormatData& format)
{
    if (ownsContent()) {
        m_owned.append(format);
        return put(m_owned);
    }
    if (formatName(format.format.id) == m_markerName) {
        m_markedGeneration = m_generation;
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
    const QString program = pid > 0 ? QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) : QString();
    return {windowName(display, window), program, pid};
}

} // namespace corvane
