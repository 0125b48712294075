// The art library as a player sees it: every design of every part draws
// differently, every picture fits inside its tile, every text fits its box at a
// size that can be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "app/game_setup.h"
#include "art/drawings.h"
#include "art/kit.h"
#include "art/parts.h"
#include "art/pen.h"
#include "engine/fakes.h"
#include "engine/runtime.h"
#include "platform/stage_fit.h"
#include "platform/vector_drawer.h"
#include "stage/character.h"
#include "stage/menu.h"
#include "tests/unit/art_measure.h"
#include "wardrobe/widgets/buttons.h"
#include "wardrobe/widgets/category.h"
#include "wardrobe/widgets/hair.h"
#include "wardrobe/widgets/strip_category.h"
#include "wardrobe/widgets/three_level.h"

namespace {

using art_measure::compare;
using art_measure::designRows;
using art_measure::DesignRow;
using art_measure::drawnAlike;
using art_measure::Library;
using art_measure::normalised;
using art_measure::oneShape;
using art_measure::Silhouette;
using art_measure::silhouette;
using art_measure::slotSize;

void describeShapes(std::ostringstream& o, const std::vector<eng::Shape>& shapes) {
    for (const eng::Shape& s : shapes) {
        o << static_cast<int>(s.kind) << ' ' << s.r.x << ' ' << s.r.y << ' ' << s.r.w << ' ' << s.r.h << ' ' << s.argb << ' '
          << s.argb2 << ' ' << s.line << ' ' << s.text;
        for (const eng::PathOp& p : s.path) o << ' ' << p.x1 << ',' << p.y1 << ',' << p.x2 << ',' << p.y2 << ',' << p.x << ',' << p.y;
        o << ';';
    }
}

// What choosing frame f of a part shows: its drawing, its colour child in the
// first colour, and every design of the clip nested on it.
std::string describeChoice(const eng::Library& lib, const std::string& cls, int f) {
    const eng::ClipArt* a = lib.art(cls);
    if (!a || f < 1 || f > static_cast<int>(a->frames.size())) return {};
    const eng::FrameArt& fa = a->frames[static_cast<std::size_t>(f - 1)];
    std::ostringstream o;
    describeShapes(o, fa.shapes);
    for (const eng::Placement& p : fa.children) {
        const eng::ClipArt* c = lib.art(p.cls);
        if (!c) continue;
        o << '[';
        if (p.cls.size() > 3 && p.cls.compare(p.cls.size() - 3, 3, ".cv") == 0) {
            describeShapes(o, c->frames.front().shapes);
        } else {
            for (int k = 1; k <= static_cast<int>(c->frames.size()); ++k) o << describeChoice(lib, p.cls, k) << '|';
        }
        o << ']';
    }
    return o.str();
}

TEST(Art, NoTwoFramesOfAPartDrawTheSame) {
    Library l;
    const stage::Catalog& cat = game::catalog();
    std::vector<std::string> classes;
    for (const auto& p : cat.characterParts) classes.push_back(stage::partClass("kyara", p.name));
    for (const auto& p : cat.stageParts) classes.push_back(stage::partClass("stage", p.name));
    for (const std::string& cls : classes) {
        const eng::ClipArt* a = l.lib().art(cls);
        ASSERT_NE(a, nullptr) << cls;
        std::map<std::string, int> seen;
        int empty = 0;
        for (int f = 1; f <= static_cast<int>(a->frames.size()); ++f) {
            std::string d = describeChoice(l.lib(), cls, f);
            if (d.find_first_not_of("[]|") == std::string::npos) {
                ++empty;
                continue;
            }
            auto [it, fresh] = seen.emplace(d, f);
            EXPECT_TRUE(fresh) << cls << ": frame " << f << " looks like frame " << it->second;
        }
        EXPECT_LE(empty, 1) << cls << ": only one choice may show nothing (the piece taken off)";
    }
}

// ---- designs told apart the way a player tells them apart: by their silhouettes
// in their tiles, at the size the tiles are shown, and by the shapes of those
// silhouettes whatever their size

TEST(Art, OneShapeIsTheSameCutShorterSmallerOrWithABow) {
    platform::VectorDrawer drawer;
    const int w = 60, h = 100;
    auto shape = [&](std::vector<eng::Shape> shapes) { return silhouette(drawer, {std::move(shapes), {}}, w, h); };
    auto cape = [](double x, double y, double wd, double ht) {
        return art::blob({art::corner(x + wd * 0.4, y), art::corner(x + wd * 0.6, y), art::corner(x + wd, y + ht), art::corner(x, y + ht)}, 0xff4a78c8, 0xff203860, 1.2);
    };
    const Silhouette plain = shape({cape(5, 10, 50, 80)});
    struct Case {
        const char* what;
        Silhouette other;
        bool same;
    };
    const Case cases[] = {
        {"cut shorter", shape({cape(5, 10, 50, 50)}), true},
        {"drawn smaller elsewhere", shape({cape(30, 60, 20, 30)}), true},
        {"with a bow standing on its neck", shape({cape(5, 16, 50, 74), art::blob({art::corner(30, 17), {20, 5}, {18, 14}, art::corner(30, 17), {40, 5}, {42, 14}}, 0xffe04050)}), true},
        {"turned upside down", shape({art::blob({{5, 10}, {55, 10}, {35, 90}, {25, 90}}, 0xff4a78c8)}), false},
        {"open down the front", shape({art::blob({{24, 10}, {27, 10}, {20, 90}, {5, 90}}, 0xff4a78c8), art::blob({{33, 10}, {36, 10}, {55, 90}, {40, 90}}, 0xff4a78c8)}), false},
    };
    for (const Case& c : cases) {
        const Silhouette a = normalised(plain), b = normalised(c.other);
        const auto [differ, either] = compare(a, b);
        EXPECT_EQ(oneShape(a, b), c.same) << "a cape " << c.what << ": " << differ << " cells of " << either << " differ";
    }
}

TEST(Art, NoTwoDesignsOfACategoryLookAlikeInTheirTiles) {
    Library l;
    platform::VectorDrawer drawer;
    std::size_t rows = 0, pairs = 0;
    for (const wardrobe::CategoryRow& category : game::wardrobe().rows) {
        std::vector<DesignRow> list = std::visit([](const auto* c) { return designRows(*c); }, category);
        for (DesignRow& row : list) {
            std::vector<Silhouette> shapes, cells;
            int w = 0, h = 0;
            for (int slot : row.slots) {
                const eng::Rect size = slotSize(l.lib(), row.cls, slot);
                ASSERT_GT(size.w, 0) << row.cls << ": no tile in slot " << slot;
                w = static_cast<int>(std::lround(size.w));
                h = static_cast<int>(std::lround(size.h));
                shapes.push_back(silhouette(drawer, row.picture(slot, art::pictureBox(size.w, size.h)), w, h));
                cells.push_back(normalised(shapes.back()));
            }
            ++rows;
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                for (std::size_t j = i + 1; j < shapes.size(); ++j) {
                    ASSERT_EQ(shapes[i].bits.size(), shapes[j].bits.size()) << row.cls << ": the tiles of a row share a size";
                    ++pairs;
                    // seen in their tiles: the change shows at all
                    const auto [differ, either] = compare(shapes[i], shapes[j]);
                    EXPECT_FALSE(drawnAlike(differ, either, w * h))
                        << row.cls << ": designs in slots " << row.slots[i] << " and " << row.slots[j] << " look alike: their silhouettes differ in "
                        << differ << " pixels, of " << w * h << " in the tile and " << either << " drawn";
                    // and they are not one shape cut shorter, drawn smaller or with something small added
                    EXPECT_FALSE(oneShape(cells[i], cells[j]))
                        << row.cls << ": designs in slots " << row.slots[i] << " and " << row.slots[j] << " are one shape: scaled to their boxes they differ in "
                        << compare(cells[i], cells[j]).first << " cells of " << compare(cells[i], cells[j]).second;
                }
            }
        }
    }
    EXPECT_GT(rows, 40u);
    EXPECT_GT(pairs, 2000u);
}

