// menger-frames: renders frames of the fly-through headless, exactly as the program would
// (frame n is the n-th RenderFrame call since start), and prints their checksums, writes them
// as PNG files, or times the renderer.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "render/frame.h"
#include "render/paths.h"
#include "tools/frame_list.h"
#include "tools/png_file.h"

namespace {

const int32_t kFrameWidth = 240;
const int32_t kFrameHeight = 180;
const int kMaxScale = 32;
const char kUsage[] =
    "usage: menger-frames [--frames LIST] [--sum] [--png DIR [--scale K]] [--path PATH]\n"
    "\n"
    "Renders frames of the fly-through, 240 x 180, exactly as the program does: frame n is\n"
    "the n-th frame since start, and the frames in between only advance the animation clock.\n"
    "\n"
    "  --frames LIST  frames to produce: numbers and ranges, as in 1-100,250,3600\n"
    "                 (1 to 4294967295; default 1-300)\n"
    "  --sum          print '<n> <hash>' for each frame: FNV-1a 64-bit of its pixels' bytes,\n"
    "                 each pixel's value low byte first\n"
    "  --png DIR      write each frame as DIR/frame-<n>.png (DIR is created if missing)\n"
    "  --scale K      enlarge the PNG files K times, 1 to 32 (default 1)\n"
    "  --path PATH    how the pixels are computed: auto (the default), the fastest path this\n"
    "                 CPU supports and what the program uses, or one of this build's paths,\n"
    "                 which all give the same pixels (a path this CPU lacks is an error):\n"
    "                 %s\n"
    "  --help         print this text\n"
    "  --version      print 'menger-frames <version>'\n"
    "\n"
    "Exit code 0 when every frame asked for was produced, 1 when something failed while\n"
    "working (a folder or file that cannot be written, standard output that cannot be\n"
    "written), 2 for a mistake in the arguments; each failure is one line on standard error.\n"
    "\n"
    "With neither --sum nor --png the frames are only rendered, and the time they took is\n"
    "printed on standard error, in wall-clock and CPU seconds: the renderer's benchmark.\n"
    "Frame-rate lines (\"NN.NN fps\") appear on standard output as the program prints them.\n";

struct Options {
    std::vector<FrameRange> frames{FrameRange{1, 300}};
    bool sum = false;
    std::string pngDir;
    int scale = 1;
    const RenderPath* path = &AutoPath();
};

// A mistake in the arguments.
[[noreturn]] void Fail(const std::string& message) {
    fprintf(stderr, "menger-frames: %s (try --help)\n", message.c_str());
    exit(2);
}

// A failure while working.
[[noreturn]] void Stop(const std::string& message) {
    fprintf(stderr, "menger-frames: %s\n", message.c_str());
    exit(1);
}

// Standard output flushed and checked: what did not arrive there is a failure, reported with
// the system's reason. (A write that failed earlier is tried again by the flush, which
// therefore sets errno anew.)
void FinishOutput() {
    errno = 0;
    if (fflush(stdout) != 0 || ferror(stdout)) {
        Stop(std::string("cannot write standard output: ") +
             (errno != 0 ? strerror(errno) : "write error"));
    }
}

// "scalar, sse2, avx2, avx512": the rows of this build's table.
std::string PathNames() {
    std::string names;
    for (const RenderPath& path : AllPaths()) {
        names += (names.empty() ? "" : ", ") + std::string(PathName(path));
    }
    return names;
}

const RenderPath* ParsePath(const std::string& name) {
    if (name == "auto") {
        return &AutoPath();
    }
    const RenderPath* path = FindPath(name.c_str());
    if (path == nullptr) {
        Fail("--path " + name + ": not one of " + PathNames() + ", auto");
    }
    if (!PathSupported(*path)) {
        Fail("--path " + name + ": this CPU does not support it");
    }
    return path;
}

Options ParseArguments(int argc, char** argv) {
    Options options;
    bool scaleGiven = false;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        const bool hasValue = k + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            printf(kUsage, PathNames().c_str());
            FinishOutput();
            exit(0);
        } else if (arg == "--version") {
            printf("menger-frames %s\n", MENGER_VERSION);
            FinishOutput();
            exit(0);
        } else if (arg == "--sum") {
            options.sum = true;
        } else if (arg == "--frames" || arg == "--png" || arg == "--scale" || arg == "--path") {
            if (!hasValue) {
                Fail(arg + " needs a value");
            }
            const std::string value = argv[++k];
            if (arg == "--frames") {
                std::string error;
                if (!ParseFrameList(value, &options.frames, &error)) {
                    Fail("--frames " + value + ": " + error);
                }
            } else if (arg == "--path") {
                options.path = ParsePath(value);
            } else if (arg == "--png") {
                if (value.empty()) {
                    Fail("--png needs a folder");
                }
                options.pngDir = value;
            } else {
                char* end = nullptr;
                errno = 0;
                const long scale = strtol(value.c_str(), &end, 10);
                if (value.empty() || *end != '\0' || errno != 0 || scale < 1 || scale > kMaxScale) {
                    Fail("--scale " + value + ": not a whole number from 1 to 32");
                }
                options.scale = static_cast<int>(scale);
                scaleGiven = true;
            }
        } else {
            Fail("unknown argument '" + arg + "'");
        }
    }
    if (scaleGiven && options.pngDir.empty()) {
        Fail("--scale goes with --png");
    }
    return options;
}

