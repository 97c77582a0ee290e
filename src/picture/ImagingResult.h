#pragma once

#include <QString>

namespace corvane {

// Result codes of the imaging calls: 0 for success, a negative number for each kind of failure. Callers keep
// the last one and test it against these values; -3 is the code the editor turns into its disk-full message.
enum ImagingResult : int {
    ImagingOk = 0,
    ImagingNoFile = -1, // the file is missing or cannot be opened
    ImagingBadFormat = -2, // not a picture this layer reads, or damaged
    ImagingDiskFull = -3, // the target's disk ran out of space while saving
    ImagingTooLarge = -4, // above the pixel limit, or the memory for it could not be had
    ImagingWriteFailed = -5, // the target cannot be written (read-only, missing folder)
    ImagingBadArgument = -6, // a size, quality or index out of range
};

// The title of the imaging failure boxes.
QString imagingFailureTitle();
// The box text for a failed information, allocation or load step: "Cannot find file", "Not enough memory" or
// "Cannot load file". Empty for success and for the save failures, whose texts the callers choose.
QString imagingFailureText(int result);

} // namespace corvane
