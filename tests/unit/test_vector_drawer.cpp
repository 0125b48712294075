// The vector drawer (Cairo) and the PNG writer: pixels where the shapes are,
// art rasterised once and reused, text never below its minimum size and its
// letters where the font's advances put them at any scale, PNG files
// that read back to the bitmap they came from.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/fakes.h"
#include "engine/raster.h"
#include "engine/runtime.h"
#include "platform/png.h"
#include "platform/stage_fit.h"
#include "platform/vector_drawer.h"
#include "png_decode.h"

namespace {

eng::Shape rect(eng::Rect r, std::uint32_t argb) {
    eng::Shape s;
    s.r = r;
    s.argb = argb;
    return s;
}

eng::Shape triangle(std::uint32_t argb) {
    // pointing up, its curved base bulging below y 50
    eng::Shape s;
    s.kind = eng::ShapeKind::Path;
    s.argb = argb;
    s.r = {10, 10, 40, 45};
    s.path = {{eng::PathOp::Move, 0, 0, 0, 0, 30, 10}, {eng::PathOp::Line, 0, 0, 0, 0, 50, 50},
              {eng::PathOp::Curve, 40, 55, 20, 55, 10, 50}, {eng::PathOp::Close}};
    return s;
}

// A runtime with clip classes of given shapes.
struct Lib {
    eng::FakeServices fakes;
    eng::Runtime rt{fakes.services()};
    eng::ClipPtr make(const std::string& cls, std::vector<eng::Shape> shapes) {
        eng::ClipArt art;
        art.frames.resize(1);
        art.frames[0].shapes = std::move(shapes);
        rt.library().setArt(cls, art);
        return rt.create(cls);
    }
};

std::uint32_t at(const eng::Bitmap& b, int x, int y) {
    return b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)];
}

int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

TEST(Png, ReadsBackToTheBitmapAndPacksFlatPictures) {
    eng::Bitmap b = eng::makeBitmap(37, 23, 0);
    std::uint32_t seed = 12345;
    for (auto& p : b.pixels) {
        seed = seed * 1103515245u + 12345u;
        p = seed;  // every channel, alpha too, anything
    }
    for (int x = 0; x < 37; ++x) b.pixels[static_cast<std::size_t>(5 * 37 + x)] = 0xff000000u | static_cast<std::uint32_t>(x * 7);
    std::string png = platform::encodePng(b);
    ASSERT_FALSE(png.empty());
    eng::Bitmap back = testpng::decode(png);
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 23);
    EXPECT_EQ(back.pixels, b.pixels);

    eng::Bitmap flat = eng::makeBitmap(640, 1138, 0xfffff6fa);
    EXPECT_LT(platform::encodePng(flat).size(), 640u * 1138u * 4u / 200u);

    eng::Bitmap bad;
    bad.width = 4;
    bad.height = 4;
    EXPECT_TRUE(platform::encodePng(bad).empty()) << "pixels and size disagree";
    EXPECT_FALSE(platform::writePng("/nonexistent-folder/x.png", flat));
}

TEST(VectorDrawer, DrawsWhereTheShapesAreOnAnyBitmap) {
    Lib lib;
    eng::ClipPtr c = lib.make("two", {rect({10, 10, 20, 20}, 0xffff0000), triangle(0xff0000ff)});
    platform::VectorDrawer d;
    eng::SoftwareDrawer soft;
    struct Case {
        const char* what;
        std::uint32_t ground;
    };
    for (Case k : {Case{"opaque", 0xffffffff}, Case{"see-through", 0x00000000}}) {
        SCOPED_TRACE(k.what);
        eng::Bitmap b = eng::makeBitmap(64, 64, k.ground), s = b;
        d.draw(*c, b);
        soft.draw(*c, s);
        // the triangle lies over the rect; both drawers agree away from the edges
        for (auto [x, y] : {std::pair{17, 13}, std::pair{35, 40}, std::pair{60, 5}, std::pair{2, 60}, std::pair{30, 52}}) {
            EXPECT_EQ(at(b, x, y), at(s, x, y)) << x << "," << y;
        }
        EXPECT_EQ(at(b, 35, 40), 0xff0000ffu);
        EXPECT_EQ(at(b, 12, 28), 0xffff0000u);
        EXPECT_EQ(at(b, 60, 60), k.ground);
    }
}

