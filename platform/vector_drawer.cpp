// The drawing service: walking the display tree into layers and drawing them.
#include "platform/vector_drawer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/draw/bitmap_cache.h"
#include "platform/draw/entry.h"
#include "platform/draw/rasteriser.h"
#include "platform/draw/shapes.h"
#include "platform/draw/text.h"

namespace platform {

namespace {

// Composing works on premultiplied pixels; the drawer's callers give and take
// straight ones.
void premultiply(eng::Bitmap& b) {
    for (auto& p : b.pixels) {
        std::uint32_t a = p >> 24;
        if (a == 255) continue;
        // Rounds to nearest: a channel of 200 at alpha 128 becomes (200 * 128 + 127) / 255 = 100.
        // The round trip through unpremultiply() loses precision, as that 100 comes back as 199.
        auto ch = [&](int shift) { return ((((p >> shift) & 0xffu) * a + 127) / 255) << shift; };
        p = (a << 24) | ch(16) | ch(8) | ch(0);
    }
}

void unpremultiply(eng::Bitmap& b) {
    for (auto& p : b.pixels) {
        std::uint32_t a = p >> 24;
        if (a == 255) continue;
        // Nothing of the colour can be recovered at alpha 0, and the division below would be by
        // zero, so the pixel becomes plain 0.
        if (a == 0) {
            p = 0;
            continue;
        }
        // The clamp matters when a channel exceeds its alpha: 130 at alpha 128 gives 259, which
        // would spill into the neighbouring channel once shifted.
        auto ch = [&](int shift) { return std::min(255u, (((p >> shift) & 0xffu) * 255 + a / 2) / a) << shift; };
        p = (a << 24) | ch(16) | ch(8) | ch(0);
    }
}

// Stops at the first pixel that is not opaque. A bitmap without pixels counts as opaque, which
// suits the callers: there is nothing to convert.
bool allOpaque(const eng::Bitmap& b) {
    for (auto p : b.pixels) {
        if ((p >> 24) != 255) return false;
    }
    return true;
}

}  // namespace

const std::string& fontFile(bool bold) { return draw::fontFile(bold); }

// ---- the cache's counters ----------------------------------------------------------------------

BitmapCache::BitmapCache() : BitmapCache(0) {}
BitmapCache::BitmapCache(unsigned threads) : impl_(std::make_unique<draw::Cache>(kFramesOfBudget, kMostBudget, threads)) {}
BitmapCache::~BitmapCache() = default;
std::size_t BitmapCache::count() const { return impl_->map.size(); }
std::size_t BitmapCache::bytes() const { return impl_->bytes; }
std::size_t BitmapCache::heldBytes() const {
    std::size_t n = 0;
    for (const auto& [k, e] : impl_->map) n += e.blockBytes;
    return n;
}
std::size_t BitmapCache::budget() const { return impl_->budget(); }
void BitmapCache::setBudget(std::size_t bytes) {
    // Stored before trim() runs, so that trimming goes by the new figure.
    impl_->fixedBudget = bytes;
    impl_->trim();
    impl_->budgetChanged();
}
std::size_t BitmapCache::evictions() const { return impl_->evictions; }
std::size_t BitmapCache::lastPictureBytes() const {
    std::size_t n = 0;
    // Goes by the picture number stamped on each entry, so a bitmap drawn several times in one
    // picture counts once.
    for (const auto& [k, e] : impl_->map) n += e.used == impl_->picture ? e.blockBytes : 0;
    return n;
}
std::size_t BitmapCache::lastPictureLayers() const { return impl_->layers.layers().size(); }
long long BitmapCache::lastPicturePixels() const { return impl_->layers.pixels(); }
unsigned BitmapCache::threads() const { return impl_->pool.threads(); }
unsigned BitmapCache::workersRunning() const { return impl_->pool.running(); }
BitmapCache::Blocks BitmapCache::blocks() const {
    return {impl_->blocks.mapped(), impl_->blocks.reused(), impl_->blocks.freeBytes()};
}

// ---- the drawer --------------------------------------------------------------------------------

struct VectorDrawer::Impl {
    std::shared_ptr<BitmapCache> cache;
    // The smallest text size in the picture under way: the minimum is a stage
    // size, so a smaller window shows the same layout, only smaller.
    double minPx = eng::kMinTextPx;
    // for measuring text outside a drawing
    draw::Rasteriser text;
    // While a picture records where it draws each clip: the clips walked, in
    // the order walked (each after its container), with their own layers.
    struct Walked {
        // Borrowed from the tree, not owned. It is followed only before lay() returns; the list
        // outlives that call, so don't follow it later.
        const eng::Clip* clip = nullptr;
        std::ptrdiff_t container = -1;  // its place in `walked`; -1 for the top
        // among the layers recorded: its own, then its subtree's up to `last`
        std::size_t first = 0, end = 0, last = 0;
        eng::PixelBox box;
    };
    // Set only while lay() walks the tree for a caller that tracks damage; tree() records clips
    // exactly when it is not null.
    eng::Damage* damage = nullptr;
    std::vector<Walked> walked;
    std::vector<draw::Box> parts;
    // Each layer of the last two pictures laid out with damage, as recorded:
    // what is drawn, where and how faded; and the damage's numbers of the two.
    struct Mark {
        draw::Key key;
        int ox = 0, oy = 0;
        std::uint32_t alpha = 0;
        bool operator==(const Mark& o) const { return key == o.key && ox == o.ox && oy == o.oy && alpha == o.alpha; }
    };
    std::vector<Mark> marks, lastMarks;
    std::uint64_t marksOf = 0, lastMarksOf = 0;

