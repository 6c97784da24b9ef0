// Frames of 0x00RRGGBB pixels (top row first) as an animated, lossless WebP file, each pixel
// enlarged to a scale x scale block, shown at a steady number of frames per second and looped.
// The file appears complete or not at all; every failure is one line in *error that names the
// file and the reason.
#pragma once

#include <stdint.h>

#include <string>

struct WebpFile;

// NULL when the file cannot be started (its folder cannot be written, this build has no
// libwebp): nothing is left behind then.
WebpFile* StartWebp(const std::string& path, int width, int height, int scale, int fps,
                    std::string* error);

bool AddWebpFrame(WebpFile* webp, const uint32_t* pixels, std::string* error);

// Encodes and writes the file, renamed into place; `webp` is gone either way.
bool FinishWebp(WebpFile* webp, std::string* error);

// Gives up: `webp` is gone and no file is left behind.
void DiscardWebp(WebpFile* webp);