TEST(VectorDrawer, ArtIsRasterisedOncePerScaleAndTint) {
    Lib lib;
    eng::ClipPtr root = lib.make("root", {rect({0, 0, 64, 64}, 0xffffffff)});
    eng::Shape skin = rect({4, 4, 20, 20}, 0xff808080);
    skin.tinted = true;
    eng::ClipPtr a = lib.make("a", {skin});
    root->addChild(a);
    platform::VectorDrawer d;
    eng::Bitmap b = eng::makeBitmap(64, 64, 0xffffffff);
    d.drawOpaque(*root, b);
    const std::size_t first = d.cachedBitmaps();
    EXPECT_EQ(first, 2u);

    a->setPos(17, 9);  // moved: composed elsewhere, not drawn again
    d.drawOpaque(*root, b);
    EXPECT_EQ(d.cachedBitmaps(), first);
    EXPECT_EQ(at(b, 25, 15), 0xff808080u);

    a->setTint(0xff00ff00);  // the tinted layer again, in its tint
    d.drawOpaque(*root, b);
    EXPECT_EQ(d.cachedBitmaps(), first + 1);
    EXPECT_EQ(at(b, 25, 15), 0xff00ff00u);

    a->setScale(2, 2);
    d.drawOpaque(*root, b);
    EXPECT_EQ(d.cachedBitmaps(), first + 2);
    EXPECT_EQ(at(b, 17 + 40, 9 + 40), 0xff00ff00u);

    a->setAlpha(0.5);  // the same bitmap, composed half through
    d.drawOpaque(*root, b);
    EXPECT_EQ(d.cachedBitmaps(), first + 2);
    std::uint32_t half = at(b, 17 + 40, 9 + 40);
    EXPECT_NEAR(channel(half, 16), 128, 2);
    EXPECT_NEAR(channel(half, 8), 255, 1);
}

TEST(VectorDrawer, TextKeepsItsMinimumSizeAndBreaksAtSpaces) {
    platform::VectorDrawer d;
    eng::Shape t;
    t.kind = eng::ShapeKind::Text;
    t.text = "Hair colour";
    t.r = {0, 0, 200, 40};
    t.size = 20;
    auto fit = d.fitText(t);
    EXPECT_DOUBLE_EQ(fit.px, 20);
    EXPECT_EQ(fit.lines, std::vector<std::string>{"Hair colour"});
    EXPECT_TRUE(fit.fits);

    // shown at a third of its size, it is still drawn at the minimum
    fit = d.fitText(t, 1.0 / 3, 1.0 / 3);
    EXPECT_DOUBLE_EQ(fit.px, eng::kMinTextPx);

    // too narrow for one line at the minimum: two lines where there is room for them
    t.r = {0, 0, d.textWidth("colour", eng::kMinTextPx, false) + 4, 40};
    fit = d.fitText(t);
    EXPECT_DOUBLE_EQ(fit.px, eng::kMinTextPx);
    EXPECT_EQ(fit.lines, (std::vector<std::string>{"Hair", "colour"}));
    EXPECT_TRUE(fit.fits);
    t.r.h = 16;
    EXPECT_FALSE(d.fitText(t).fits) << "two lines do not fit one line's height";
    EXPECT_GT(d.textWidth("Hair colour", 20, true), d.textWidth("Hair colour", 14, true));
}

// A window smaller than the stage shows the stage's layout, only smaller: the
// minimum text size is the stage's, so a label keeps to its box at any scale.
TEST(VectorDrawer, AtAWindowsScaleTextShrinksWithItsBox) {
    eng::Shape t;
    t.kind = eng::ShapeKind::Text;
    t.text = "Hair colour";
    t.r = {10, 10, 90, 20};
    t.size = static_cast<float>(eng::kMinTextPx);
    t.argb = 0xff000000;
    t.hit = false;
    Lib lib;
    eng::ClipPtr c = lib.make("label", {t});
    platform::VectorDrawer d;
    for (double scale : {1.0, 0.61, 0.5}) {
        SCOPED_TRACE(scale);
        eng::Bitmap b = eng::makeBitmap(120, 60, 0xffffffff);
        d.drawOpaque(*c, b, {scale, scale, 0, 0});
        const eng::Rect box = eng::Transform{scale, scale, 0, 0}.apply(t.r);
        int inkTop = b.height, inkBottom = -1, inkLeft = b.width, inkRight = -1;
        for (int y = 0; y < b.height; ++y) {
            for (int x = 0; x < b.width; ++x) {
                if ((at(b, x, y) & 0xff) > 0x80) continue;
                inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
                inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
            }
        }
        ASSERT_GE(inkBottom, 0) << "the text is drawn";
        EXPECT_GE(inkLeft, box.x - 1);
        EXPECT_LE(inkRight, box.right() + 1);
        EXPECT_GE(inkTop, box.y - 1);
        EXPECT_LE(inkBottom, box.bottom() + 1);
        // one line, about as high as the stage's 14 px made smaller
        EXPECT_LT(inkBottom - inkTop, eng::kMinTextPx * scale * 1.2);
    }
}