    // A null cache is replaced by a new one, so c() can dereference without a check.
    explicit Impl(std::shared_ptr<BitmapCache> c) : cache(c ? std::move(c) : std::make_shared<BitmapCache>()) {}

    draw::Cache& c() { return *cache->impl_; }

    void shapesAt(const std::vector<eng::Shape>& shapes, const draw::Key& key, const eng::Transform& t, double alpha, bool hasTint,
                  std::uint32_t tint) {
        draw::Entry* e = c().layer(key, shapes, t.sx, t.sy, hasTint, tint, minPx);
        // The bitmap depends on the scale but not on the position, so it is placed at whole pixels
        // and can be used again wherever the clip moves: a tx of 10.4 lands at 10, and -2.5 at -3,
        // as lround takes halves away from zero.
        c().record(e, static_cast<int>(std::lround(t.tx)), static_cast<int>(std::lround(t.ty)), alpha);
    }

    // Walks depth first, recording a clip's own layers before its children's, so that children lie
    // over their container. Transform, alpha and tint go down by value, so what one child changes
    // never reaches its siblings. Inside, the parameter `c` hides the method c(), hence this->c().
    void tree(const eng::Clip& c, const eng::Transform& base, double alpha, bool hasTint, std::uint32_t tint,
              std::ptrdiff_t container) {
        // Returning here, or at zero alpha below, leaves out the whole subtree: none of its clips
        // enters `walked`, so damage is not told of them as drawn.
        if (!c.visible()) return;
        eng::Transform t = c.localTransform().then(base);
        // Fading multiplies down the tree: a clip at 0.5 in a container at 0.5 is drawn at 0.25.
        double a = alpha * c.alpha();
        if (a <= 0) return;
        // The innermost tint replaces an inherited one; the two are not mixed.
        if (c.hasTint()) {
            hasTint = true;
            tint = c.tint();
        }
        std::ptrdiff_t me = -1;
        if (damage) {
            me = static_cast<std::ptrdiff_t>(walked.size());
            walked.push_back(Walked{&c, container, this->c().layers.layers().size(), 0, 0, {}});
        }
        if (const eng::FrameArt* f = c.frameArt(); f && !f->shapes.empty()) {
            // An id of 0 means the frame has no identity of its own, so one is worked out from its
            // shapes on each walk.
            const std::uint64_t id = f->id ? f->id : draw::contentId(f->shapes);
            shapesAt(f->shapes, draw::keyOf(id, f->tinted, t.sx, t.sy, hasTint, tint, minPx), t, a, hasTint, tint);
        }
        if (const std::vector<eng::Shape>& extra = c.extraShapes(); !extra.empty()) {
            // One tinted shape is enough for the whole list to be keyed as taking the tint.
            const bool takesTint = std::any_of(extra.begin(), extra.end(), [](const eng::Shape& s) { return s.tinted; });
            shapesAt(extra, draw::keyOf(c.extraShapesId(), takesTint, t.sx, t.sy, hasTint, tint, minPx), t, a, hasTint, tint);
        }
        // Looked up by index again, here and after the children: their push_back calls may move
        // the vector's storage, so a reference kept from above could dangle.
        if (damage) walked[static_cast<std::size_t>(me)].end = this->c().layers.layers().size();
        for (const auto& ch : c.children()) tree(*ch, t, a, hasTint, tint, me);
        if (damage) walked[static_cast<std::size_t>(me)].last = this->c().layers.layers().size();
    }