TEST(Art, EachFamilyOfOrnamentsHasShapesOfItsOwn) {
    // the rows whose looks name a family, each design drawn in the same small box
    struct Design {
        std::string row;
        int design;
        Silhouette shape;
    };
    platform::VectorDrawer drawer;
    const eng::Rect box{2, 2, 44, 44};
    std::map<wardrobe::Family, std::vector<Design>> families;
    for (const wardrobe::CategoryRow& category : game::wardrobe().rows) {
        std::visit(
            [&](const auto* c) {
                if constexpr (std::is_same_v<std::decay_t<decltype(*c)>, wardrobe::OneLevelCategory>) {
                    if (c->look.family == wardrobe::Family::Own) return;
                    for (int d = 1; d <= c->designCount(); ++d) {
                        // the designs worn, not the choice that takes the piece off
                        if (!c->hasPanel(d)) continue;
                        families[c->look.family].push_back({c->window, d, silhouette(drawer, art::tilePicture(c->look, 0, d, 1, box), 48, 48)});
                    }
                }
            },
            category);
    }
    ASSERT_GE(families.size(), 6u);
    for (auto a = families.begin(); a != families.end(); ++a) {
        for (auto b = std::next(a); b != families.end(); ++b) {
            for (const Design& x : a->second) {
                for (const Design& y : b->second) {
                    const auto [differ, either] = compare(x.shape, y.shape);
                    EXPECT_FALSE(drawnAlike(differ, either, 48 * 48))
                        << x.row << " design " << x.design << " looks like " << y.row << " design " << y.design;
                }
            }
        }
    }
}