// The folder of the PNG files, made if missing. Every failure names the folder and the
// system's reason.
void PrepareFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code made;
    fs::create_directories(dir, made);
    std::error_code found;
    const fs::file_status status = fs::status(dir, found);
    if (found && fs::is_symlink(fs::symlink_status(dir))) {
        // mkdir calls it "File exists"; the point is that the link leads nowhere.
        std::error_code ignored;
        Stop("cannot write into folder " + dir + ": " + found.message() + " (a symbolic link to " +
             fs::read_symlink(dir, ignored).string() + ")");
    }
    if (made || found) {
        Stop((found ? "cannot create folder " : "cannot write into folder ") + dir + ": " +
             (made ? made : found).message());
    }
    if (!fs::is_directory(status)) {
        Stop("cannot write into folder " + dir + ": " + strerror(ENOTDIR));
    }
    if (access(dir.c_str(), W_OK) != 0) {
        Stop("cannot write into folder " + dir + ": " + strerror(errno));
    }
}

// FNV-1a, 64 bits, over each pixel's value low byte first: the bytes in memory order on a
// little-endian machine, and the same checksum on every other.
uint64_t Fnv1a64(const uint32_t* pixels, size_t count) {
    uint64_t hash = 14695981039346656037ull;
    for (size_t k = 0; k < count; ++k) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (pixels[k] >> shift) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

uint32_t pixels[kFrameWidth * kFrameHeight];

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseArguments(argc, argv);
    const bool png = !options.pngDir.empty();
    const bool timing = !options.sum && !png;
    if (png) {
        PrepareFolder(options.pngDir);
    }

    using Clock = std::chrono::steady_clock;
    const uint64_t total = CountFrames(options.frames);
    const bool showProgress = png && total > 5;
    uint64_t produced = 0;
    Clock::duration renderTime{};
    clock_t renderCpu = 0;
    Clock::time_point lastProgress = Clock::now();

    uint32_t next = 1;  // the number of the next RenderFrame call
    for (const FrameRange& range : options.frames) {
        // Frames before the range only move the clock and the meter on.
        for (; next < range.first; ++next) {
            RenderFrameWith(*options.path, pixels, 0, 0);
        }
        for (uint64_t n = range.first; n <= range.last; ++n) {
            const Clock::time_point start = Clock::now();
            const clock_t startCpu = clock();
            RenderFrameWith(*options.path, pixels, kFrameWidth, kFrameHeight);
            renderCpu += clock() - startCpu;
            renderTime += Clock::now() - start;
            ++produced;

            if (options.sum) {
                printf("%llu %016llx\n", static_cast<unsigned long long>(n),
                       static_cast<unsigned long long>(
                           Fnv1a64(pixels, static_cast<size_t>(kFrameWidth) * kFrameHeight)));
            }
            if (ferror(stdout)) {
                FinishOutput();  // stops at once: the frames after would be lost as well
            }
            if (png) {
                std::string error;
                const std::string path = options.pngDir + "/frame-" + std::to_string(n) + ".png";
                if (!WritePng(path, pixels, kFrameWidth, kFrameHeight, options.scale, &error)) {
                    fprintf(stderr, "menger-frames: %s\n", error.c_str());
                    return 1;
                }
            }
            if (showProgress &&
                (produced == total || Clock::now() - lastProgress > std::chrono::seconds(1))) {
                lastProgress = Clock::now();
                fprintf(stderr, "menger-frames: %llu of %llu frames written to %s\n",
                        static_cast<unsigned long long>(produced),
                        static_cast<unsigned long long>(total), options.pngDir.c_str());
            }
        }
        // range.last may be the last frame number there is; next must not wrap past it.
        next = range.last == UINT32_MAX ? range.last : range.last + 1;
    }

    if (timing) {
        const double seconds = std::chrono::duration<double>(renderTime).count();
        fprintf(stderr,
                "menger-frames: rendered %llu frames in %.3f s, %.2f frames per second "
                "(%s path, %.3f s of CPU time)\n",
                static_cast<unsigned long long>(produced), seconds,
                seconds > 0 ? static_cast<double>(produced) / seconds : 0.0,
                PathName(*options.path), static_cast<double>(renderCpu) / CLOCKS_PER_SEC);
    }
    FinishOutput();
    return 0;
}