    // The layers of the tree's picture over `ground` (if any), their bitmaps
    // made, and placed; with `track`, where each clip is drawn given to it.
    void lay(const eng::Clip* clip, const eng::Bitmap& into, const eng::Transform& base, const std::uint32_t* ground,
             eng::Damage* track) {
        // Set before the walk, because the keys and the rasterising both use it. fabs keeps the
        // minimum positive under a flipped base; at a scale of 0.5 it is half of kMinTextPx.
        minPx = eng::kMinTextPx * std::fabs(base.sy);
        c().beginPicture(into.width, into.height);
        if (ground) c().addGround(*ground, into);
        damage = track;
        walked.clear();
        if (clip) tree(*clip, base, 1.0, false, 0, -1);
        damage = nullptr;
        if (track) {
            // Only tracked pictures move the marks on, so an untracked one in between leaves the
            // pair to compare intact. The swap keeps both vectors' storage for reuse.
            std::swap(marks, lastMarks);
            lastMarksOf = marksOf;
            marksOf = track->picture();
            marks.clear();
            // The key is copied rather than the entry's pointer kept, since the cache may let the
            // entry go before the next picture is compared.
            for (const draw::Compositor::Draw& d : c().layers.layers()) marks.push_back(Mark{d.e->key, d.ox, d.oy, d.alpha});
        }
        // Must come before landedBox() is read below, as the layers are placed here.
        c().finish(into);
        if (!track) return;
        // containers after what they contain: each box is whole when it is handed on
        for (std::size_t i = walked.size(); i-- > 0;) {
            Walked& w = walked[i];
            // Only the clip's own layers are united here; its children, later in `walked`, have
            // already added their boxes to it.
            for (std::size_t l = w.first; l < w.end; ++l) {
                const draw::Box& b = c().layers.landedBox(l);
                w.box = w.box.united(eng::PixelBox{b.x0, b.y0, b.x1, b.y1});
            }
            if (w.container >= 0) {
                eng::PixelBox& up = walked[static_cast<std::size_t>(w.container)].box;
                up = up.united(w.box);
            }
            // The count covers the subtree as well: with first 0 and last 3 the clip is handed on
            // with 3 layers, the run that sameLayers() compares.
            const auto first = static_cast<std::uint32_t>(w.first), count = static_cast<std::uint32_t>(w.last - w.first);
            track->drawn(*w.clip, eng::Drawn{w.box, first, count});
        }
    }

