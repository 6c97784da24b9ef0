#include "tools/png_file.h"

#include <errno.h>
#include <png.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "tools/temporary_file.h"

namespace {

// Where libpng writes, and what went wrong for the one error line: the system's errno of a
// failed write, or else libpng's own message.
struct Output {
    FILE* file;
    int writeError;
    char pngError[200];
};

void WriteData(png_structp png, png_bytep data, size_t length) {
    Output* out = static_cast<Output*>(png_get_io_ptr(png));
    if (fwrite(data, 1, length, out->file) != length) {
        out->writeError = errno;
        png_error(png, "write failed");
    }
}

void FlushData(png_structp png) {
    Output* out = static_cast<Output*>(png_get_io_ptr(png));
    if (fflush(out->file) != 0) {
        out->writeError = errno;
        png_error(png, "write failed");
    }
}

// libpng's default handlers print on standard error; the message is kept for our line instead.
void OnError(png_structp png, png_const_charp message) {
    Output* out = static_cast<Output*>(png_get_error_ptr(png));
    snprintf(out->pngError, sizeof out->pngError, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Writes the image into `out`; false with out's error fields set when anything fails.
bool WriteImage(Output* out, const uint32_t* pixels, int width, int height, int scale) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, out, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        out->writeError = ENOMEM;
        return false;
    }
    const size_t outWidth = static_cast<size_t>(width) * scale;
    std::vector<png_byte> line(outWidth * 3);
    // libpng reports errors by longjmp; nothing with a destructor is created below this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, WriteData, FlushData);
    png_set_IHDR(png, info, static_cast<png_uint_32>(outWidth),
                 static_cast<png_uint_32>(height) * scale, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int j = 0; j < height; ++j) {
        const uint32_t* row = pixels + static_cast<size_t>(j) * width;
        png_byte* dst = line.data();
        for (int i = 0; i < width; ++i) {
            for (int k = 0; k < scale; ++k) {
                *dst++ = static_cast<png_byte>(row[i] >> 16);
                *dst++ = static_cast<png_byte>(row[i] >> 8);
                *dst++ = static_cast<png_byte>(row[i]);
            }
        }
        for (int k = 0; k < scale; ++k) {
            png_write_row(png, line.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// The image is written under a temporary name in the same folder and renamed into place only
// when complete, so that a full disk or any other failure never leaves a partial or empty
// frame file behind; the temporary file is removed on failure.
bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height, int scale,
              std::string* error) {
    std::string temporary;
    Output out = {CreateTemporary(path, &temporary), 0, ""};
    if (out.file == nullptr) {
        *error = "cannot write " + path + ": " + strerror(errno);
        return false;
    }
    bool written = WriteImage(&out, pixels, width, height, scale);
    if (!written) {
        DiscardTemporary(out.file, temporary);
    } else if (!CommitTemporary(out.file, temporary, path)) {
        out.writeError = errno;
        written = false;
    }
    if (!written) {
        *error = "cannot write " + path + ": " +
                 (out.writeError != 0 ? strerror(out.writeError)
                                      : "libpng: " + std::string(out.pngError));
    }
    return written;
}
