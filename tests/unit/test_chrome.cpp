// The chrome of the buttons as a player reads it: the lock badge of a locked
// button leaves its label (a tile's number) readable, in the narrowest tiles
// too; the settings panel names the device language in words, whatever it is.
#include <gtest/gtest.h>

#include <string>

#include "app/game_setup.h"
#include "engine/fakes.h"
#include "engine/runtime.h"
#include "stage/shell.h"

namespace {

// Pairs, in the first frame of a class, the look placed as btMc with the lockLook badge placed as
// moveMc, then compares their rectangles from the art alone; no button is created and no frame
// runs.
TEST(Chrome, LockBadgesLeaveEveryLabelReadable) {
    eng::FakeServices fakes;
    eng::Runtime rt{fakes.services()};
    game::registerClasses(rt.library());
    const eng::Library& lib = rt.library();
    std::size_t badges = 0;
    // The count and the narrowest width only feed the two checks after the loop. Starting at 1e9
    // lets the first tile measured replace it.
    double narrowest = 1e9;
    for (const std::string& cls : lib.classNames()) {
        const eng::ClipArt* a = lib.art(cls);
        if (!a || a->frames.empty()) continue;
        const eng::Placement* look = nullptr;
        const eng::Placement* badge = nullptr;
        for (const eng::Placement& p : a->frames.front().children) {
            if (p.name == "btMc") look = &p;
            if (p.name == "moveMc" && p.cls == "lockLook") badge = &p;
        }
        // A class without both placements, such as a button that has no lock, is passed over and
        // not counted.
        if (!look || !badge) continue;
        const eng::ClipArt* l = lib.art(look->cls);
        const eng::ClipArt* b = lib.art(badge->cls);
        // front() on an empty vector is undefined, so the shapes are asserted before the reads
        // below.
        ASSERT_TRUE(l && !l->frames.empty() && !l->frames.front().shapes.empty()) << cls;
        ASSERT_TRUE(b && !b->frames.empty() && !b->frames.front().shapes.empty());
        const eng::Rect tile = l->frames.front().shapes.front().r;
        const eng::Rect lock = b->frames.front().shapes.front().r;
        // The badge's shape has its own offset inside the badge, so it is added to the placement:
        // a badge placed at x 30 whose shape starts at -5 begins at 25.
        const eng::Rect placed{badge->x + lock.x, badge->y + lock.y, lock.w, lock.h};
        ++badges;
        narrowest = std::min(narrowest, tile.w);
        EXPECT_TRUE(placed.x >= tile.x && placed.y >= tile.y && placed.right() <= tile.right() &&
                    placed.bottom() <= tile.bottom())
            << cls << ": the badge stays on its button";
        // The badge comes from the first frame, but a label may differ between the frames of the
        // look, so the text of each one is tested against it.
        for (const eng::FrameArt& f : l->frames) {
            for (const eng::Shape& s : f.shapes) {
                if (s.kind != eng::ShapeKind::Text || s.text.empty()) continue;
                EXPECT_FALSE(placed.intersects(s.r)) << cls << ": the badge covers \"" << s.text << "\" in a tile "
                                                     << tile.w << " wide";
            }
        }
    }
    // Without these two checks the loop would pass having matched no button, for instance after a
    // placement was renamed.
    EXPECT_GT(badges, 100u);
    EXPECT_LT(narrowest, 40) << "narrow tiles are among them";
}

TEST(Chrome, TheSettingsPanelNamesEveryDeviceLanguage) {
    eng::FakeServices fakes;
    eng::Runtime rt{fakes.services()};
    game::registerClasses(rt.library());
    const eng::ClipArt* line = rt.library().art("g76_mc_1275");
    ASSERT_TRUE(line);
    struct Case {
        const char* code;
        const char* name;
    };
    // a language the shell does not tell apart reads the English texts
    for (Case k : {Case{"ja", "Japanese"}, Case{"ko", "Korean"}, Case{"zh-TW", "Chinese (Taiwan)"}, Case{"zh-CN", "Chinese (China)"},
                   Case{"en", "English"}, Case{"fr", "English"}, Case{"", "English"}}) {
        SCOPED_TRACE(k.code);
        const int f = stage::LanguageClip::frameFor(k.code, true);
        // The frame number counts from 1 and the vector from 0, so both bounds are asserted before
        // f - 1 is used as an index.
        ASSERT_GE(f, 1);
        ASSERT_LE(static_cast<std::size_t>(f), line->frames.size());
        // The text shapes are joined before comparing, so a name split over several shapes still
        // matches, while any extra text on that frame fails.
        std::string said;
        for (const eng::Shape& s : line->frames[static_cast<std::size_t>(f - 1)].shapes) {
            if (s.kind == eng::ShapeKind::Text) said += s.text;
        }
        EXPECT_EQ(said, k.name);
    }
}

}  // namespace
