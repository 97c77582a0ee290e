/*
 * Runs each preview-file reader on arbitrary bytes: the trailer and its cell colour, the trailer
 * text, the picture check and the body. Results are discarded; the target requires only that none
 * of them crash.
 */
#include "foundation/PreviewFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto trailer = corvane::PreviewFile::readTrailer(bytes)) {
        trailer->cellColour();
    }
    corvane::PreviewFile::trailerText(bytes);
    corvane::PreviewFile::isPicture(bytes);
    corvane::PreviewFile::body(bytes);
    return 0;
}
