// The frame's pixels over vectors of lanes: the rays of the pixels, row by row from the
// running-sum grid, traced by the engine (lane_engine.h), then shaded and packed a vector at a
// time, exactly as the scalar pixel loop does (RayDirection of camera.h, ShadePixel of
// shade.h). DrawPixels<V, kGroups> fills a frame; ChannelBytes<V> converts channels alone.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "render/lane_engine.h"
#include "render/lane_paths.h"
#include "render/vec3.h"

namespace {
namespace lanes {

// The finished rays of a frame: ray point, exit parameter and direction, for the pixels.
template <class V>
struct PixelQueue : ResultQueue<V> {
    float px[ResultQueue<V>::kRoom] = {};
    float py[ResultQueue<V>::kRoom] = {};
    float pz[ResultQueue<V>::kRoom] = {};
    float dx[ResultQueue<V>::kRoom] = {};
    float dy[ResultQueue<V>::kRoom] = {};
    float dz[ResultQueue<V>::kRoom] = {};
};

template <class V>
struct Direction {
    typename V::F x, y, z;
};

// RayDirection of camera.h, lane by lane.
template <class V>
inline Direction<V> RayDirections(typename V::F x, float y, float yy, const FrameSetup& f) {
    typedef typename V::F F;
    const F s = V::Set1(f.s);
    const F c = V::Set1(f.c);
    const F q = V::Add(V::Add(V::Mul(x, x), V::Set1(yy)), V::Set1(1.0f));
    const F m = V::Div(V::Set1(1.0f), V::Sqrt(q));
    const F mx = V::Mul(m, x);
    const F my = V::Mul(m, V::Set1(y));
    const F r = V::Sub(V::Mul(m, c), V::Mul(mx, s));
    Direction<V> d;
    d.y = V::Add(V::Mul(m, s), V::Mul(mx, c));
    d.x = V::Add(V::Mul(r, c), V::Mul(my, s));
    d.z = V::Sub(V::Mul(my, c), V::Mul(r, s));
    return d;
}

template <class V>
struct PixelSource {
    static const bool kOneOrigin = true;
    const FrameSetup* f;
    const float* columnX;
    int32_t row = 0;
    int32_t column = 0;
    float y = -1.0f;

    FirstHole<V> first;

    // Compacts the queue and appends rays up to its capacity or the last pixel.
    template <class Sink>
    void Top(RayQueue<V>& q, Sink& sink) {
        Compact(q, kOneOrigin);
        const typename V::F ox = V::Set1(f->origin.x);
        const typename V::F oy = V::Set1(f->origin.y);
        const typename V::F oz = V::Set1(f->origin.z);
        const typename V::M ok = OriginsOk<V>(ox, oy, oz);
        while (row < f->height && q.fill + V::kWidth <= RayQueue<V>::kCapacity) {
            const int n = f->width - column < V::kWidth ? f->width - column : V::kWidth;
            const Direction<V> d = RayDirections<V>(V::Load(columnX + column), y, y * y, *f);
            const typename V::I id = V::AddI(V::Set1I(row * f->width + column), V::Iota());
            QueueRays<V, true>(q, sink, RayVector<V>{n, ox, oy, oz, ok, d.x, d.y, d.z, id}, first);
            column += n;
            if (column == f->width) {
                column = 0;
                ++row;
                y = y + f->stepY;
            }
        }
    }
};

template <class V>
inline typename V::F ShadeOf(typename V::F h, typename V::F distance) {
    return V::Mul(V::Add(V::Mul(h, V::Set1(0.3f)), V::Set1(0.5f)), distance);
}

// ShadePixel of shade.h, lane by lane: channels, clamp, conversion, packing.
template <class V>
inline typename V::I PackPixels(const Direction<V>& d, typename V::F shade) {
    typedef typename V::F F;
    const F one = V::Set1(1.0f);
    const F zero = V::Set1(0.0f);
    const F tint = V::Set1(0.1f);
    const F channel[3] = {V::Add(V::Mul(d.x, tint), shade), V::Add(V::Mul(d.y, tint), shade),
                          V::Add(V::Mul(d.z, tint), shade)};
    typename V::I byte[3];
    for (int k = 0; k < 3; ++k) {
        // Min(1, c) is c > 1 ? 1 : c and Max(0, v) is v < 0 ? 0 : v, NaN and -0 passing
        // through as the clamps let them.
        byte[k] = V::ChannelByte(V::Max(zero, V::Min(one, channel[k])));
    }
    return V::PackPixel(byte[0], byte[1], byte[2]);
}

// Finished lanes leave their ray point, exit parameter and direction in a queue; the pixels
// are worked out from it a whole vector at a time and stored by pixel number. The lanes'
// direction has its zeros made +0, which changes no pixel: a tint of -0 or +0 added to a
// shade of +0 or more gives the same channel.
template <class V>
struct PixelSink {
    uint32_t* pixels;
    Vec3 origin;
    PixelQueue<V> out;

