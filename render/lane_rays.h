// A batch of rays given one by one, each from its own origin, traced over vectors of lanes by
// the engine (lane_engine.h): TraceBatch<V, kGroups> gives TraceSponge's results bit for bit
// (a NaN as some NaN), so that a path can be compared with the scalar one ray by ray.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "render/lane_engine.h"
#include "render/sponge.h"
#include "render/vec3.h"

namespace {
namespace lanes {

template <class V>
struct ArraySource {
    static const bool kOneOrigin = false;
    const Vec3* origins;
    const Vec3* directions;
    size_t count;
    size_t next = 0;

    FirstHole<V> first;  // not known: each ray from its own origin

    template <class Sink>
    void Top(RayQueue<V>& q, Sink& sink) {
        Compact(q, kOneOrigin);
        while (next < count && q.fill + V::kWidth <= RayQueue<V>::kCapacity) {
            const int n = count - next < static_cast<size_t>(V::kWidth)
                              ? static_cast<int>(count - next)
                              : V::kWidth;
            float c[6][V::kWidth] = {};
            for (int k = 0; k < n; ++k) {
                const Vec3 o = origins[next + k];
                const Vec3 d = directions[next + k];
                c[0][k] = o.x;
                c[1][k] = o.y;
                c[2][k] = o.z;
                c[3][k] = d.x;
                c[4][k] = d.y;
                c[5][k] = d.z;
            }
            const typename V::F ox = V::Load(c[0]);
            const typename V::F oy = V::Load(c[1]);
            const typename V::F oz = V::Load(c[2]);
            const RayVector<V> rays{n,
                                    ox,
                                    oy,
                                    oz,
                                    OriginsOk<V>(ox, oy, oz),
                                    V::Load(c[3]),
                                    V::Load(c[4]),
                                    V::Load(c[5]),
                                    V::AddI(V::Set1I(static_cast<int32_t>(next)), V::Iota())};
            QueueRays<V, false>(q, sink, rays, first);
            next += n;
        }
    }
};

// The finished rays of a batch: distance and exit parameter.
template <class V>
struct TraceQueue : ResultQueue<V> {
    float distance[ResultQueue<V>::kRoom] = {};
};

template <class V>
struct ResultSink {
    TraceResult* results;
    TraceQueue<V> out;

    void Take(const Lanes<V>& l, typename V::M finished) {
        const typename V::P plan = V::CompressPlan(finished);
        V::CompressStoreI(out.id + out.count, plan, l.id);
        V::CompressStore(out.distance + out.count, plan, DistanceOf<V>(l));
        V::CompressStore(out.h + out.count, plan, l.v[kH]);
        out.count += V::Count(finished);
        if (out.count > ResultQueue<V>::kCapacity - V::kWidth) {
            Flush();
        }
    }
    void TakeOne(int32_t id, const TraceResult& r, Vec3) { results[id] = r; }
    void Flush() {
        for (int k = 0; k < out.count; ++k) {
            const float h = out.h[k];
            results[out.id[k]] = TraceResult{out.distance[k], Vec3{h, h, h}};
        }
        out.count = 0;
    }
};

template <class V, int kGroups>
void TraceBatch(const Vec3* origins, const Vec3* directions, TraceResult* results, size_t count) {
    // Ray numbers live in 32-bit lanes: a billion rays at a time.
    const size_t kChunk = size_t(1) << 30;
    for (size_t start = 0; start < count; start += kChunk) {
        ArraySource<V> source;
        source.origins = origins + start;
        source.directions = directions + start;
        source.count = count - start < kChunk ? count - start : kChunk;
        ResultSink<V> sink;
        sink.results = results + start;
        TraceAll<V, kGroups>(source, sink);
    }
}

}  // namespace lanes
}  // namespace
