#pragma once

#include "platform/ClipboardPort.h"
#include "platform/ClipboardSnapshot.h"
#include "platform/FormatRegistry.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

class QMimeData;

namespace corvane {

class X11SelectionReader;
struct SelectionRead;

// The CLIPBOARD selection of X11, mapped onto Windows-numbered format records: text as CF_UNICODETEXT and
// CF_TEXT, HTML as "HTML Format" with its header, pictures as CF_DIB, file lists as CF_HDROP, rich text as
// "Rich Text Format", and any other target under its own name. Other programs' copies are read by a reader
// of its own thread and connection; what this program puts goes through QClipboard.
class X11Clipboard : public QObject, public ClipboardPort
{
    Q_OBJECT

public:
    struct Codec
    {
        std::function<QByteArray(const QImage&)> imageToDib;
        std::function<QImage(const QByteArray&)> dibToImage;
        // A CF_TEXT record in the system's narrow encoding.
        std::function<QString(const QByteArray&)> narrowToText;
    };

    // markerName is the registered name of the own marker format; markerTarget its X11 target.
    X11Clipboard(QString markerName, QString markerTarget, Codec codec, ClipboardLimits limits = {});
    ~X11Clipboard() override;

    // False when the reader could not connect: no copy of another program is ever seen.
    bool isReading() const { return m_reading; }

    bool open() override;
    void close() override { }
    QList<ClipFormat> formats() override;
    std::optional<QByteArray> read(std::uint32_t formatId) override;
    bool isAvailable(std::uint32_t formatId) override;
    bool put(const QList<ClipFormatData>& formats) override;
    bool add(const ClipFormatData& format) override;
    std::uint32_t registerFormat(const QString& name) override;
    QString formatName(std::uint32_t formatId) override;
    ClipboardOwner owner() override;
    void setChangeHandler(std::function<void()> handler) override { m_changeHandler = std::move(handler); }
    QList<ClipboardSnapshot> takeSnapshots() override;
    std::uint64_t currentGeneration() const override { return m_current.generation; }
    void setSkippedFormats(std::function<bool(const QString& name)> skipped) override;

private:
    void received(ClipboardSnapshot snapshot);
    // Named formats come from the reader without an id; ids are given out here, on the event loop.
    void giveId(ClipFormat& format);
    bool ownsContent() const;
    QMimeData* mimeFor(const QList<ClipFormatData>& formats);
    bool skipped(const QString& name) const;

    QString m_markerName;
    QString m_markerTarget;
    Codec m_codec;
    std::function<void()> m_changeHandler;
    FormatRegistry m_registry;
    QList<ClipFormatData> m_owned;
    std::uint32_t m_ownWindow = 0;
    // The newest copy seen, and those not yet taken by the capture.
    ClipboardSnapshot m_current;
    QList<ClipboardSnapshot> m_pending;
    // Foreign content cannot carry a target of ours: marking it remembers which copy it was.
    std::uint64_t m_markedOwner = 0;
    std::uint32_t m_markedTime = 0;
    bool m_marked = false;

    mutable QMutex m_skippedLock;
    std::function<bool(const QString&)> m_skipped;
    // Pictures are decoded away from both the reader and the event loop, in the order the copies came.
    QThread m_mappingThread;
    QObject m_mapper;
    std::unique_ptr<X11SelectionReader> m_reader;
    bool m_reading = false;
};

} // namespace corvane