    void Take(const Lanes<V>& l, typename V::M finished) {
        const typename V::P plan = V::CompressPlan(finished);
        const int at = out.count;
        V::CompressStoreI(out.id + at, plan, l.id);
        V::CompressStore(out.px + at, plan, l.v[kPx]);
        V::CompressStore(out.py + at, plan, l.v[kPy]);
        V::CompressStore(out.pz + at, plan, l.v[kPz]);
        V::CompressStore(out.h + at, plan, l.v[kH]);
        V::CompressStore(out.dx + at, plan, l.v[kDx]);
        V::CompressStore(out.dy + at, plan, l.v[kDy]);
        V::CompressStore(out.dz + at, plan, l.v[kDz]);
        out.count = at + V::Count(finished);
        if (out.count > ResultQueue<V>::kCapacity - V::kWidth) {
            Flush();
        }
    }
    // A ray that TraceSponge traced: its pixel through the same lane code.
    void TakeOne(int32_t id, const TraceResult& r, Vec3 direction) {
        Direction<V> d;
        d.x = V::Set1(direction.x);
        d.y = V::Set1(direction.y);
        d.z = V::Set1(direction.z);
        const typename V::F shade = ShadeOf<V>(V::Set1(r.cellExit.x), V::Set1(r.distance));
        int32_t packed[V::kWidth];
        V::StoreI(packed, PackPixels<V>(d, shade));
        pixels[id] = static_cast<uint32_t>(packed[0]);
    }
    void Flush() {
        const typename V::F ox = V::Set1(origin.x);
        const typename V::F oy = V::Set1(origin.y);
        const typename V::F oz = V::Set1(origin.z);
        for (int k = 0; k < out.count; k += V::kWidth) {
            const typename V::F distance = Distance<V>(V::Load(out.px + k), V::Load(out.py + k),
                                                       V::Load(out.pz + k), ox, oy, oz);
            Direction<V> d;
            d.x = V::Load(out.dx + k);
            d.y = V::Load(out.dy + k);
            d.z = V::Load(out.dz + k);
            const int n = out.count - k < V::kWidth ? out.count - k : V::kWidth;
            V::Scatter(reinterpret_cast<int32_t*>(pixels), n, V::LoadI(out.id + k),
                       PackPixels<V>(d, ShadeOf<V>(V::Load(out.h + k), distance)));
        }
        out.count = 0;
    }
};

template <class V, int kGroups>
void DrawPixels(uint32_t* pixels, const FrameSetup& f) {
    alignas(64) float columnX[kLaneMaxWidth + V::kWidth];
    float x = -1.0f;
    for (int32_t i = 0; i < f.width + V::kWidth; ++i) {
        columnX[i] = x;
        x = x + f.stepX;
    }
    PixelSource<V> source;
    source.f = &f;
    source.columnX = columnX;
    source.first = FirstHoleOf<V>(f.origin);
    PixelSink<V> sink;
    sink.pixels = pixels;
    sink.origin = f.origin;
    TraceAll<V, kGroups>(source, sink);
}

template <class V>
void ChannelBytes(const float* values, uint32_t* bytes, size_t count) {
    for (size_t k = 0; k < count; k += V::kWidth) {
        const size_t n = count - k < static_cast<size_t>(V::kWidth) ? count - k : V::kWidth;
        float in[V::kWidth] = {};
        int32_t out[V::kWidth];
        memcpy(in, values + k, sizeof(float) * n);
        V::StoreI(out, V::ChannelByte(V::Load(in)));
        memcpy(bytes + k, out, sizeof(uint32_t) * n);
    }
}

}  // namespace lanes
}  // namespace