// Where each letter of a text should stand, from the font file itself (not the
// drawer): its pen position from the unhinted advances, and the centre and
// extent of its ink, from the letter rendered unhinted at 16 times the size.
struct Letter {
    double centre = 0, left = 0, right = 0;  // pixels from the text's start
    double mass = 0;                          // its ink, in pixels' worth
};

std::vector<Letter> lettersOf(const std::string& text, double px, bool bold) {
    std::vector<Letter> out;
    FT_Library ft = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&ft) != 0) return out;
    if (FT_New_Face(ft, platform::fontFile(bold).c_str(), 0, &face) == 0) {
        constexpr int kFine = 16;
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(px * kFine * 64)), 72, 72);
        double pen = 0;
        for (char ch : text) {
            const FT_UInt g = FT_Get_Char_Index(face, static_cast<unsigned char>(ch));
            FT_Fixed adv = 0;
            FT_Get_Advance(face, g, FT_LOAD_NO_SCALE, &adv);
            FT_Load_Glyph(face, g, FT_LOAD_NO_HINTING | FT_LOAD_RENDER);
            const FT_Bitmap& bm = face->glyph->bitmap;
            double sum = 0, moment = 0;
            for (unsigned y = 0; y < bm.rows; ++y) {
                for (unsigned x = 0; x < bm.width; ++x) {
                    const double c = bm.buffer[y * static_cast<unsigned>(bm.pitch) + x];
                    sum += c;
                    moment += c * (x + 0.5);
                }
            }
            const double left = face->glyph->bitmap_left;
            out.push_back({pen + (left + (sum > 0 ? moment / sum : 0)) / kFine, pen + left / kFine,
                           pen + (left + bm.width) / kFine, sum / (255.0 * kFine * kFine)});
            pen += static_cast<double>(adv) * px / face->units_per_EM;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(ft);
    return out;
}

