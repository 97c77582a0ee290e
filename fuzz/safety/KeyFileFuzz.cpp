#include "safety/KeyFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<corvane::KeyFile> file = corvane::KeyFile::decode(bytes);
    // Whatever is accepted writes back byte for byte, so no part of the file goes unchecked.
    if (file && file->encode() != bytes) {
        __builtin_trap();
    }
    return 0;
}
