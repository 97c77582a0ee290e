/*
 * Feeds arbitrary bytes to the X11 selection-to-clipboard mapping as a made-up selection read.
 * readOf splits the input into target and data pieces, and toSnapshot turns them into a
 * ClipboardSnapshot using the DIB converter. Every resulting record is then checked to carry
 * either a format id or a name. laterTargets runs over the same target list only so that crashes
 * show up; its result is discarded.
 */
#include "picture/Dib.h"
#include "platform/x11/X11SelectionMapping.h"

#include <cstddef>
#include <cstdint>

using namespace corvane;

namespace {

const QString MarkerTarget = QStringLiteral("application/x-corvane-clipboard-po");

// Each piece of the input: a byte choosing the target, two bytes of length, then the bytes it delivered.
SelectionRead readOf(const QByteArray& input)
{
    // There are fourteen targets, and the input's first byte is taken modulo this count, so any
    // byte picks one; the marker target is among them.
    static const QStringList targets {QStringLiteral("UTF8_STRING"),
                                      QStringLiteral("STRING"),
                                      QStringLiteral("text/plain;charset=utf-8"),
                                      QStringLiteral("text/html"),
                                      QStringLiteral("image/png"),
                                      QStringLiteral("image/bmp"),
                                      QStringLiteral("text/uri-list"),
                                      QStringLiteral("x-special/gnome-copied-files"),
                                      QStringLiteral("text/x-moz-url-priv"),
                                      QStringLiteral("chromium/x-source-url"),
                                      QStringLiteral("text/rtf"),
                                      QStringLiteral("x-kde-passwordManagerHint"),
                                      MarkerTarget,
                                      QStringLiteral("application/x-custom")};
    SelectionRead read;
    read.generation = 1;
    read.owner = 42;
    read.targetsAnswered = true;
    qsizetype at = 0;
    // Stops when fewer than three bytes remain for a header, so one or two trailing bytes are
    // ignored. Example: 04 00 03 'a' 'b' 'c' gives target image/png (4 % 14), length 3 and data
    // "abc".
    while (at + 3 <= input.size()) {
        const QString& target = targets[static_cast<unsigned char>(input[at]) % targets.size()];
        const qsizetype length
            = (static_cast<unsigned char>(input[at + 1]) << 8) | static_cast<unsigned char>(input[at + 2]);
        at += 3;
        read.targets.append(target);
        // mid() clips a length that runs past the end, so the last piece may be shorter than its
        // header says; a target that appears twice is kept twice.
        read.data.append({target, input.mid(at, length)});
        at += length;
    }
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const SelectionRead read = readOf(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const ClipboardSnapshot snapshot
        = X11SelectionMapping::toSnapshot(read,
                                          QStringLiteral("CORVANE_CLIPBOARD_PO"),
                                          MarkerTarget,
                                          [](const QImage& image) { return imageToDib(image); });
    // Every record of a named format carries its name; every standard one its id.
    for (const ClipFormatData& record : snapshot.records) {
        if (record.format.id == 0 && record.format.name.isEmpty()) {
            __builtin_trap();
        }
    }
    X11SelectionMapping::laterTargets(read.targets, {}, MarkerTarget, {});
    return 0;
}