TEST(Art, TheCutARowNamesChoosesItsDrawingWhateverItsRegion) {
    using wardrobe::Cut;
    using wardrobe::Family;
    using wardrobe::Shape;
    // the cuts (for ornaments, the families) a shape is worn in, the usual one
    // first, and the regions of the rows that wear them: in every region each
    // draws its own, and a look that names none draws the usual one
    struct Case {
        Shape shape;
        std::vector<std::pair<Cut, Family>> named;
        std::vector<eng::Rect> regions;
    };
    const std::vector<Case> cases = {
        {Shape::Top, {{Cut::Bodice, Family::Own}, {Cut::Jacket, Family::Own}, {Cut::Corset, Family::Own}}, {{}, {98, 174, 104, 96}, {100, 236, 100, 84}}},
        {Shape::Skirt, {{Cut::Skirt, Family::Own}, {Cut::Overskirt, Family::Own}}, {{}, {96, 318, 108, 110}}},
        {Shape::Ribbon, {{Cut::Bow, Family::Own}, {Cut::Sash, Family::Own}}, {{124, 176, 52, 34}, {76, 298, 148, 44}}},
        {Shape::Accessory, {{Cut::Own, Family::Earrings}, {Cut::Own, Family::Wings}}, {{}, {20, 168, 260, 150}}},
    };
    for (const Case& c : cases) {
        for (const eng::Rect& region : c.regions) {
            auto drawing = [&](std::pair<Cut, Family> named) {
                std::ostringstream o;
                describeShapes(o, art::parts::clothes({.shape = c.shape, .family = named.second, .cut = named.first, .region = region}, 3, 4, 0xff8090c0));
                return o.str();
            };
            std::ostringstream at;
            at << "shape " << static_cast<int>(c.shape) << " in region (" << region.x << ", " << region.y << ", " << region.w << ", " << region.h << ")";
            const std::string where = at.str();
            EXPECT_EQ(drawing({Cut::Own, Family::Own}), drawing(c.named.front())) << where << ": a look that names no cut";
            for (std::size_t i = 0; i < c.named.size(); ++i) {
                for (std::size_t j = i + 1; j < c.named.size(); ++j) {
                    EXPECT_NE(drawing(c.named[i]), drawing(c.named[j])) << where << ": cuts " << i << " and " << j << " draw the same";
                }
            }
        }
    }
}

