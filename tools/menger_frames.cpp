// menger-frames: renders frames of the fly-through headless, exactly as the program would
// (frame n is the n-th RenderFrame call since start), and prints their checksums, writes them
// as PNG files, a raw video stream or an animated WebP file, or times the renderer.
#include <errno.h>
#include <limits.h>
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
#include "tools/fnv1a.h"
#include "tools/frame_list.h"
#include "tools/png_file.h"
#include "tools/raw_stream.h"
#include "tools/std_output.h"
#include "tools/webp_file.h"

namespace {

// Upper bounds handed to ParseWhole for --scale and --fps; both options start at 1, so --scale 33
// or --fps 0 is an argument mistake with exit code 2.
const int kMaxScale = 32;
const int kMaxFps = 240;
// A printf format: its single %s receives PathNames() when --help prints it, so a literal percent
// sign added to the text would have to be written as %%.
const char kUsage[] =
    "usage: menger-frames [--frames LIST] [--sum] [--png DIR] [--raw FILE] [--webp FILE]\n"
    "                     [--fps N] [--scale K] [--path PATH] [--cpu-seconds]\n"
    "\n"
    "Renders frames of the fly-through, 240 x 180, exactly as the program does: frame n is\n"
    "the n-th frame since start, and the frames in between only advance the animation clock.\n"
    "\n"
    "  --frames LIST  frames to produce: numbers and ranges, as in 1-100,250,3600\n"
    "                 (1 to 4294967295; default 1-300)\n"
    "  --sum          print '<n> <hash>' for each frame: FNV-1a 64-bit of its pixels' bytes,\n"
    "                 each pixel's value low byte first\n"
    "  --png DIR      write each frame as DIR/frame-<n>.png, n in 8 digits at least\n"
    "                 (frame-00000001.png), so that the names sort in frame order; DIR is\n"
    "                 created if missing\n"
    "  --raw FILE     write the frames back to back into FILE (- for standard output) as\n"
    "                 raw video: 240 x 180 pixels each, top row first, 4 bytes a pixel,\n"
    "                 B, G, R, 0 (ffmpeg's pixel format bgr0); nothing else goes there\n"
    "  --webp FILE    write the frames as one animated, lossless WebP file, looped\n"
    "  --fps N        the WebP file's frames per second, 1 to 240 (default 60)\n"
    "  --scale K      enlarge the PNG and WebP images K times, 1 to 32 (default 1)\n"
    "  --path PATH    how the pixels are computed: auto (the default), the fastest path this\n"
    "                 CPU supports and what the program uses, or one of this build's paths,\n"
    "                 which all give the same pixels (a path this CPU lacks is an error):\n"
    "                 %s\n"
    "  --list-paths   print this build's paths, one a line, the scalar path first\n"
    "  --cpu-seconds  only time the rendering, and print its CPU seconds alone on standard\n"
    "                 output (for scripts)\n"
    "  --help         print this text\n"
    "  --version      print 'menger-frames <version>'\n"
    "\n"
    "Exit code 0 when every frame asked for was produced, 1 when something failed while\n"
    "working (a folder or file that cannot be written, standard output that cannot be\n"
    "written, a reader that went away), 2 for a mistake in the arguments; each failure is\n"
    "one line on standard error, and leaves no part of a file behind.\n"
    "\n"
    "With none of --sum, --png, --raw and --webp the frames are only rendered, and the time\n"
    "they took is printed on standard error, in wall-clock and CPU seconds: the renderer's\n"
    "benchmark. Frame-rate lines (\"NN.NN fps\") appear on standard output as the program\n"
    "prints them, or on standard error where --raw - or --cpu-seconds has standard output.\n"
    "\n"
    "A video, through ffmpeg:\n"
    "  menger-frames --frames 1-600 --raw - |\n"
    "    ffmpeg -f rawvideo -pixel_format bgr0 -video_size 240x180 -framerate 60 -i - out.mp4\n";

// Starts with the defaults, and ParseArguments overwrites only the fields whose options appear;
// --png, --raw, --webp, --scale, --fps or --path given twice keeps the later value.
struct Options {
    std::vector<FrameRange> frames{FrameRange{1, 300}};
    bool sum = false;
    bool cpuSeconds = false;
    std::string pngDir;
    std::string rawFile;
    std::string webpFile;
    int scale = 1;
    int fps = 60;
    const RenderPath* path = &AutoPath();
};

// A mistake in the arguments.
[[noreturn]] void Fail(const std::string& message) {
    fprintf(stderr, "menger-frames: %s (try --help)\n", message.c_str());
    // Exit code 2 separates argument mistakes from Stop's failures while working, which exit with
    // 1.
    exit(2);
}

// What a failure must not leave behind: the WebP file being made, the raw stream's file.
WebpFile* webp = nullptr;
// Zero-initialized: a null file and an empty removeOnFailure make DiscardRawStream do nothing when
// --raw was not given or not yet opened.
RawStream raw{};

// A failure while working.
[[noreturn]] void Stop(const std::string& message) {
    fprintf(stderr, "menger-frames: %s\n", message.c_str());
    if (webp != nullptr) {
        DiscardWebp(webp);
    }
    // Called unconditionally, since raw's fields say by themselves whether there is a stream to
    // close or a file to remove.
    DiscardRawStream(&raw);
    exit(1);
}

// Standard output flushed and checked: what did not arrive there is a failure, reported with
// the system's reason. (A write that failed earlier is tried again by the flush, which
// therefore sets errno anew.)
void FinishOutput() {
    // Cleared first so that a failure which sets no errno is reported as "write error" rather than
    // with a stale reason from an earlier call.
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

// A whole number from 1 to `most`, the value of option `name`.
int ParseWhole(const std::string& name, const std::string& value, int most) {
    char* end = nullptr;
    errno = 0;
    // Base 10, so "033" is 33, not octal; strtol skips leading whitespace and takes a sign, so "
    // 7" and "+7" are accepted as 7.
    const long number = strtol(value.c_str(), &end, 10);
    // The empty test is needed because strtol leaves end at the start of an empty string, where
    // *end is already '\0'; errno catches values beyond long, *end catches "12x", and the range
    // catches "0" or "33" for --scale.
    if (value.empty() || *end != '\0' || errno != 0 || number < 1 || number > most) {
        Fail(name + " " + value + ": not a whole number from 1 to " + std::to_string(most));
    }
    return static_cast<int>(number);
}

const RenderPath* ParsePath(const std::string& name) {
    // auto is matched before FindPath and is not checked with PathSupported; a named path must
    // both exist in this build and run on this CPU.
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
    bool fpsGiven = false;
    // Arguments are handled left to right: --help, --list-paths and --version exit at their place,
    // so mistakes before them still fail with code 2 and arguments after them are never looked at.
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        const bool hasValue = k + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            printf(kUsage, PathNames().c_str());
            FinishOutput();
            exit(0);
        } else if (arg == "--list-paths") {
            for (const RenderPath& path : AllPaths()) {
                printf("%s\n", PathName(path));
            }
            FinishOutput();
            exit(0);
        } else if (arg == "--version") {
            printf("menger-frames %s\n", MENGER_VERSION);
            FinishOutput();
            exit(0);
        } else if (arg == "--sum") {
            options.sum = true;
        } else if (arg == "--cpu-seconds") {
            options.cpuSeconds = true;
        } else if (arg == "--frames" || arg == "--png" || arg == "--raw" || arg == "--webp" ||
                   arg == "--scale" || arg == "--fps" || arg == "--path") {
            if (!hasValue) {
                Fail(arg + " needs a value");
            }
            // The next argument is taken as the value whatever it looks like, so --png --sum names
            // a folder called --sum.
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
            } else if (arg == "--raw" || arg == "--webp") {
                if (value.empty()) {
                    Fail(arg + " needs a file");
                }
                (arg == "--raw" ? options.rawFile : options.webpFile) = value;
            } else if (arg == "--scale") {
                options.scale = ParseWhole(arg, value, kMaxScale);
                scaleGiven = true;
            } else {
                options.fps = ParseWhole(arg, value, kMaxFps);
                fpsGiven = true;
            }
        } else {
            Fail("unknown argument '" + arg + "'");
        }
    }
    // These checks between options run after the loop, so they hold whatever order the options
    // came in.
    if (scaleGiven && options.pngDir.empty() && options.webpFile.empty()) {
        Fail("--scale goes with --png or --webp");
    }
    if (fpsGiven && options.webpFile.empty()) {
        Fail("--fps goes with --webp");
    }
    if (options.rawFile == "-" && options.sum) {
        Fail("--raw - and --sum both want standard output");
    }
    if (options.cpuSeconds && (options.sum || !options.pngDir.empty() || !options.rawFile.empty() ||
                               !options.webpFile.empty())) {
        Fail("--cpu-seconds times the rendering alone: not with --sum, --png, --raw or --webp");
    }
    // A WebP frame starts at a whole millisecond that must fit an int.
    if (!options.webpFile.empty() &&
        CountFrames(options.frames) > static_cast<uint64_t>(INT_MAX) / 1000 * options.fps) {
        // The bound is INT_MAX / 1000, divided first, times the frame rate: at 60 fps, 2147483
        // times 60 gives 128848980 frames, so the file lasts at most 2147483 seconds and every
        // start in milliseconds stays within an int.
        Fail("--webp: too many frames for one file at " + std::to_string(options.fps) + " fps");
    }
    return options;
}

