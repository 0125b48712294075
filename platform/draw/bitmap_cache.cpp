// The bitmap cache: finding, making, keeping and letting go of rasterised art.
#include "platform/draw/bitmap_cache.h"

#include <algorithm>

namespace platform::draw {

Cache::~Cache() {
    pool.stop();
    for (auto& [k, e] : map) Blocks::unmap(e.block, e.blockBytes);
}

void Cache::beginPicture(int w, int h) {
    ++picture;
    const std::size_t frame = static_cast<std::size_t>(std::max(0, w)) * static_cast<std::size_t>(std::max(0, h)) * 4;
    if (frame > largestFrame) {
        largestFrame = frame;
        budgetChanged();
    }
    layers.clear();
    jobs.clear();
}

void Cache::unlink(Entry* e) {
    (e->newer ? e->newer->older : newest) = e->older;
    (e->older ? e->older->newer : oldest) = e->newer;
    e->newer = e->older = nullptr;
}

void Cache::pushNewest(Entry* e) {
    e->older = newest;
    e->newer = nullptr;
    if (newest) newest->newer = e;
    newest = e;
    if (!oldest) oldest = e;
}

void Cache::evict(Entry* e) {
    unlink(e);
    blocks.put(e->block, e->blockBytes);
    bytes -= e->blockBytes;
    ++evictions;
    map.erase(e->key);
}

Entry* Cache::layer(const Key& key, const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint,
                    std::uint32_t tint, double minPx) {
    auto [it, fresh] = map.try_emplace(key);
    Entry* e = &it->second;
    if (fresh) {
        e->key = key;
        e->pending = true;
        jobs.push_back(Job{e, &shapes, sx, sy, hasTint, tint, minPx});
        pushNewest(e);
    } else {
        if (e != newest) {
            unlink(e);
            pushNewest(e);
        }
        if (e->waiting && !e->pending) {
            // kept out of the earlier pictures: perhaps in this one
            e->pending = true;
            Job j{e, &shapes, sx, sy, hasTint, tint, minPx};
            j.box = e->want;
            j.boxKnown = true;
            jobs.push_back(j);
        }
    }
    e->used = picture;
    return e;
}

void Cache::finish(const eng::Bitmap& into) {
    if (!jobs.empty()) rasteriseJobs(into);
    layers.place(into);
    // a bitmap the system had no memory for is tried again next time
    for (const Job& j : jobs) {
        if (!j.ok) {
            unlink(j.e);
            map.erase(j.e->key);
        }
    }
    trim();
}

void Cache::makeRoom(std::size_t more) {
    const std::size_t b = budget();
    while (bytes + more > b && oldest && oldest->used < picture) evict(oldest);
}

void Cache::rasteriseJobs(const eng::Bitmap& into) {
    // a bitmap that lands wholly outside the picture (a row's tiles past the
    // stage's edge) waits, its box known, until a picture shows some of it
    for (Job& j : jobs) {
        if (!j.boxKnown) j.box = pool.mine().box(*j.shapes, j.sx, j.sy, j.hasTint, j.tint, j.minPx);
        j.e->want = j.box;
        j.e->seen = false;
    }
    const Box whole{0, 0, into.width, into.height};
    for (const Compositor::Draw& d : layers.layers()) {
        Entry* e = d.e;
        if (!e->pending || e->seen) continue;
        if (!e->want.moved(d.ox, d.oy).cut(whole).empty()) e->seen = true;
    }
    std::size_t kept = 0;
    for (Job& j : jobs) {
        if (j.e->seen || j.box.empty()) {
            j.e->waiting = false;
            jobs[kept++] = j;
        } else {
            j.e->pending = false;
            j.e->waiting = true;
        }
    }
    jobs.resize(kept);
    if (jobs.empty()) return;
    // room made first, so that the new bitmaps do not come on top of a full cache
    std::size_t more = 0;
    for (const Job& j : jobs) more += Rasteriser::bytesFor(j.box);
    makeRoom(more);
    // the blocks made here, the slices painted side by side (the dearest
    // first, so that no thread is left with a long one at the end: a shape
    // costs about as much as 6,000 pixels), then each bitmap's runs found
    slices.clear();
    double paintWork = 0, completeWork = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Job& j = jobs[i];
        j.ok = pool.mine().prepare(*j.e, *j.shapes, j.box, j.sx, j.sy, j.hasTint, j.tint, blocks, j.block);
        if (!j.block.p) continue;
        const double area = static_cast<double>(j.e->w) * j.e->h, shapes = 6000.0 * static_cast<double>(j.shapes->size());
        const int parts = std::clamp(static_cast<int>((area + shapes) / kSliceCost), 1, std::min<int>(kMostSlices, j.e->h / 32 + 1));
        for (int k = 0; k < parts; ++k) {
            const int y0 = j.e->h * k / parts, y1 = j.e->h * (k + 1) / parts;
            slices.push_back(Slice{i, y0, y1, area * (y1 - y0) / j.e->h + shapes / parts});
        }
        paintWork += area + shapes;
        completeWork += area;
    }
    std::sort(slices.begin(), slices.end(), [](const Slice& a, const Slice& b) { return a.cost > b.cost; });
    try {
        pool.side(
            slices.size(),
            [this](std::size_t i, Rasteriser& r) {
                const Slice& sl = slices[i];
                const Job& j = jobs[sl.job];
                r.paint(*j.e, j.block, *j.shapes, j.sx, j.sy, j.hasTint, j.tint, j.minPx, sl.y0, sl.y1);
            },
            pool.sharesFor(paintWork, kPaintPerThread));
        pool.side(
            jobs.size(),
            [this](std::size_t i, Rasteriser& r) {
                Job& j = jobs[i];
                if (!j.block.p) return;
                j.ok = r.complete(*j.e, j.block, j.shapes->size(), blocks);
                j.completed = true;
            },
            pool.sharesFor(completeWork, kRunsPerThread));
    } catch (...) {
        dropJobs();
        throw;
    }
    for (const Job& j : jobs) {
        j.e->pending = false;
        if (j.ok) bytes += j.e->blockBytes;
    }
}

void Cache::dropJobs() {
    for (Job& j : jobs) {
        if (j.completed) {
            blocks.put(j.e->block, j.e->blockBytes);
        } else {
            blocks.put(j.block.p, j.block.bytes);
        }
        unlink(j.e);
        map.erase(j.e->key);
    }
    jobs.clear();
    layers.clear();
}

void Cache::addGround(std::uint32_t colour, const eng::Bitmap& into) {
    ground = Entry{};
    ground.w = into.width;
    ground.h = into.height;
    ground.flat = true;
    ground.colour = colour;
    if ((colour >> 24) == 255) ground.core = {0, 0, into.width, into.height};
    record(&ground, 0, 0, 1.0);
}

}  // namespace platform::draw