// The drawn box of a look's frame: its shapes and its children's, where they are placed.
eng::Rect drawn(const eng::Library& lib, const eng::FrameArt& f, eng::Transform t = {}) {
    eng::Rect r;
    for (const eng::Shape& s : f.shapes) {
        if ((s.argb >> 24) == 0 && (s.argb2 >> 24) == 0 && (s.line >> 24) == 0) continue;
        r = r.united(t.apply(s.r));
    }
    for (const eng::Placement& p : f.children) {
        const eng::ClipArt* c = lib.art(p.cls);
        if (!c || c->frames.empty()) continue;
        eng::Transform pt{p.sx, p.sy, p.x, p.y};
        r = r.united(drawn(lib, c->frames.front(), pt.then(t)));
    }
    return r;
}

TEST(Art, EveryTileShowsItsPictureInsideIt) {
    Library l;
    std::size_t looks = 0, pictures = 0;
    for (const std::string& cls : l.lib().classNames()) {
        const eng::ClipArt* a = l.lib().art(cls);
        // button looks: a tile whose first shape is its face
        const bool look = cls.size() > 5 && cls.compare(cls.size() - 5, 5, ".look") == 0;
        const bool thumb = cls.find(".thumb") != std::string::npos;
        if (!a || a->frames.empty() || (!look && !thumb)) continue;
        if (look) {
            const eng::FrameArt& f = a->frames.front();
            if (f.shapes.empty()) continue;
            const eng::Rect tile = f.shapes.front().r;
            const eng::Rect pic = drawn(l.lib(), f);
            EXPECT_GE(pic.x, tile.x - 1.5) << cls;
            EXPECT_GE(pic.y, tile.y - 1.5) << cls;
            EXPECT_LE(pic.right(), tile.right() + 1.5) << cls;
            EXPECT_LE(pic.bottom(), tile.bottom() + 1.5) << cls;
            ++looks;
        } else {
            // a tab's picture, in the shared tab look's own box
            const eng::Rect pic = drawn(l.lib(), a->frames.front());
            EXPECT_FALSE(pic.empty()) << cls;
            EXPECT_GE(pic.x, -0.5) << cls;
            EXPECT_GE(pic.y, -0.5) << cls;
            EXPECT_LE(pic.right(), 60.5) << cls;
            EXPECT_LE(pic.bottom(), 96.5) << cls;
            ++pictures;
        }
    }
    EXPECT_GT(looks, 500u);
    EXPECT_GT(pictures, 50u);
}

TEST(Art, EveryDesignTabOfAWindowWearsItsRowsPicture) {
    Library l;
    // each window's design tab 1 shows that window's own design (one shared class per tab number)
    std::set<std::string> rows;
    for (const std::string& cls : l.lib().classNames()) {
        std::size_t at = cls.find(".thumb");
        if (at != std::string::npos) rows.insert(cls.substr(0, at));
    }
    EXPECT_GE(rows.size(), 15u);
    std::set<std::string> pictures;
    for (const std::string& row : rows) {
        const eng::ClipArt* a = l.lib().art(row + ".thumb" + std::to_string(2));
        if (!a) continue;
        std::ostringstream o;
        describeShapes(o, a->frames.front().shapes);
        pictures.insert(o.str());
    }
    EXPECT_GE(pictures.size(), rows.size() - 2) << "rows show their own designs on their shared tabs";
}

// After a video, an unlock dialog says how it went and what to do next where
// its watch button stood: in words alone, since a box or a play mark around
// them makes a player tap them, and nothing happens. Beyond the preview, its
// item clip's frames after the offer draw nothing but text.
TEST(Art, AnUnlockDialogsOutcomeIsWordsThatLookLikeNoButton) {
    Library l;
    std::set<std::string> dialogs;
    for (const stage::KeyDef& k : game::catalog().keys) dialogs.insert(k.dialog);
    ASSERT_GT(dialogs.size(), 20u);
    for (const std::string& dialog : dialogs) {
        const eng::ClipArt* d = l.lib().art(dialog);
        ASSERT_TRUE(d && !d->frames.empty()) << dialog;
        const auto& kids = d->frames.front().children;
        const auto item = std::find_if(kids.begin(), kids.end(), [](const eng::Placement& p) { return p.name == "mMc"; });
        ASSERT_NE(item, kids.end()) << dialog;
        const eng::ClipArt* a = l.lib().art(item->cls);
        ASSERT_TRUE(a && a->frames.size() == 3) << item->cls << ": the offer, unlocked, not unlocked";
        const eng::Rect preview = art::kPreviewBox;
        for (std::size_t f = 1; f < a->frames.size(); ++f) {
            std::size_t words = 0;
            for (const eng::Shape& s : a->frames[f].shapes) {
                if (s.kind == eng::ShapeKind::Text) {
                    words += s.r.y >= preview.bottom();
                    continue;
                }
                EXPECT_TRUE(preview.x <= s.r.x && s.r.right() <= preview.right() && preview.y <= s.r.y && s.r.bottom() <= preview.bottom())
                    << item->cls << " frame " << f + 1 << ": a shape at " << s.r.x << "," << s.r.y << " " << s.r.w << "x" << s.r.h
                    << " outside the preview";
            }
            EXPECT_GE(words, 3u) << item->cls << " frame " << f + 1 << ": how it went and what to do next";
        }
    }
}

