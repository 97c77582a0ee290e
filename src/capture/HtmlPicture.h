#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

namespace corvane {

// The "HTML Format" block that shows a picture file: header lines with 9-digit byte offsets, then the page.
QByteArray buildHtmlPicture(const QString& dataFolder, const QString& jpegPath, QSize pixels);

// The page alone, as it is kept in "Temp.htm".
QByteArray htmlPicturePage(const QString& jpegPath, QSize pixels);

} // namespace corvane
