#pragma once

#include "platform/ClipboardPort.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace corvane {

// One content of the clipboard as it was read at the moment it was copied. Read once, never changed: the
// capture rules run on it later, whatever has been copied since.
struct ClipboardSnapshot
{
    // Counts every change of the clipboard's owner; a later copy has a higher generation.
    std::uint64_t generation = 0;
    // The window that held the clipboard, and the time it took it: together they name one copy.
    std::uint64_t ownerWindow = 0;
    std::uint32_t timestamp = 0;
    // Put there by this program.
    bool ours = false;
    // The owner never told which formats it offers (it stalled or vanished).
    bool ownerStalled = false;
    // Every format the owner offers, read or not.
    QList<ClipFormat> formats;
    // The formats that were read, in the order the capture keeps them.
    QList<ClipFormatData> records;
    // Formats left out because they were larger than the caps.
    QStringList leftOut;

    bool isEmpty() const { return formats.isEmpty() && records.isEmpty(); }
    const ClipFormatData* record(std::uint32_t formatId) const
    {
        for (const ClipFormatData& item : records) {
            if (item.format.id == formatId) {
                return &item;
            }
        }
        return nullptr;
    }
};

} // namespace corvane
