/*
 * Turns a comma-separated list of frame numbers and "first-last" ranges into ranges sorted by
 * their first frame, with overlapping or touching ranges merged, and counts the frames they cover.
 * Each item goes through ParseFrameNumber. The output vector is cleared and filled only after
 * every item has parsed, so a failed parse leaves it as it was and sets the error text.
 */
#include "tools/frame_list.h"

#include <algorithm>

namespace {

const uint64_t kLastFrame = 4294967295u;

// A frame number: decimal digits only, 1 to 2^32 - 1.
bool ParseFrameNumber(const std::string& text, uint32_t* number, std::string* error) {
    if (text.empty()) {
        *error = "empty frame number";
        return false;
    }
    uint64_t value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            *error = "'" + text + "' is not a frame number";
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(ch - '0');
        // The limit is checked after each digit, so value stays far inside 64 bits. Leading zeros
        // are accepted, so "007" is frame 7.
        if (value > kLastFrame) {
            *error = "frame " + text + " is beyond the last frame, 4294967295";
            return false;
        }
    }
    if (value == 0) {
        *error = "frames are numbered from 1, not 0";
        return false;
    }
    *number = static_cast<uint32_t>(value);
    return true;
}

}  // namespace

bool ParseFrameList(const std::string& text, std::vector<FrameRange>* ranges, std::string* error) {
    std::vector<FrameRange> parsed;
    size_t start = 0;
    while (true) {
        // An empty text, or an empty item between commas or after a trailing comma, reaches
        // ParseFrameNumber as "" and fails.
        const size_t comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Only the first dash splits an item: "1-2-3" fails on "2-3", and "-5" fails on its empty
        // first part.
        const size_t dash = item.find('-');
        FrameRange range;
        if (dash == std::string::npos) {
            if (!ParseFrameNumber(item, &range.first, error)) {
                return false;
            }
            range.last = range.first;
        } else {
            if (!ParseFrameNumber(item.substr(0, dash), &range.first, error) ||
                !ParseFrameNumber(item.substr(dash + 1), &range.last, error)) {
                return false;
            }
            // A range whose ends are equal, such as "4-4", is accepted.
            if (range.last < range.first) {
                *error = "range '" + item + "' runs backwards";
                return false;
            }
        }
        parsed.push_back(range);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }

    std::sort(parsed.begin(), parsed.end(),
              [](const FrameRange& a, const FrameRange& b) { return a.first < b.first; });
    ranges->clear();
    for (const FrameRange& r : parsed) {
        // The comparison is done in 64 bits so that last + 1 does not wrap at 4294967295. With
        // this rule, "1-3,4-6" merges into 1-6, while "1-3,5" stays as two ranges.
        if (!ranges->empty() &&
            static_cast<uint64_t>(r.first) <= uint64_t{ranges->back().last} + 1) {
            ranges->back().last = std::max(ranges->back().last, r.last);
        } else {
            ranges->push_back(r);
        }
    }
    return true;
}

uint64_t CountFrames(const std::vector<FrameRange>& ranges) {
    uint64_t count = 0;
    for (const FrameRange& r : ranges) {
        // For example, 1-6 counts as 6 frames, and the single range 1-4294967295 counts as
        // 4294967295.
        count += uint64_t{r.last} - r.first + 1;
    }
    return count;
}
