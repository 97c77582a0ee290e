/*
 * Reads arbitrary bytes as a clip data file. No format's data and no records end may exceed the
 * input, and extracting text from whatever was read must not crash.
 */
#include "foundation/ClipDataFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const corvane::ClipData clip = corvane::ClipDataFile::read(bytes);
    // Summed over all formats, so two formats taking the same input bytes also count twice here.
    qsizetype total = 0;
    for (const corvane::ClipFormatData& record : clip.formats) {
        total += record.bytes.size();
    }
    // Nothing may be taken that the bytes do not hold.
    if (total > bytes.size() || clip.recordsEnd > bytes.size()) {
        __builtin_trap();
    }
    corvane::readClipText(clip);
    return 0;
}
