// Writes a buffer of 0x00RRGGBB pixels (top row first) as an 8-bit RGB PNG file, each pixel
// enlarged to a scale x scale block. The file appears complete or not at all; on failure
// `error` is one line that says why ("cannot write PATH: " and the system's reason).
#pragma once

#include <stdint.h>

#include <string>

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height, int scale,
              std::string* error);