// Letters drawn a pixel off their place open gaps inside a word ("Bot toms")
// at the smallest windows, where a letter is eight pixels high. Each letter's
// ink, found in the drawn label between its neighbours', must stand where the
// font's unhinted advances put it, to a fraction of a pixel, at every scale.
TEST(VectorDrawer, LettersStandWhereTheFontsAdvancesPutThemAtAnyScale) {
    const double scales[] = {platform::fitScale(360, 640), platform::fitScale(388, 691), 1.0};
    Lib lib;
    int n = 0;
    for (const char* label : {"Bottoms", "Brows", "Earrings", "Skin", "Hair colour"}) {
        for (bool bold : {false, true}) {
            eng::Shape t;
            t.kind = eng::ShapeKind::Text;
            t.text = label;
            t.r = {20.25, 10, 150, 24};
            t.size = static_cast<float>(eng::kMinTextPx);
            t.argb = 0xff000000;
            t.bold = bold;
            t.hit = false;
            eng::ClipPtr c = lib.make("label" + std::to_string(n++), {t});
            for (double scale : scales) {
                SCOPED_TRACE(std::string(label) + (bold ? " bold" : "") + " at scale " + std::to_string(scale));
                platform::VectorDrawer d;
                // the stage's 14 px made smaller, as the window draws it
                const double px = eng::kMinTextPx * scale;
                const std::vector<Letter> want = lettersOf(label, px, bold);
                ASSERT_EQ(want.size(), std::string(label).size()) << "the font file " << platform::fontFile(bold);
                eng::Bitmap b = eng::makeBitmap(200, 40, 0xffffffff);
                d.drawOpaque(*c, b, {scale, scale, 0, 0});
                std::vector<double> ink(static_cast<std::size_t>(b.width), 0);
                double sum = 0, moment = 0;
                for (int x = 0; x < b.width; ++x) {
                    for (int y = 0; y < b.height; ++y) ink[static_cast<std::size_t>(x)] += 255 - (at(b, x, y) & 0xff);
                    sum += ink[static_cast<std::size_t>(x)];
                    moment += ink[static_cast<std::size_t>(x)] * (x + 0.5);
                }
                ASSERT_GT(sum, 0) << "the label is drawn";
                // the word's start, from its whole ink against the letters' (a space has none)
                double wantSum = 0, wantMoment = 0;
                for (const Letter& l : want) {
                    wantSum += l.mass;
                    wantMoment += l.mass * l.centre;
                }
                const double start = moment / sum - wantMoment / wantSum;
                // each letter's ink between the middles of the gaps to its neighbours
                std::vector<double> found;
                for (std::size_t i = 0; i < want.size(); ++i) {
                    if (want[i].right <= want[i].left) {
                        found.push_back(want[i].centre + start);
                        continue;
                    }
                    const double from = start + (i == 0 ? want[i].left - 2 : (want[i - 1].right + want[i].left) / 2);
                    const double to = start + (i + 1 == want.size() ? want[i].right + 2 : (want[i].right + want[i + 1].left) / 2);
                    double s = 0, m = 0;
                    for (int x = std::max(0, static_cast<int>(std::floor(from))); x < b.width && x < to; ++x) {
                        const double share = std::clamp(std::min(to, x + 1.0) - std::max(from, static_cast<double>(x)), 0.0, 1.0);
                        s += share * ink[static_cast<std::size_t>(x)];
                        m += share * ink[static_cast<std::size_t>(x)] * (x + 0.5);
                    }
                    found.push_back(s > 0 ? m / s : -1);
                }
                for (std::size_t i = 0; i + 1 < want.size(); ++i) {
                    if (want[i].right <= want[i].left || want[i + 1].right <= want[i + 1].left) continue;
                    const double step = found[i + 1] - found[i], wantStep = want[i + 1].centre - want[i].centre;
                    // a letter put on a whole pixel is up to half a pixel off, and a
                    // step between two such up to a whole one; ink shared by touching
                    // letters makes a quarter of a pixel of leeway
                    EXPECT_NEAR(step, wantStep, 0.35) << "from '" << label[i] << "' to '" << label[i + 1] << "'";
                }
            }
        }
    }
}

TEST(VectorDrawer, OverlayShapesDrawOnceWithoutTheCache) {
    platform::VectorDrawer d;
    eng::Bitmap b = eng::makeBitmap(32, 32, 0xff000000);
    d.drawShapes({rect({0, 0, 16, 32}, 0x80ffffff)}, b);
    EXPECT_NEAR(channel(at(b, 4, 4), 16), 128, 2);
    EXPECT_EQ(at(b, 20, 4), 0xff000000u);
    EXPECT_EQ(d.cachedBitmaps(), 0u);
}

// The picture a drawer with a cache of its own makes of the tree: every bitmap
// rasterised for it, none taken from earlier pictures.
eng::Bitmap fresh(const eng::Clip& root, int w, int h) {
    platform::VectorDrawer d;
    eng::Bitmap b = eng::makeBitmap(w, h, 0xffffffff);
    d.drawOpaque(root, b);
    return b;
}