// The folder of the PNG files, made if missing. Every failure names the folder and the
// system's reason.
void PrepareFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    // Errors go into error codes rather than exceptions; an existing folder is no error, and
    // creating is only the first step, since what counts is what the path is afterwards.
    std::error_code createError;
    fs::create_directories(dir, createError);
    std::error_code statusError;
    const fs::file_status status = fs::status(dir, statusError);
    // A status failure on a path that is itself a symbolic link means a link whose target cannot
    // be reached; the line then names the target that read_symlink gives.
    if (statusError && fs::is_symlink(fs::symlink_status(dir))) {
        // mkdir calls it "File exists"; the point is that the link leads nowhere.
        std::error_code ignored;
        Stop("cannot write into folder " + dir + ": " + statusError.message() +
             " (a symbolic link to " + fs::read_symlink(dir, ignored).string() + ")");
    }
    // With only createError set the path exists, for example as a file, and the line says it
    // cannot be written into; with statusError set the path could not be examined, and the reason
    // is creation's when creation failed.
    if (createError || statusError) {
        Stop((statusError ? "cannot create folder " : "cannot write into folder ") + dir + ": " +
             (createError ? createError : statusError).message());
    }
    if (!fs::is_directory(status)) {
        Stop("cannot write into folder " + dir + ": " + strerror(ENOTDIR));
    }
    // Write permission is checked before any rendering so that a read-only folder fails at once;
    // WritePng can still fail on a later frame.
    if (access(dir.c_str(), W_OK) != 0) {
        Stop("cannot write into folder " + dir + ": " + strerror(errno));
    }
}

