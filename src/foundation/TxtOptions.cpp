/*
 * Holds the Txt clean-up choices as a fixed 31-byte record: eleven option bytes and a 16-bit
 * autoStrip flag. decode pads short input with zero bytes, and encode fills the rest of the record
 * with zeros.
 */
#include "foundation/TxtOptions.h"

#include "foundation/ByteIO.h"

namespace corvane {

TxtOptions TxtOptions::viewDefaults()
{
    TxtOptions record;
    for (Option option : {EmailChevrons, Html, SingleReturns, WordWrap, Spaces, BlankLines}) {
        record.set(option, true);
    }
    return record;
}

TxtOptions TxtOptions::decode(const QByteArray& source)
{
    QByteArray bytes = source.left(Size);
    bytes.append(QByteArray(Size - bytes.size(), '\0'));
    ByteReader in(bytes);
    TxtOptions record;
    for (auto& option : record.options) {
        option = in.u8() == 1 ? 1 : 0;
    }
    record.autoStrip = in.i16();
    return record;
}

QByteArray TxtOptions::encode() const
{
    ByteWriter out;
    for (auto option : options) {
        out.u8(option);
    }
    out.i16(autoStrip);
    // The eleven option bytes and the two-byte autoStrip make 13 bytes, so 18 zero bytes bring the
    // record to 31.
    out.raw(QByteArray(Size - 13, '\0'));
    return out.bytes();
}

} // namespace corvane
