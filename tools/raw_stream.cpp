/*
 * Writes frames into a file or standard output as raw video: OpenRawStream fills a RawStream,
 * WriteRawFrame converts and sends each frame, and CloseRawStream ends it. Every failure goes
 * through DiscardRawStream, which closes the file and removes it only when removeOnFailure holds a
 * path; CloseRawStream clears that field only after fclose succeeds.
 */
#include "tools/raw_stream.h"

#include <errno.h>
#include <string.h>

#include <filesystem>
#include <system_error>

#include "render/frame.h"
#include "tools/std_output.h"

namespace {

bool Failed(RawStream* stream, std::string* error) {
    *error = "cannot write " + stream->name + ": " + strerror(errno);
    // The error line is built from errno before the stream is discarded.
    DiscardRawStream(stream);
    return false;
}

}  // namespace

bool OpenRawStream(const std::string& path, RawStream* stream, std::string* error) {
    *stream = RawStream{nullptr, path == "-" ? "standard output" : path, ""};
    if (path == "-") {
        stream->file = TakeStandardOutput();
    } else {
        FailWritesToClosedPipes();
        stream->file = fopen(path.c_str(), "wb");
    }
    if (stream->file == nullptr) {
        *error = "cannot write " + stream->name + ": " + strerror(errno);
        return false;
    }
    std::error_code ignored;
    // Tested after opening, so a file that fopen has just created counts; a FIFO or device path
    // stays off the removal list.
    if (path != "-" && std::filesystem::is_regular_file(path, ignored)) {
        stream->removeOnFailure = path;
    }
    return true;
}

bool WriteRawFrame(RawStream* stream, const uint32_t* pixels, std::string* error) {
    static unsigned char bytes[kFrameWidth * kFrameHeight * 4];
    for (int k = 0; k < kFrameWidth * kFrameHeight; ++k) {
        // Little-endian byte order: 0x00112233 becomes 33 22 11 00, that is B, G, R and the top
        // byte.
        bytes[4 * k] = static_cast<unsigned char>(pixels[k]);
        bytes[4 * k + 1] = static_cast<unsigned char>(pixels[k] >> 8);
        bytes[4 * k + 2] = static_cast<unsigned char>(pixels[k] >> 16);
        bytes[4 * k + 3] = static_cast<unsigned char>(pixels[k] >> 24);
    }
    if (fwrite(bytes, 1, sizeof bytes, stream->file) != sizeof bytes || fflush(stream->file) != 0) {
        return Failed(stream, error);
    }
    return true;
}

bool CloseRawStream(RawStream* stream, std::string* error) {
    FILE* file = stream->file;
    stream->file = nullptr;
    if (fclose(file) != 0) {
        return Failed(stream, error);
    }
    stream->removeOnFailure.clear();
    return true;
}

void DiscardRawStream(RawStream* stream) {
    // errno is saved and restored so that fclose and remove cannot replace the reason a caller
    // reports next.
    const int reason = errno;
    if (stream->file != nullptr) {
        fclose(stream->file);
        stream->file = nullptr;
    }
    if (!stream->removeOnFailure.empty()) {
        remove(stream->removeOnFailure.c_str());
        stream->removeOnFailure.clear();
    }
    errno = reason;
}