// The smallest box drawn in the frame (a tile's face, a panel) under the
// middle of the text; null when it lies over none.
const eng::Shape* boxUnder(const eng::FrameArt& f, const eng::Shape& text) {
    const eng::Shape* under = nullptr;
    for (const eng::Shape& s : f.shapes) {
        if (s.kind != eng::ShapeKind::Rect || ((s.argb >> 24) == 0 && (s.line >> 24) == 0)) continue;
        if (!s.r.contains(text.r.cx(), text.r.cy())) continue;
        if (!under || s.r.w * s.r.h < under->r.w * under->r.h) under = &s;
    }
    return under;
}

// Every text fits its box at the minimum size or more and, where it is written
// on a tile or a panel, keeps clear of its sides by a few pixels in every
// window, down to the smallest: a label that runs to its tile's outline reads
// as touching it. Widths measured at the stage's size scale with the window's
// (the metrics are unhinted), so the margin in a window is its pixels there
// over its scale.
TEST(Art, EveryTextFitsItsBoxAtAReadableSize) {
    constexpr double kMarginPx = 2.5;
    double margin = 0;  // in stage pixels
    for (auto [w, h] : {std::pair{360, 640}, {388, 691}, {546, 972}, {971, 1728}, {1920, 1080}}) {
        margin = std::max(margin, kMarginPx / platform::fitScale(w, h));
    }
    Library l;
    platform::VectorDrawer d;
    std::size_t texts = 0, onBoxes = 0;
    for (const std::string& cls : l.lib().classNames()) {
        const eng::ClipArt* a = l.lib().art(cls);
        if (!a) continue;
        for (const eng::FrameArt& f : a->frames) {
            for (const eng::Shape& s : f.shapes) {
                if (s.kind != eng::ShapeKind::Text || s.text.empty()) continue;
                ++texts;
                auto fit = d.fitText(s);
                EXPECT_GE(fit.px, eng::kMinTextPx) << cls << ": " << s.text;
                EXPECT_TRUE(fit.fits) << cls << ": \"" << s.text << "\" at " << fit.px << " px in " << s.r.w << " x " << s.r.h;
                const eng::Shape* box = boxUnder(f, s);
                if (!box) continue;
                ++onBoxes;
                for (std::size_t i = 0; i < fit.lines.size(); ++i) {
                    const double w = fit.widths[i];
                    const double x = s.align == eng::TextAlign::Left    ? s.r.x
                                     : s.align == eng::TextAlign::Right ? s.r.right() - w
                                                                        : s.r.cx() - w / 2;
                    EXPECT_TRUE(x >= box->r.x + margin && x + w <= box->r.right() - margin)
                        << cls << ": \"" << fit.lines[i] << "\" from " << x << " to " << x + w << " on a box from " << box->r.x << " to "
                        << box->r.right() << ", less than " << kMarginPx << " px from its sides in the smallest window";
                }
            }
        }
    }
    EXPECT_GT(onBoxes, 100u);
    EXPECT_GT(texts, 100u);
    // the menu's tabs by name: every category's label in words, on its tab
    for (const stage::WindowDef& w : game::catalog().windows) {
        EXPECT_GT(w.label.size(), 2u) << w.windowClass;
        EXPECT_NE(w.label.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << w.label << ": a word, not a code";
    }
}

}  // namespace
