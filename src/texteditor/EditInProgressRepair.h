#pragma once

namespace corvane {

class ClipStore;
class DataFiles;

// A caption that an editor left behind when it crashed (data folders carried over from older versions hold such
// captions) is given back: the clip's own first line, or "Untitled Clip".
void repairEditInProgressCaptions(ClipStore& store, DataFiles& files);

} // namespace corvane
