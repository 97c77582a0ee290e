/*
 * Fills a data folder for benchmarks with every cell of each sheet and of the clipboard area. Each
 * clip is written as a data file plus a preview, and settings files of a fixed size are added at
 * the end. Paths come from ClipPaths, and writeFile aborts on any failure, so a half-filled folder
 * is never measured.
 */
#include "FullDataFolder.h"

#include "BenchSupport.h"
#include "foundation/ClipCaption.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipPaths.h"
#include "foundation/PreviewFile.h"
#include "foundation/SheetModel.h"

#include <QDir>

namespace corvane::bench {

namespace {
// One clip in fifty holds a picture of about 300 KB; the others are texts of 200 to 3,000 characters.
constexpr int PictureEvery = 50;
constexpr int PictureBytes = 300 * 1024;
} // namespace

QString fillFullDataFolder(const QString& data, int sheets)
{
    static const QString defaults = data + QStringLiteral("../default/");
    ClipPaths paths(data, defaults);
    const auto writeClip = [&](int place, int number) {
        const ClipFiles clip = paths.files(place, number);
        QByteArray body;
        // Numbers 7, 57, 107 and so on hold pictures, one in fifty. Each picture is filled with
        // the number's value as a byte.
        if (number % PictureEvery == 7) {
            body = QByteArray(PictureBytes, char(number));
        } else {
            QString text = QStringLiteral("Clip %1 of place %2: ").arg(number).arg(place);
            // Multiplying by 97 modulo 2800 spreads lengths over 200..2999. Clip 3 gets 200 + 291
            // = 491 characters, and clip 30 gets 200 + 2910 % 2800 = 310.
            const int length = 200 + (number * 97) % 2800;
            while (text.size() < length) {
                text += QStringLiteral("lorem ipsum dolor sit amet, consectetur adipiscing elit. ");
            }
            body = ClipDataFile::encodePlainText(text.left(length));
        }
        writeFile(clip.data, body);
        // The preview holds the first 400 bytes of the encoded body, whether it is text or
        // picture.
        writeFile(clip.preview, PreviewFile::encodeNew(body.left(400), makeCaption(QStringLiteral("clip"))));
    };
    for (int sheet = 0; sheet < sheets; ++sheet) {
        QDir().mkpath(paths.folder(sheet));
        for (int n = 0; n < SheetModel::LibraryCells; ++n) {
            writeClip(sheet, n);
        }
    }
    QDir().mkpath(paths.folder(ClipPlace::ClipboardArea));
    for (int n = 0; n < SheetModel::ClipboardCells; ++n) {
        writeClip(ClipPlace::ClipboardArea, n);
    }
    for (const char* name : {"ClipHollin.def", "Views.dat", "Groups.dat", "Keys.dat"}) {
        // These four files are filler of 600 'x' bytes each.
        writeFile(data + QString::fromLatin1(name), QByteArray(600, 'x'));
    }
    return data;
}

} // namespace corvane::bench
