#pragma once

#include "platform/ClipboardPort.h"
#include "platform/FormatRegistry.h"

#include <QImage>
#include <QMap>
#include <QObject>

#include <functional>

class QMimeData;

namespace corvane {

// The CLIPBOARD selection of X11 through QClipboard, mapped onto Windows-numbered format records:
// text as CF_UNICODETEXT and CF_TEXT, HTML as "HTML Format" with its header, pictures as CF_DIB, file
// lists as CF_HDROP, rich text as "Rich Text Format", and any other target under its own name.
class X11Clipboard : public QObject, public ClipboardPort
{
    Q_OBJECT

public:
    struct PictureCodec
    {
        std::function<QByteArray(const QImage&)> imageToDib;
        std::function<QImage(const QByteArray&)> dibToImage;
    };

    // markerName is the registered name of the own marker format; markerTarget its X11 target.
    X11Clipboard(QString markerName, QString markerTarget, PictureCodec codec, qsizetype maxFormatBytes);

    bool open() override;
    void close() override;
    QList<ClipFormat> formats() override;
    std::optional<QByteArray> read(std::uint32_t formatId) override;
    bool isAvailable(std::uint32_t formatId) override;
    bool put(const QList<ClipFormatData>& formats) override;
    bool add(const ClipFormatData& format) override;
    std::uint32_t registerFormat(const QString& name) override;
    QString formatName(std::uint32_t formatId) override;
    ClipboardOwner owner() override;
    void setChangeHandler(std::function<void()> handler) override { m_changeHandler = std::move(handler); }

    bool lastReadWasCut() const override { return m_lastReadCut; }

private:
    void onChanged();
    void snapshotTargets();
    QMimeData* mimeFor(const QList<ClipFormatData>& formats);
    bool ownsContent() const;
    const QString& snapshotText();

    QString m_markerName;
    QString m_markerTarget;
    PictureCodec m_codec;
    qsizetype m_maxFormatBytes;
    std::function<void()> m_changeHandler;
    FormatRegistry m_registry;
    // Targets of the content opened last, by format id.
    QMap<std::uint32_t, QString> m_targets;
    const QMimeData* m_snapshot = nullptr;
    QList<ClipFormatData> m_owned;
    // The text is asked for under two formats; it crosses the X server once per opening.
    std::optional<QString> m_text;
    // Every change of the selection is a new generation; marking foreign content remembers its generation,
    // because X11 cannot add a target to a selection another program owns.
    std::uint64_t m_generation = 0;
    std::uint64_t m_markedGeneration = ~std::uint64_t(0);
    bool m_lastReadCut = false;
};

} // namespace corvane
