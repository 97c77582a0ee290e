#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

namespace corvane {

// The clean-up choices of the Txt button of one view (Views2.dat) or of the automatic clean-up
// (AutoClean.dat): 31 bytes on disk.
struct TxtOptions
{
    static constexpr int Size = 31;
    static constexpr int ViewsFileSize = Size * 10;

    enum Option {
        EmailChevrons,
        Html,
        HighAscii,
        SingleReturns,
        WordWrap,
        Spaces,
        BlankLines,
        ParagraphLines,
        Upper,
        Lower,
        Proper,
        OptionCount
    };

    std::array<std::uint8_t, OptionCount> options {};
    std::int16_t autoStrip = 0; // -1 on, 0 off; meaningful in AutoClean.dat only

    bool isOn(Option option) const { return options[option] == 1; }
    void set(Option option, bool on) { options[option] = on ? 1 : 0; }

    // The record a new Views2.dat holds for every view.
    static TxtOptions viewDefaults();

    // Decodes a record; every option byte other than 1 reads as 0. Missing bytes read as zero.
    static TxtOptions decode(const QByteArray& bytes);
    QByteArray encode() const;
};

} // namespace corvane