// DIR/frame-00000042.png: the names sort as the frames follow each other.
std::string PngName(const std::string& dir, uint64_t n) {
    // 32 bytes hold "/frame-" (7), at most 20 digits of a 64-bit number, ".png" (4) and the
    // terminator; frame 42 gives /frame-00000042.png, and numbers above 99999999 simply take more
    // digits.
    char name[32];
    snprintf(name, sizeof name, "/frame-%08llu.png", static_cast<unsigned long long>(n));
    return dir + name;
}

// The one frame buffer: each RenderFrameWith call overwrites it, so every writer in main uses it
// before the next frame is rendered.
uint32_t pixels[kFrameWidth * kFrameHeight];

}  // namespace

int main(int argc, char** argv) {
    // All outputs are opened or created before the first frame, so that a folder or file that
    // cannot be written fails before any rendering time is spent.
    const Options options = ParseArguments(argc, argv);
    const bool png = !options.pngDir.empty();
    // No output at all means benchmark mode: only the timing line on standard error at the end.
    const bool timing = !options.sum && !png && options.rawFile.empty() && options.webpFile.empty();
    if (png) {
        PrepareFolder(options.pngDir);
    }
    std::string error;
    if (!options.rawFile.empty() && !OpenRawStream(options.rawFile, &raw, &error)) {
        Stop(error);
    }
    if (!options.webpFile.empty()) {
        webp = StartWebp(options.webpFile, kFrameWidth, kFrameHeight, options.scale, options.fps,
                         &error);
        if (webp == nullptr) {
            Stop(error);
        }
    }
    // Taken after the files are opened and before anything is printed on standard output;
    // --cpu-seconds excludes --raw, so standard output is never taken twice.
    FILE* cpuSecondsOut = options.cpuSeconds ? TakeStandardOutput() : nullptr;
    if (options.cpuSeconds && cpuSecondsOut == nullptr) {
        Stop(std::string("cannot write standard output: ") + strerror(errno));
    }

    using Clock = std::chrono::steady_clock;
    const uint64_t total = CountFrames(options.frames);
    // Progress lines appear only when files are written and there are more than 5 frames; with
    // both --png and --webp the text names the folder.
    const bool showProgress = (png || webp != nullptr) && total > 5;
    const std::string progressText =
        png ? " frames written to " + options.pngDir : " frames encoded for " + options.webpFile;
    uint64_t produced = 0;
    Clock::duration renderTime{};
    clock_t renderCpu = 0;
    Clock::time_point lastProgress = Clock::now();

    // It only grows, which relies on the ranges being sorted and not overlapping.
    uint32_t next = 1;  // the number of the next RenderFrame call
    for (const FrameRange& range : options.frames) {
        // Frames before the range only move the clock and the meter on.
        for (; next < range.first; ++next) {
            // A zero-size call for each frame before the range, so that frame n is still the n-th
            // call: with --frames 1-100,250, calls 101 to 249 happen here.
            RenderFrameWith(*options.path, pixels, 0, 0);
        }
        // n is 64-bit so that n <= range.last can become false when range.last is UINT32_MAX; a
        // 32-bit n would wrap to 0 and never stop.
        for (uint64_t n = range.first; n <= range.last; ++n) {
            // Only the full-size RenderFrameWith is timed, in wall-clock and in process CPU time;
            // skipped frames and writing are left out of both figures.
            const Clock::time_point start = Clock::now();
            const clock_t startCpu = clock();
            RenderFrameWith(*options.path, pixels, kFrameWidth, kFrameHeight);
            renderCpu += clock() - startCpu;
            renderTime += Clock::now() - start;
            ++produced;

            if (options.sum) {
                printf("%llu %016llx\n", static_cast<unsigned long long>(n),
                       static_cast<unsigned long long>(
                           Fnv1aPixels(pixels, static_cast<size_t>(kFrameWidth) * kFrameHeight)));
            }
            if (ferror(stdout)) {
                FinishOutput();  // stops at once: the frames after would be lost as well
            }
            if (raw.file != nullptr && !WriteRawFrame(&raw, pixels, &error)) {
                Stop(error);
            }
            if (png && !WritePng(PngName(options.pngDir, n), pixels, kFrameWidth, kFrameHeight,
                                 options.scale, &error)) {
                Stop(error);
            }
            if (webp != nullptr && !AddWebpFrame(webp, pixels, &error)) {
                Stop(error);
            }
            // produced == total forces the last line, so the final count always shows; otherwise a
            // line appears at most once a second.
            if (showProgress &&
                (produced == total || Clock::now() - lastProgress > std::chrono::seconds(1))) {
                lastProgress = Clock::now();
                fprintf(stderr, "menger-frames: %llu of %llu%s\n",
                        static_cast<unsigned long long>(produced),
                        static_cast<unsigned long long>(total), progressText.c_str());
            }
        }
        // range.last may be the last frame number there is; next must not wrap past it.
        next = range.last == UINT32_MAX ? range.last : range.last + 1;
    }

    // CloseRawStream nulls raw.file even when fclose fails, so Stop's DiscardRawStream then only
    // removes the file.
    if (raw.file != nullptr && !CloseRawStream(&raw, &error)) {
        Stop(error);
    }
    if (webp != nullptr) {
        WebpFile* finished = webp;
        webp = nullptr;  // gone after FinishWebp, whatever it returns
        if (!FinishWebp(finished, &error)) {
            Stop(error);
        }
    }
    // renderCpu is in clock ticks; CLOCKS_PER_SEC turns it into seconds for both reports.
    const double cpuSeconds = static_cast<double>(renderCpu) / CLOCKS_PER_SEC;
    if (cpuSecondsOut != nullptr) {
        if (fprintf(cpuSecondsOut, "%.3f\n", cpuSeconds) < 0 || fclose(cpuSecondsOut) != 0) {
            Stop(std::string("cannot write standard output: ") + strerror(errno));
        }
    } else if (timing) {
        const double seconds = std::chrono::duration<double>(renderTime).count();
        fprintf(stderr,
                "menger-frames: rendered %llu frames in %.3f s, %.2f frames per second "
                "(%s path, %.3f s of CPU time)\n",
                static_cast<unsigned long long>(produced), seconds,
                seconds > 0 ? static_cast<double>(produced) / seconds : 0.0,
                PathName(*options.path), cpuSeconds);
    }
    // The last flush catches --sum lines still in the buffer, so exit code 0 means every line
    // reached standard output.
    FinishOutput();
    return 0;
}
