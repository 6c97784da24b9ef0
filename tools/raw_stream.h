// The frames as raw video: back to back, each kFrameWidth x kFrameHeight pixels, top row first,
// 4 bytes a pixel, B, G, R, 0 (ffmpeg's bgr0), into a file or standard output ("-"). Each
// failure is one line in *error that names the file and the system's reason.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <string>

struct RawStream {
    FILE* file;
    std::string name;             // as the error lines say it: a path, or "standard output"
    std::string removeOnFailure;  // an ordinary file's path; a FIFO or a device is left alone
};

// Standard output is taken from the frame-rate lines, which then go to standard error. A
// reader that goes away is a failed write, not the end of the process.
bool OpenRawStream(const std::string& path, RawStream* stream, std::string* error);

// Sent on at once: a reader that went away is found out at the frame it missed.
bool WriteRawFrame(RawStream* stream, const uint32_t* pixels, std::string* error);

// Closes the stream; on failure the file is removed as by DiscardRawStream.
bool CloseRawStream(RawStream* stream, std::string* error);

// Closes the stream and removes an ordinary file, whose frames would be cut short.
void DiscardRawStream(RawStream* stream);