TEST(BitmapCache, CountsExactlyAndKeepsToItsBudgetThroughAnySequence) {
    Lib lib;
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    eng::ClipPtr root = lib.make("root", {rect({0, 0, 96, 96}, 0xfff0f0f0)});
    std::vector<eng::ClipPtr> parts;
    for (int i = 0; i < 10; ++i) {
        const double side = 8 + 6 * i;
        eng::Shape body = rect({0, 0, side, side * 0.7}, 0xff000000u | (0x1f3f5fu * static_cast<std::uint32_t>(i + 1)));
        body.tinted = i % 2 == 0;
        eng::Shape tip = triangle(0xc0ff8000u);
        parts.push_back(lib.make("part" + std::to_string(i), {body, tip}));
        root->addChild(parts.back());
    }
    platform::VectorDrawer d;
    const std::shared_ptr<platform::BitmapCache>& cache = d.cache();
    const std::size_t budgets[] = {0, 16 * 1024, 48 * 1024, 200 * 1024};
    for (int step = 0; step < 120; ++step) {
        if (step % 15 == 0) cache->setBudget(budgets[pick(4)]);
        for (const eng::ClipPtr& c : parts) {
            c->setVisible(pick(3) != 0);
            c->setPos(pick(60), pick(60));
            const double k = 0.5 + 0.25 * pick(6);
            c->setScale(k, k);
            if (pick(2)) {
                c->setTint(0xff000000u | static_cast<std::uint32_t>(rng() & 0xffffff));
            } else {
                c->clearTint();
            }
        }
        eng::Bitmap b = eng::makeBitmap(96, 96, 0xffffffff);
        d.drawOpaque(*root, b);
        ASSERT_EQ(cache->bytes(), cache->heldBytes()) << "step " << step;
        // over the budget only with what this very picture draws from
        ASSERT_LE(cache->bytes(), std::max(cache->budget(), cache->lastPictureBytes())) << "step " << step;
        ASSERT_EQ(b.pixels, fresh(*root, 96, 96).pixels) << "a bitmap kept or evicted wrongly at step " << step;
    }
    EXPECT_GT(cache->evictions(), 0u) << "the budgets were never reached";
}

TEST(BitmapCache, TheLeastRecentlyUsedGoFirstAndDrawersShareTheirBitmaps) {
    Lib lib;
    // three pictures of the same size, apart in colour
    eng::ClipPtr a = lib.make("a", {rect({0, 0, 40, 40}, 0xffff0000), triangle(0xff00ff00)});
    eng::ClipPtr b = lib.make("b", {rect({0, 0, 40, 40}, 0xff0000ff), triangle(0xff00ffff)});
    eng::ClipPtr c = lib.make("c", {rect({0, 0, 40, 40}, 0xffffff00), triangle(0xffff00ff)});
    platform::VectorDrawer one;
    platform::VectorDrawer two(one.cache());
    const std::shared_ptr<platform::BitmapCache>& cache = one.cache();
    eng::Bitmap pic = eng::makeBitmap(64, 64, 0xffffffff);
    one.drawOpaque(*a, pic);
    two.drawOpaque(*b, pic);
    const std::size_t held = cache->count();
    ASSERT_GT(held, 0u);
    cache->setBudget(cache->bytes());  // room for a and b, no more
    one.drawOpaque(*a, pic);           // a used again: b is now the oldest
    EXPECT_EQ(cache->count(), held) << "the other drawer's bitmaps were not found";
    EXPECT_EQ(cache->evictions(), 0u);
    two.drawOpaque(*c, pic);
    EXPECT_GT(cache->evictions(), 0u);
    const std::size_t evicted = cache->evictions();
    pic = eng::makeBitmap(64, 64, 0xffffffff);
    one.drawOpaque(*a, pic);
    EXPECT_EQ(cache->evictions(), evicted) << "a was evicted before b";
    EXPECT_EQ(pic.pixels, fresh(*a, 64, 64).pixels);
    pic = eng::makeBitmap(64, 64, 0xffffffff);
    two.drawOpaque(*b, pic);  // b was let go: drawn again, the same
    EXPECT_GT(cache->evictions(), evicted);
    EXPECT_EQ(pic.pixels, fresh(*b, 64, 64).pixels);
    EXPECT_EQ(cache->bytes(), cache->heldBytes());
}

