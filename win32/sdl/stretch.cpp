#include "win32/sdl/stretch.h"

#include <string.h>

#include <algorithm>

namespace {

// The offsets d in [0, toLength) whose target position lies in [0, targetLength) and whose
// source position from + d * fromLength / toLength, rounded down, lies in [0, sourceLength).
// The source position never falls as d grows, so both sets are ranges. Products stay below
// 2^62: a bound is only worked out when it is smaller than fromLength.
struct Span {
    int64_t begin;
    int64_t end;
};

Span VisibleSpan(int32_t at, int32_t toLength, int32_t targetLength, int32_t from,
                 int32_t fromLength, int32_t sourceLength) {
    int64_t begin = std::max<int64_t>(0, -int64_t(at));
    int64_t end = std::min<int64_t>(toLength, int64_t(targetLength) - at);
    // Source position >= 0: d * fromLength >= -from * toLength.
    const int64_t before = -int64_t(from);
    if (before >= fromLength) {
        return {0, 0};
    }
    if (before > 0) {
        begin = std::max(begin, (before * toLength + fromLength - 1) / fromLength);
    }
    // Source position < sourceLength: d * fromLength < room * toLength.
    const int64_t room = int64_t(sourceLength) - from;
    if (room <= 0) {
        return {0, 0};
    }
    if (room < fromLength) {
        end = std::min(end, (room * toLength + fromLength - 1) / fromLength);
    }
    return begin < end ? Span{begin, end} : Span{0, 0};
}

// Steps through from + d * fromLength / toLength for d = begin, begin + 1, ... without a
// division per step: the quotient and remainder of d * fromLength by toLength are carried.
struct SourceStepper {
    int64_t position;
    int64_t remainder;
    int64_t wholeStep;
    int64_t partStep;
    int64_t toLength;

    SourceStepper(int64_t begin, int32_t from, int32_t fromLength, int32_t toLength)
        : position(from + begin * fromLength / toLength),
          remainder(begin * fromLength % toLength),
          wholeStep(fromLength / toLength),
          partStep(fromLength % toLength),
          toLength(toLength) {}

    void Next() {
        position += wholeStep;
        remainder += partStep;
        if (remainder >= toLength) {
            remainder -= toLength;
            ++position;
        }
    }
};

}  // namespace

namespace {

// The row builders' own shape, through the shared walk: context is the builder.
void BuildWords(const void* context, uint8_t* out, const uint32_t* in, const int32_t* map,
                size_t count, int32_t inWidth) {
    (*static_cast<const RowBuilder*>(context))(reinterpret_cast<uint32_t*>(out), in, map, count,
                                               inWidth);
}

}  // namespace

PixelRect StretchPixels(const TargetPixels& target, const PixelRect& to, const SourcePixels& source,
                        const PixelRect& from, std::vector<int32_t>* columns) {
    return StretchPixelsWith(FastestRowBuilder(), target, to, source, from, columns);
}

PixelRect StretchPixelsWith(RowBuilder build, const TargetPixels& target, const PixelRect& to,
                            const SourcePixels& source, const PixelRect& from,
                            std::vector<int32_t>* columns) {
    const TargetBytes bytes = {reinterpret_cast<uint8_t*>(target.top), target.width, target.height,
                               target.stride * 4, 4};
    return StretchRows(BuildWords, &build, bytes, to, source, from, columns);
}

PixelRect StretchRows(RowWriter write, const void* context, const TargetBytes& target,
                      const PixelRect& to, const SourcePixels& source, const PixelRect& from,
                      std::vector<int32_t>* columns) {
    if (to.width <= 0 || to.height <= 0 || from.width <= 0 || from.height <= 0) {
        return {to.x, to.y, 0, 0};
    }
    const Span across = VisibleSpan(to.x, to.width, target.width, from.x, from.width, source.width);
    const Span down =
        VisibleSpan(to.y, to.height, target.height, from.y, from.height, source.height);
    if (across.begin == across.end || down.begin == down.end) {
        return {to.x, to.y, 0, 0};
    }
    const size_t count = static_cast<size_t>(across.end - across.begin);
    columns->resize(count);
    SourceStepper column(across.begin, from.x, from.width, to.width);
    for (size_t k = 0; k < count; ++k, column.Next()) {
        (*columns)[k] = static_cast<int32_t>(column.position);
    }
    const int32_t* map = columns->data();

    const int32_t left = static_cast<int32_t>(to.x + across.begin);
    const int32_t top = static_cast<int32_t>(to.y + down.begin);
    const size_t rowBytes = count * size_t(target.bytesPerPixel);
    const uint8_t* previous = nullptr;  // the last row built, which the next row may repeat
    int64_t previousSource = -1;
    SourceStepper row(down.begin, from.y, from.height, to.height);
    for (int64_t d = down.begin; d < down.end; ++d, row.Next()) {
        uint8_t* out =
            target.top + (to.y + d) * target.stride + ptrdiff_t(left) * target.bytesPerPixel;
        if (row.position == previousSource) {
            memcpy(out, previous, rowBytes);
        } else {
            write(context, out, source.top + row.position * source.stride, map, count,
                  source.width);
            previousSource = row.position;
        }
        previous = out;
    }
    return {left, top, static_cast<int32_t>(count), static_cast<int32_t>(down.end - down.begin)};
}
