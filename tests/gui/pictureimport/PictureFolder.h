#pragma once

#include "TestSupport.h"
#include "picture/PictureIO.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

namespace corvane::test {

// Folders of picture files as a user has them: good ones of every kind, damaged ones and other files.
inline QImage testPicture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QByteArray jpegOf(const QImage& image)
{
    QByteArray bytes;
    encodeJpeg(image, 90, bytes);
    return bytes;
}

// a.jpg, b.png, c.gif, d.bmp are pictures; e.jpg is damaged, f.txt is text, g.png is cut short, h.jpg holds a
// PNG; a hidden picture and one in a subfolder are not the folder's files.
inline void writeMixedFolder(const QString& folder)
{
    QDir().mkpath(folder + QStringLiteral("sub"));
    const QImage picture = testPicture(640, 400, Qt::darkGreen);
    writeFile(folder + QStringLiteral("a.jpg"), jpegOf(picture));
    writeFile(folder + QStringLiteral("b.png"), pngOf(testPicture(30, 80, Qt::red)));
    saveGif(folder + QStringLiteral("c.gif"), testPicture(20, 20, Qt::blue), -1);
    saveBmp(folder + QStringLiteral("d.bmp"), testPicture(33, 17, Qt::yellow));
    writeFile(folder + QStringLiteral("e.jpg"), QByteArray("\xFF\xD8\xFF\xE0 this is not really a JPEG at all"));
    writeFile(folder + QStringLiteral("f.txt"), QByteArray("just some text"));
    writeFile(folder + QStringLiteral("g.png"), pngOf(picture).left(60));
    writeFile(folder + QStringLiteral("h.jpg"), pngOf(picture));
    writeFile(folder + QStringLiteral(".hidden.png"), pngOf(picture));
    writeFile(folder + QStringLiteral("sub/inner.png"), pngOf(picture));
}

} // namespace corvane::test
