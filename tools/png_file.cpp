#include "tools/png_file.h"

#include <png.h>
#include <stdio.h>

#include <vector>

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height, int scale,
              std::string* error) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) {
        *error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        fclose(file);
        *error = "out of memory writing " + path;
        return false;
    }
    const size_t outWidth = static_cast<size_t>(width) * scale;
    std::vector<png_byte> line(outWidth * 3);
    // libpng reports errors by longjmp; nothing with a destructor is created below this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        *error = "cannot write " + path;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(outWidth),
                 static_cast<png_uint_32>(height) * scale, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int j = 0; j < height; ++j) {
        const uint32_t* row = pixels + static_cast<size_t>(j) * width;
        png_byte* out = line.data();
        for (int i = 0; i < width; ++i) {
            for (int k = 0; k < scale; ++k) {
                *out++ = static_cast<png_byte>(row[i] >> 16);
                *out++ = static_cast<png_byte>(row[i] >> 8);
                *out++ = static_cast<png_byte>(row[i]);
            }
        }
        for (int k = 0; k < scale; ++k) {
            png_write_row(png, line.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (fclose(file) != 0) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}
