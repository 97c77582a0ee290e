/*
 * Builds the "HTML Format" clipboard block for a picture. The header is written with nine-zero
 * placeholders, the page is appended while the byte positions of its start and fragment are noted,
 * and the placeholders are then overwritten. Because each value replaces exactly nine digits,
 * offsets taken before the overwrite stay valid. htmlPicturePage gives the same image tag in a
 * plain page.
 */
#include "capture/HtmlPicture.h"

#include "foundation/AnsiText.h"

namespace corvane {

namespace {

QByteArray imageTag(const QString& jpegPath, QSize pixels)
{
    // The path is converted with encodeAnsi, so every offset counts the encoded bytes.
    return "<IMG Height=" + QByteArray::number(pixels.height()) + " src=\"" + encodeAnsi(jpegPath)
        + "\" width=" + QByteArray::number(pixels.width()) + ">";
}

void setOffset(QByteArray& block, const QByteArray& field, qsizetype value)
{
    // The first occurrence is in the header, which precedes the page; 150 is written as
    // "000000150".
    const qsizetype at = block.indexOf(field) + field.size();
    block.replace(at, 9, QByteArray::number(value).rightJustified(9, '0'));
}

} // namespace

QByteArray htmlPicturePage(const QString& jpegPath, QSize pixels)
{
    return "<HTML><HEAD></HEAD><BODY>" + imageTag(jpegPath, pixels) + "\r\n</body></html>\r\n";
}

QByteArray buildHtmlPicture(const QString& dataFolder, const QString& jpegPath, QSize pixels)
{
    QByteArray block = "Version:1.0\r\n"
                       "StartHTML:000000000\r\n"
                       "EndHTML:000000000\r\n"
                       "StartFragment:000000000\r\n"
                       "EndFragment:000000000\r\n"
                       "StartSelection:000000000\r\n"
                       "EndSelection:000000000\r\n"
                       "SourceURL:"
        + encodeAnsi(dataFolder) + "Temp.htp\r\n";
    // The header's length, SourceURL line included, is where the document starts.
    const qsizetype startHtml = block.size();
    block += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
             "\r\n"
             "<HTML><HEAD></HEAD><BODY>\r\n"
             "<!--StartFragment-->";
    const qsizetype startFragment = block.size();
    block += imageTag(jpegPath, pixels);
    const qsizetype endFragment = block.size();
    block += "<!--EndFragment-->"
             "</body></html>";
    setOffset(block, "StartHTML:", startHtml);
    // EndHTML is written after the closing tags are appended, so it equals the full block length.
    setOffset(block, "EndHTML:", block.size());
    setOffset(block, "StartFragment:", startFragment);
    setOffset(block, "EndFragment:", endFragment);
    // The selection covers exactly the fragment, the image tag alone.
    setOffset(block, "StartSelection:", startFragment);
    setOffset(block, "EndSelection:", endFragment);
    return block;
}

} // namespace corvane