TEST(BitmapCache, ShapesChangedAtRunTimeAreDrawnAsTheyNowAre) {
    Lib lib;
    eng::ClipPtr root = lib.make("root", {rect({0, 0, 64, 64}, 0xffffffff)});
    eng::ClipPtr label = lib.make("label", {});
    root->addChild(label);
    eng::ClipPtr art = lib.make("art", {rect({0, 0, 20, 20}, 0xffff0000)});
    root->addChild(art);
    platform::VectorDrawer d;
    eng::Bitmap pic = eng::makeBitmap(64, 64, 0xffffffff);
    label->extraShapes() = {rect({30, 30, 10, 10}, 0xff0000ff)};
    d.drawOpaque(*root, pic);
    EXPECT_EQ(at(pic, 35, 35), 0xff0000ffu);
    // the added shapes changed in place, the same size and count
    label->extraShapes()[0].argb = 0xff00ff00;
    d.drawOpaque(*root, pic);
    EXPECT_EQ(at(pic, 35, 35), 0xff00ff00u);
    // a class given new art while clips of it are shown
    eng::ClipArt green;
    green.frames.resize(1);
    green.frames[0].shapes = {rect({0, 0, 20, 20}, 0xff00ff00)};
    lib.rt.library().setArt("art", green);
    d.drawOpaque(*root, pic);
    EXPECT_EQ(at(pic, 10, 10), 0xff00ff00u);
    EXPECT_EQ(pic.pixels, fresh(*root, 64, 64).pixels);
}

TEST(BitmapCache, ArtOutsideThePictureIsRasterisedWhenItComesIn) {
    Lib lib;
    eng::ClipPtr root = lib.make("root", {rect({0, 0, 64, 64}, 0xffffffff)});
    eng::ClipPtr tile = lib.make("tile", {rect({0, 0, 30, 30}, 0xffff0000), triangle(0xff0000ff)});
    root->addChild(tile);
    tile->setPos(300, 10);  // past the edge, as a row's far tiles are
    platform::VectorDrawer d;
    eng::Bitmap pic = eng::makeBitmap(64, 64, 0xffffffff);
    d.drawOpaque(*root, pic);
    const std::size_t ground = d.cache()->bytes();
    d.drawOpaque(*root, pic);
    EXPECT_EQ(d.cache()->bytes(), ground) << "a bitmap no picture shows was rasterised";
    tile->setPos(50, 10);  // partly in
    d.drawOpaque(*root, pic);
    EXPECT_GT(d.cache()->bytes(), ground);
    EXPECT_EQ(pic.pixels, fresh(*root, 64, 64).pixels);
    EXPECT_EQ(d.cache()->bytes(), d.cache()->heldBytes());
}

}  // namespace

// A lone rectangle and a see-through veil, at scales where their edges fall
// between pixels: the cache keeps their colour flat inside and only their
// edges as pixels, and the picture is the one their full bitmaps give.
TEST(BitmapCache, ARectangleOrVeilBetweenPixelsKeepsOnlyItsEdges) {
    const eng::Shape invisible = rect({5, 5, 1, 1}, 0x00000000);
    struct Case {
        const char* what;
        eng::Shape shape;
    };
    for (const Case& k : {Case{"opaque rectangle", rect({10.3, 20.7, 300.2, 200.9}, 0xff3366cc)},
                          Case{"veil", rect({0, 0, 400, 300}, 0x80204060)}, Case{"veil inside", rect({7.5, 3.25, 380, 290.4}, 0x40ffffff)}}) {
        for (double scale : {1.0, 0.949, 0.61, 1.37, 2.0}) {
            SCOPED_TRACE(std::string(k.what) + " at " + std::to_string(scale));
            Lib lib;
            eng::ClipPtr root = lib.make("root", {rect({0, 0, 420, 320}, 0xffe0d0c0)});
            eng::ClipPtr flat = lib.make("flat", {k.shape});
            // the same pixels, drawn as any other bitmap: two more shapes that draw nothing
            eng::ClipPtr full = lib.make("full", {k.shape, invisible, invisible});
            root->addChild(flat);
            root->addChild(full);
            const int w = static_cast<int>(std::ceil(420 * scale)), h = static_cast<int>(std::ceil(320 * scale));
            auto picture = [&](bool asFlat) {
                flat->setVisible(asFlat);
                full->setVisible(!asFlat);
                platform::VectorDrawer d;
                eng::Bitmap b = eng::makeBitmap(w, h, 0xffffffff);
                d.drawOpaque(*root, b, {scale, scale, 0, 0});
                return std::pair{b, d.cachedBytes()};
            };
            const auto [withFlat, flatBytes] = picture(true);
            const auto [withFull, fullBytes] = picture(false);
            EXPECT_EQ(withFlat.pixels, withFull.pixels);
            // the full bitmap holds every pixel of the shape; the flat one its edges only
            EXPECT_LT(flatBytes * 4, fullBytes) << flatBytes << " bytes against " << fullBytes;
        }
    }
}

