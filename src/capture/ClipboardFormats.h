#pragma once

#include "platform/ClipboardPort.h"

#include <QString>

#include <cstdint>

namespace corvane {

class ClipboardPort;

// The program's own clipboard formats: the marker that says "put there by us, or already captured", and
// "HTML Format".
class ClipboardFormats
{
public:
    static QString markerName(const QString& editionCode);
    static QString markerTarget(const QString& editionCode);
    static inline const QByteArray MarkerData = QByteArrayLiteral("ok");

    ClipboardFormats(ClipboardPort& clipboard, const QString& editionCode);

    void registerFormats();
    std::uint32_t markerId() const { return m_markerId; }
    std::uint32_t htmlId() const { return m_htmlId; }
    ClipFormatData markerRecord() const { return {{m_markerId, m_markerName}, MarkerData}; }

    // Empties the clipboard and puts these records on it together with the marker, in one put: no moment
    // shows our own content without the marker, so the watcher never takes it for a copy. Every put of
    // content goes through here.
    bool putMarked(QList<ClipFormatData> records);
    // Adds the marker to whatever is on the clipboard, without emptying it: for content that is not ours.
    bool markClipboard() { return m_clipboard.add(markerRecord()); }
    bool isMarked();

private:
    ClipboardPort& m_clipboard;
    QString m_markerName;
    std::uint32_t m_markerId = 0;
    std::uint32_t m_htmlId = 0;
};

} // namespace corvane
