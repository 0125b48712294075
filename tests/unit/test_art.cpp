// The art library as a player sees it: every design of every part draws
// differently, every picture fits inside its tile, every text fits its box at a
// size that can be read.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/game_setup.h"
#include "engine/fakes.h"
#include "engine/runtime.h"
#include "platform/vector_drawer.h"
#include "stage/character.h"
#include "stage/menu.h"
#include "wardrobe/widgets/buttons.h"

namespace {

struct Library {
    eng::FakeServices fakes;
    eng::Runtime rt{fakes.services()};
    // all of it made, as a player who opens everything sees it
    Library() {
        game::registerClasses(rt.library());
        rt.library().makeAllArt();
    }
    eng::Library& lib() { return rt.library(); }
};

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

TEST(Art, EveryDesignOfEveryPartLooksDifferent) {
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

TEST(Art, EveryTextFitsItsBoxAtAReadableSize) {
    Library l;
    platform::VectorDrawer d;
    std::size_t texts = 0;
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
            }
        }
    }
    EXPECT_GT(texts, 100u);
    // the menu's tabs by name: every category's label in words, on its tab
    for (const stage::WindowDef& w : game::catalog().windows) {
        EXPECT_GT(w.label.size(), 2u) << w.windowClass;
        EXPECT_NE(w.label.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << w.label << ": a word, not a code";
    }
}

}  // namespace
