#include "tools/webp_file.h"

#include <errno.h>
#include <string.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include "tools/temporary_file.h"

// The temporary file is made at the start, so that a folder that cannot be written fails
// before any frame is rendered; the encoder keeps every encoded frame until the end.
struct WebpFile {
    std::string path;
    std::string temporary;
    FILE* file;
    int scale;
    int fps;
    int frames;
    WebPConfig config;
    WebPPicture picture;
    WebPAnimEncoder* encoder;
};

namespace {

// The end of frame `frame`, 0 being the start: rounded to whole milliseconds, so that at
// 60 fps the frames last 17, 17, 16, 17, 17, 16... ms and never drift.
int Timestamp(int64_t frame, int fps) {
    return static_cast<int>((frame * 1000 + fps / 2) / fps);
}

std::string EncoderError(const WebpFile& webp) {
    const char* reason = WebPAnimEncoderGetError(webp.encoder);
    return "cannot encode " + webp.path +
           ": libwebp: " + (reason != nullptr && reason[0] != '\0' ? reason : "out of memory");
}

}  // namespace

WebpFile* StartWebp(const std::string& path, int width, int height, int scale, int fps,
                    std::string* error) {
    WebpFile* webp = new WebpFile{path, "", nullptr, scale, fps, 0, {}, {}, nullptr};
    webp->file = CreateTemporary(path, &webp->temporary);
    if (webp->file == nullptr) {
        *error = "cannot write " + path + ": " + strerror(errno);
        delete webp;
        return nullptr;
    }
    WebPAnimEncoderOptions options;
    bool ready = WebPAnimEncoderOptionsInit(&options) && WebPConfigInit(&webp->config) &&
                 WebPPictureInit(&webp->picture);
    if (ready) {
        options.anim_params.loop_count = 0;  // for ever
        options.allow_mixed = 0;             // lossless frames only
        // Measured over frames of the flight (docs/keep-the-flight.md): trying both ways of
        // storing each frame makes files a quarter smaller; effort level 3 is within 1 % of
        // level 6 in a third of the time, and level 9 gains 1 % more in fifteen times.
        options.minimize_size = 1;
        ready = WebPConfigLosslessPreset(&webp->config, 3);
        webp->config.exact = 1;  // every pixel is opaque; nothing may change one anyway
        webp->picture.use_argb = 1;
        webp->picture.width = width * scale;
        webp->picture.height = height * scale;
        ready = ready && WebPPictureAlloc(&webp->picture);
        webp->encoder =
            ready ? WebPAnimEncoderNew(width * scale, height * scale, &options) : nullptr;
        ready = webp->encoder != nullptr;
    }
    if (!ready) {
        *error = "cannot encode " + path + ": libwebp: cannot set up the encoder";
        DiscardWebp(webp);
        return nullptr;
    }
    return webp;
}

bool AddWebpFrame(WebpFile* webp, const uint32_t* pixels, std::string* error) {
    const int scale = webp->scale;
    const int width = webp->picture.width / scale;
    const int height = webp->picture.height / scale;
    for (int j = 0; j < height * scale; ++j) {
        const uint32_t* row = pixels + static_cast<size_t>(j / scale) * width;
        uint32_t* out = webp->picture.argb + static_cast<size_t>(j) * webp->picture.argb_stride;
        for (int i = 0; i < width * scale; ++i) {
            out[i] = 0xff000000u | row[i / scale];
        }
    }
    if (!WebPAnimEncoderAdd(webp->encoder, &webp->picture, Timestamp(webp->frames, webp->fps),
                            &webp->config)) {
        *error = EncoderError(*webp);
        return false;
    }
    ++webp->frames;
    return true;
}

bool FinishWebp(WebpFile* webp, std::string* error) {
    WebPData data;
    WebPDataInit(&data);
    bool written =
        WebPAnimEncoderAdd(webp->encoder, nullptr, Timestamp(webp->frames, webp->fps), nullptr) &&
        WebPAnimEncoderAssemble(webp->encoder, &data);
    if (!written) {
        *error = EncoderError(*webp);
    } else if (fwrite(data.bytes, 1, data.size, webp->file) != data.size) {
        *error = "cannot write " + webp->path + ": " + strerror(errno);
        written = false;
    } else {
        const bool committed = CommitTemporary(webp->file, webp->temporary, webp->path);
        webp->file = nullptr;  // closed, and renamed or removed
        if (!committed) {
            *error = "cannot write " + webp->path + ": " + strerror(errno);
            written = false;
        }
    }
    WebPDataClear(&data);
    DiscardWebp(webp);
    return written;
}

void DiscardWebp(WebpFile* webp) {
    if (webp->file != nullptr) {
        DiscardTemporary(webp->file, webp->temporary);
    }
    WebPAnimEncoderDelete(webp->encoder);
    WebPPictureFree(&webp->picture);
    delete webp;
}
