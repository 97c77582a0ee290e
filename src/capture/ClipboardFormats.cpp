/*
 * The program's marker format is named from the edition code and added to every marked put, so the
 * clipboard can later be checked for it. isMarked relies on the id that registerFormats sets, so
 * registerFormats must run first.
 */
#include "capture/ClipboardFormats.h"

#include "platform/ClipboardMapping.h"
#include "platform/ClipboardPort.h"

namespace corvane {

QString ClipboardFormats::markerName(const QString& editionCode)
{
    // For example, the edition code "AB" gives "CORVANE_CLIPBOARD_AB".
    return QStringLiteral("CORVANE_CLIPBOARD_") + editionCode;
}

QString ClipboardFormats::markerTarget(const QString& editionCode)
{
    // The code is lower-cased here, so "AB" gives "application/x-corvane-clipboard-ab".
    return QStringLiteral("application/x-corvane-clipboard-") + editionCode.toLower();
}

ClipboardFormats::ClipboardFormats(ClipboardPort& clipboard, const QString& editionCode)
    : m_clipboard(clipboard)
    , m_markerName(markerName(editionCode))
{ }

void ClipboardFormats::registerFormats()
{
    m_markerId = m_clipboard.registerFormat(m_markerName);
    m_htmlId = m_clipboard.registerFormat(ClipboardNames::HtmlFormat);
}

bool ClipboardFormats::putMarked(QList<ClipFormatData> records)
{
    // The records are taken by value, so the marker is appended to a copy and the caller's list is
    // left unchanged.
    records.append(markerRecord());
    return m_clipboard.put(records);
}

bool ClipboardFormats::isMarked()
{
    return m_clipboard.isAvailable(m_markerId);
}

} // namespace corvane
