// The stage's pixels, drawn whole or again only where the stage changed.
#include "platform/stage_canvas.h"

#include <algorithm>
#include <utility>

#include "engine/raster.h"
#include "platform/stage_fit.h"
#include "platform/stage_notice.h"

namespace platform {

StageCanvas::StageCanvas() : StageCanvas(nullptr) {}

StageCanvas::StageCanvas(std::shared_ptr<BitmapCache> cache)
    : bmp_(eng::makeBitmap(kStageWidth, kStageHeight, kBackdrop)), drawer_(std::move(cache)) {
    raw_.reserve(256);
    was_.reserve(256);
    parts_.reserve(kMaxParts + 1);
}

bool StageCanvas::fit(double scale) {
    const PixelSize px = stagePixels(scale);
    if (px.w == bmp_.width && px.h == bmp_.height) return false;
    bmp_.width = px.w;
    bmp_.height = px.h;
    bmp_.pixels.resize(static_cast<std::size_t>(px.w) * static_cast<std::size_t>(px.h));
    return true;
}

const eng::Bitmap& StageCanvas::render(const eng::Clip* root, const StageNotice* notice, double scale) {
    if (!(scale > 0)) scale = 1;
    fit(scale);
    scale_ = scale;
    if (root) {
        drawer_.drawOpaqueOn(*root, kBackdrop, bmp_, {scale, scale, 0, 0});
    } else {
        std::fill(bmp_.pixels.begin(), bmp_.pixels.end(), kBackdrop);
    }
    if (notice) notice->paint(bmp_, drawer_, scale);
    // what update() drew last is gone
    whole_ = true;
    return bmp_;
}

const std::vector<eng::PixelBox>& StageCanvas::update(eng::Runtime& rt, const StageNotice* notice, double scale) {
    parts_.clear();
    if (!(scale > 0)) scale = 1;
    bool whole = whole_ | fit(scale) | (scale != updated_);
    scale_ = updated_ = scale;
    const bool noticeShown = notice && notice->shown();
    const bool noticeChanged = noticeShown ? notice->lines() != noticeLines_ : !noticeBox_.empty() || !noticeLines_.empty();
    eng::Damage& damage = rt.damage();
    if (!whole && !noticeChanged && !damage.pending()) return parts_;

    const eng::Transform base{scale, scale, 0, 0};
    raw_.clear();
    whole |= damage.beginPicture(raw_);
    // where the noted clips were drawn, before this picture says where they are
    const std::uint64_t now = damage.picture();
    was_.clear();
    if (!whole) {
        for (const eng::Clip* c : damage.noted()) was_.push_back({c, damage.drawnIn(*c, now - 1)});
    }
    drawer_.layOut(rt.root(), kBackdrop, bmp_, base, &damage);
    for (const Noted& n : was_) {
        const eng::Drawn is = damage.drawnIn(*n.clip, now);
        // moved by less than a pixel, or changed back: the same layers at the same pixels
        if (n.was.box == is.box && drawer_.sameLayers(n.was, is)) continue;
        raw_.push_back(n.was.box);
        raw_.push_back(is.box);
    }
    damage.endPicture();
    if (noticeChanged || whole) {
        // where it was, and where it is now
        raw_.push_back(noticeBox_);
        noticeBox_ = noticeShown ? drawer_.shapesBox(notice->shapes(), base) : eng::PixelBox{};
        raw_.push_back(noticeBox_);
        if (noticeShown) {
            noticeLines_ = notice->lines();
        } else {
            noticeLines_.clear();
        }
    }
    const eng::PixelBox all{0, 0, bmp_.width, bmp_.height};
    if (whole) {
        parts_.push_back(all);
    } else {
        merge(raw_, all, parts_);
    }
    // the notice is painted over the stage: where any of it is composed again, all of it is
    const bool noticeTouched =
        noticeShown && std::any_of(parts_.begin(), parts_.end(), [this](const eng::PixelBox& p) { return p.intersects(noticeBox_); });
    if (noticeTouched) add(noticeBox_.cut(all), parts_);
    drawer_.composeIn(bmp_, parts_);
    if (noticeTouched) notice->paint(bmp_, drawer_, scale);
    whole_ = false;
    drewWhole_ = whole;
    return parts_;
}

void StageCanvas::add(eng::PixelBox b, std::vector<eng::PixelBox>& out) {
    if (b.empty()) return;
    // what it overlaps, or lies so close to that the union wastes little, joins it
    for (std::size_t i = 0; i < out.size();) {
        const eng::PixelBox u = out[i].united(b);
        const long long apart = out[i].area() + b.area() - out[i].cut(b).area();
        if (out[i].intersects(b) || u.area() - apart <= apart / 4) {
            b = u;
            out[i] = out.back();
            out.pop_back();
            i = 0;
            continue;
        }
        ++i;
    }
    out.push_back(b);
    if (out.size() <= kMaxParts) return;
    // too many: the two whose union wastes the least
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (std::size_t j = i + 1; j < out.size(); ++j) {
            const long long waste = out[i].united(out[j]).area() - out[i].area() - out[j].area();
            if (best < 0 || waste < best) best = waste, bi = i, bj = j;
        }
    }
    const eng::PixelBox u = out[bi].united(out[bj]);
    out[bj] = out.back();
    out.pop_back();
    out[bi] = out.back();
    out.pop_back();
    add(u, out);
}

void StageCanvas::merge(const std::vector<eng::PixelBox>& boxes, const eng::PixelBox& within, std::vector<eng::PixelBox>& out) {
    out.clear();
    long long area = 0;
    for (const eng::PixelBox& b : boxes) add(b.cut(within), out);
    for (const eng::PixelBox& p : out) area += p.area();
    // most of the picture: one box does it with the least work per pixel
    if (area * 2 > within.area()) out.assign(1, within);
}

}  // namespace platform
