// The frame numbers of menger-frames' --frames option: "1-100,250,3600", frame n being the
// n-th rendered frame since start (1 to 2^32 - 1). Parsed into sorted, merged ranges.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct FrameRange {
    uint32_t first;
    uint32_t last;  // inclusive
};

// Returns false, with a one-line reason in *error, for anything but a well-formed list.
bool ParseFrameList(const std::string& text, std::vector<FrameRange>* ranges, std::string* error);

uint64_t CountFrames(const std::vector<FrameRange>& ranges);