    // The picture of the tree over what `into` holds (or over `ground`).
    void picture(const eng::Clip& clip, eng::Bitmap& into, const eng::Transform& base, const std::uint32_t* ground) {
        lay(&clip, into, base, ground, nullptr);
        c().compose(into);
    }
};

VectorDrawer::VectorDrawer() : impl_(std::make_unique<Impl>(nullptr)) {}
VectorDrawer::VectorDrawer(std::shared_ptr<BitmapCache> cache) : impl_(std::make_unique<Impl>(std::move(cache))) {}
VectorDrawer::~VectorDrawer() = default;

void VectorDrawer::draw(const eng::Clip& clip, eng::Bitmap& into) {
    // composing works on premultiplied pixels; an opaque bitmap already is
    const bool opaque = allOpaque(into);
    // Opacity is tested once, before drawing, so that both conversions happen or neither does.
    if (!opaque) premultiply(into);
    impl_->picture(clip, into, eng::Transform{}, nullptr);
    if (!opaque) unpremultiply(into);
}

void VectorDrawer::drawOpaque(const eng::Clip& clip, eng::Bitmap& into, const eng::Transform& base) {
    // No test or conversion as in draw(): the bitmap must already be opaque, or its straight
    // colours would be composed as if premultiplied.
    impl_->picture(clip, into, base, nullptr);
}

void VectorDrawer::drawOpaqueOn(const eng::Clip& clip, std::uint32_t ground, eng::Bitmap& into, const eng::Transform& base) {
    // Forces the alpha bits, so a ground given as 0x00336699 is laid as 0xff336699.
    const std::uint32_t opaque = ground | 0xff000000u;
    impl_->picture(clip, into, base, &opaque);
}

void VectorDrawer::layOut(const eng::Clip* clip, std::uint32_t ground, const eng::Bitmap& into, const eng::Transform& base,
                          eng::Damage* damage) {
    const std::uint32_t opaque = ground | 0xff000000u;
    impl_->lay(clip, into, base, &opaque, damage);
}

void VectorDrawer::composeIn(eng::Bitmap& into, const std::vector<eng::PixelBox>& parts) {
    impl_->parts.clear();
    const eng::PixelBox whole{0, 0, into.width, into.height};
    for (const eng::PixelBox& p : parts) {
        // A box from -5 to 20 across is cut to 0 to 20; one wholly outside the picture comes out
        // empty and is dropped.
        const eng::PixelBox b = p.cut(whole);
        if (!b.empty()) impl_->parts.push_back(draw::Box{b.x0, b.y0, b.x1, b.y1});
    }
    impl_->c().layers.compose(into, impl_->c().pool, impl_->parts);
}

bool VectorDrawer::sameLayers(const eng::Drawn& was, const eng::Drawn& now) const {
    const Impl& m = *impl_;
    // The marks cover just two pictures, so their numbers must follow one another; after a gap,
    // `was` could belong to a picture whose marks are gone.
    if (!was.drawn || !now.drawn || m.lastMarksOf + 1 != m.marksOf || was.count != now.count) return false;
    // Widened to size_t before adding, so the sum cannot wrap at 32 bits. This check keeps the
    // ranges compared below inside both lists.
    if (std::size_t{was.first} + was.count > m.lastMarks.size() || std::size_t{now.first} + now.count > m.marks.size()) return false;
    // The runs may start at different places: with a count of 3, `was` from 2 and `now` from 5
    // compare old marks 2 to 4 with new marks 5 to 7. A clip with no layers counts as the same.
    return std::equal(m.lastMarks.begin() + was.first, m.lastMarks.begin() + was.first + was.count, m.marks.begin() + now.first);
}

eng::PixelBox VectorDrawer::shapesBox(const std::vector<eng::Shape>& shapes, const eng::Transform& base) {
    const draw::Box b = impl_->text.box(shapes, base.sx, base.sy, false, 0, eng::kMinTextPx * std::fabs(base.sy));
    // Must return before the shift: rounding outwards would turn an empty box into one a pixel
    // wide at a fractional offset.
    if (b.empty()) return {};
    // drawShapes() keeps fractions of a pixel in its offset, so the low edges round down and the
    // high ones up: 0 to 20 across, moved by 10.4, becomes 10 to 31.
    return {b.x0 + static_cast<int>(std::floor(base.tx)), b.y0 + static_cast<int>(std::floor(base.ty)),
            b.x1 + static_cast<int>(std::ceil(base.tx)), b.y1 + static_cast<int>(std::ceil(base.ty))};
}

void VectorDrawer::drawShapes(const std::vector<eng::Shape>& shapes, eng::Bitmap& into, const eng::Transform& base) {
    if (shapes.empty() || into.width <= 0 || into.height <= 0) return;
    const bool opaque = allOpaque(into);
    if (!opaque) premultiply(into);
    // Cairo draws straight into the bitmap's own memory, rows packed at 4 bytes a pixel, so
    // `pixels` must not be resized while the surface exists. ARGB32 is premultiplied, hence the
    // conversion above.
    cairo_surface_t* surf = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(into.pixels.data()),
                                                                CAIRO_FORMAT_ARGB32, into.width, into.height, into.width * 4);
    cairo_t* cr = cairo_create(surf);
    draw::setOptions(cr);
    // Only the offset goes into Cairo's matrix; the scale is handed to drawShape() with each
    // shape.
    cairo_translate(cr, base.tx, base.ty);
    for (const eng::Shape& s : shapes) draw::drawShape(cr, s, base.sx, base.sy, false, 0, eng::kMinTextPx * std::fabs(base.sy));
    cairo_destroy(cr);
    // Pending drawing must reach the memory before unpremultiply() reads the pixels.
    cairo_surface_flush(surf);
    cairo_surface_destroy(surf);
    if (!opaque) unpremultiply(into);
}

double VectorDrawer::textWidth(const std::string& text, double px, bool bold) {
    // A size below the minimum is measured at the minimum. The font is set on each call because
    // the measurer is shared with fitText() and keeps its state.
    draw::useFont(impl_->text.measurer(), bold, std::max(px, eng::kMinTextPx));
    return draw::widthOf(impl_->text.measurer(), text);
}

VectorDrawer::TextFit VectorDrawer::fitText(const eng::Shape& text, double scaleX, double scaleY) {
    // Uses the unscaled minimum text size, not the `minPx` of the last picture, so the result does
    // not depend on what was drawn before.
    draw::PlacedText t = draw::place(impl_->text.measurer(), text, scaleX, scaleY, eng::kMinTextPx);
    return {t.lines.px, t.lines.lines, t.lines.widths, t.lines.fits};
}

const std::shared_ptr<BitmapCache>& VectorDrawer::cache() const { return impl_->cache; }
std::size_t VectorDrawer::cachedBitmaps() const { return impl_->cache->count(); }
std::size_t VectorDrawer::cachedBytes() const { return impl_->cache->bytes(); }

}  // namespace platform