namespace {

// Premultiplied s over d, one channel at a time, with the rounding of a
// division by 255: what laying the layers on one after the other gives.
std::uint32_t overOne(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t inv = 255 - (s >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t t = ((d >> shift) & 0xff) * inv;
        out |= (((s >> shift) & 0xff) + ((t + 128 + (t >> 8)) >> 8)) << shift;
    }
    return out;
}

}  // namespace

TEST(BitmapCache, APictureOfManyLayersIsTheLayersLaidOnOneAfterAnother) {
    // Layers of every kind the compositor takes apart: see-through and opaque
    // rectangles of one to hundreds of pixels across, shapes whose edges are
    // blended a pixel or two at a time, faded clips, tiles that hide what lies
    // under them and a layer hidden all over.
    std::mt19937 rng(20261227);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto colour = [&](bool opaque) {
        const auto a = static_cast<std::uint32_t>(opaque ? 255 : between(16, 240));
        return a << 24 | static_cast<std::uint32_t>(between(0, 0xffffff));
    };
    for (double scale : {1.0, 0.949}) {
        SCOPED_TRACE("at " + std::to_string(scale));
        Lib lib;
        eng::ClipPtr root = lib.make("root", {});
        eng::ClipPtr stage = lib.make("stage", {});
        root->addChild(stage);
        stage->setScale(scale, scale);
        std::vector<eng::ClipPtr> layers;
        auto add = [&](std::vector<eng::Shape> shapes, double x, double y, double alpha) {
            eng::ClipPtr c = lib.make("layer" + std::to_string(layers.size()), std::move(shapes));
            c->setPos(x, y);
            c->setAlpha(alpha);
            stage->addChild(c);
            layers.push_back(c);
        };
        add({rect({0, 0, 40, 30}, colour(false))}, 30, 30, 1);  // hidden all over by the first tile
        for (int i = 0; i < 40; ++i) {
            const bool opaque = i % 3 == 0;
            const double w = i % 5 == 0 ? between(1, 3) + 0.5 : between(4, 220), h = between(2, 160);
            const double alpha = i % 4 == 1 ? between(20, 90) / 100.0 : 1.0;
            if (i % 2) {
                add({triangle(colour(opaque))}, between(-20, 240), between(-20, 200), alpha);
            } else {
                add({rect({0, 0, w, h}, colour(opaque))}, between(-10, 250) + 0.25 * (i % 4), between(-10, 200), alpha);
            }
            if (i % 10 == 0) add({rect({0, 0, 64, 48}, colour(true))}, i == 0 ? 20 : between(0, 200), i == 0 ? 20 : between(0, 160), 1);
        }
        const int w = static_cast<int>(std::ceil(300 * scale)), h = static_cast<int>(std::ceil(240 * scale));
        const std::uint32_t ground = 0xff405060u;
        platform::VectorDrawer d;
        eng::Bitmap picture = eng::makeBitmap(w, h, ground);
        d.draw(*root, picture);
        // each layer alone over black and over white: its own premultiplied
        // pixels (their colour over black, their alpha from the difference)
        eng::Bitmap expected = eng::makeBitmap(w, h, ground);
        for (const eng::ClipPtr& layer : layers) {
            for (const eng::ClipPtr& other : layers) other->setVisible(other == layer);
            eng::Bitmap black = eng::makeBitmap(w, h, 0xff000000u), white = eng::makeBitmap(w, h, 0xffffffffu);
            d.draw(*root, black);
            d.draw(*root, white);
            for (std::size_t p = 0; p < black.pixels.size(); ++p) {
                const std::uint32_t alpha = 255 - ((white.pixels[p] & 0xff) - (black.pixels[p] & 0xff));
                expected.pixels[p] = overOne(alpha << 24 | (black.pixels[p] & 0xffffffu), expected.pixels[p]);
            }
        }
        std::size_t wrong = 0, first = 0;
        for (std::size_t p = 0; p < picture.pixels.size(); ++p) {
            if (picture.pixels[p] != expected.pixels[p] && wrong++ == 0) first = p;
        }
        EXPECT_EQ(wrong, 0u) << "first at " << first % static_cast<std::size_t>(w) << "," << first / static_cast<std::size_t>(w) << ": "
                             << std::hex << picture.pixels[first] << " against " << expected.pixels[first];
    }
}
