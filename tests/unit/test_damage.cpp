// Damage: a window's frame in which nothing changed draws, uploads and
// presents nothing; each change that shows is drawn once, only where it
// lies, and the picture so made is the picture drawn whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/fakes.h"
#include "engine/raster.h"
#include "engine/runtime.h"
#include "platform/stage_canvas.h"
#include "platform/stage_notice.h"
#include "platform/vector_drawer.h"
#include "platform/window_painter.h"

namespace {

// A window without a display: it keeps what it was given as a texture would,
// the boxes uploaded and nothing else.
struct FakeScreen : platform::Screen {
    // At 0.5 two stage units make one window pixel. The cases below count on it: a move of 2 units
    // has to be drawn, one of 0.3 must not be.
    double scale = 0.5;
    bool hidden = false;
    // presents counts both kinds of call, shownAgain only the repeats of a picture already given,
    // so their difference is the number of newly drawn pictures.
    int presents = 0, shownAgain = 0;
    std::vector<eng::PixelBox> uploaded;  // by the last present
    eng::Bitmap texture;

    double stageScale() const override { return scale; }
    bool minimised() const override { return hidden; }
    // Only the listed boxes are copied, so a change the painter fails to list leaves old pixels in
    // the texture, and the comparison with whole() then fails.
    void present(const eng::Bitmap& frame, const std::vector<eng::PixelBox>& changed) override {
        ++presents;
        uploaded = changed;
        // A new size starts from zeroed pixels and keeps nothing of the old picture, so the
        // present that brings it must list boxes covering the whole frame.
        if (texture.width != frame.width || texture.height != frame.height) texture = eng::makeBitmap(frame.width, frame.height, 0);
        for (const eng::PixelBox& b : changed) {
            // x1 and y1 lie just outside the box: {10, 10, 40, 40} copies 30 by 30 pixels, and a
            // box with x0 equal to x1 copies none.
            for (int y = b.y0; y < b.y1; ++y) {
                for (int x = b.x0; x < b.x1; ++x) {
                    const auto i = static_cast<std::size_t>(y * frame.width + x);
                    texture.pixels[i] = frame.pixels[i];
                }
            }
        }
    }
    // Leaves uploaded and the texture as they were, since the picture is the one already held.
    void showAgain(const eng::Bitmap&) override {
        ++presents;
        ++shownAgain;
    }
};

eng::Shape rect(eng::Rect r, std::uint32_t argb, bool tinted = false) {
    eng::Shape s;
    s.r = r;
    s.argb = argb;
    s.tinted = tinted;
    return s;
}

eng::ClipArt art(std::vector<eng::FrameArt> frames) {
    eng::ClipArt a;
    a.frames = std::move(frames);
    return a;
}

eng::FrameArt frame(std::vector<eng::Shape> shapes, std::vector<eng::Placement> children = {}) {
    eng::FrameArt f;
    f.shapes = std::move(shapes);
    f.children = std::move(children);
    return f;
}

// A small stage in a window: a backdrop holding a panel (its colour takes a
// tint) with a tile on it (a second frame carries a dot), and a label of
// added shapes; a notice over them.
struct SmallStage {
    // The order of the members matters: the runtime is built from fakes, the canvas from the
    // cache, and the painter from the screen, canvas, runtime and notice, so each has to be
    // declared before what uses it.
    eng::FakeServices fakes;
    eng::Runtime rt{fakes.services()};
    eng::ClipPtr root;
    // Plain pointers into the tree, which own nothing. A test that takes a clip off the stage and
    // collects must not use its pointer afterwards.
    eng::Clip* panel = nullptr;
    eng::Clip* tile = nullptr;
    eng::Clip* label = nullptr;
    eng::ClipPtr kept;  // a clip a test holds off the stage
    platform::StageNotice notice;
    FakeScreen screen;
    // Shared with the fresh canvas in whole() and with the other drawers a test makes, so they all
    // draw through one cache.
    std::shared_ptr<platform::BitmapCache> cache = std::make_shared<platform::BitmapCache>();
    platform::StageCanvas canvas{cache};
    platform::WindowPainter painter{screen, canvas, rt, &notice};

    SmallStage() {
        eng::Library& lib = rt.library();
        // The placements add up: the panel stands at 40, 300 and the tile at 20, 20 in it, so the
        // tile starts at 60, 320 on the stage, which is 30, 160 in window pixels at scale 0.5.
        lib.setArt("backdrop", art({frame({rect({0, 0, 640, 1138}, 0xffe8e0f0)}, {{"panel", "panel", 40, 300}})}));
        lib.setArt("panel", art({frame({rect({0, 0, 560, 400}, 0xff8080c0, true)}, {{"tile", "tile", 20, 20}})}));
        lib.setArt("tile", art({frame({rect({0, 0, 100, 100}, 0xffd02020)}),
                                frame({rect({0, 0, 100, 100}, 0xff20a020)}, {{"dot", "dot", 40, 40}})}));
        lib.setArt("dot", art({frame({rect({0, 0, 20, 20}, 0xff101010)})}));
        root = rt.create("backdrop");
        // No art is set for this class; what it shows is the shape pushed into extraShapes, which
        // lets the tests change added shapes apart from the library's art.
        eng::ClipPtr l = rt.create("label");
        l->setName("label");
        l->extraShapes().push_back(rect({300, 800, 200, 40}, 0xff2040a0));
        root->addChild(l);
        rt.setRoot(root);
        rt.drain();
        panel = root->child("panel");
        tile = panel->child("tile");
        label = root->child("label");
    }

    // Frames as the window loop runs them: a tick, the notice's time, a paint.
    // Returns how many presented.
    int frames(int n) {
        // Counts from here, so a present made before the call, as resized() makes, is not in the
        // result.
        const int before = screen.presents;
        for (int i = 0; i < n; ++i) {
            // The paint comes last so that what the tick and the notice's clock change is drawn in
            // the same round.
            rt.advanceFrames(1);
            notice.update(rt.now());
            painter.paint();
        }
        return screen.presents - before;
    }

    // The stage drawn whole, as a fresh drawer would.
    eng::Bitmap whole() {
        // A new canvas has no earlier picture to build on, which makes its result the reference
        // for the texture put together from boxes. It reads the screen's present scale, so it
        // stays valid after a resize.
        platform::StageCanvas fresh(cache);
        return fresh.render(root.get(), &notice, screen.scale);
    }
};

// A plain sum: pixels shared by two boxes would count twice, so it equals the area covered only
// when the boxes lie apart.
long long areaOf(const std::vector<eng::PixelBox>& boxes) {
    long long a = 0;
    for (const eng::PixelBox& b : boxes) a += b.area();
    return a;
}

// The first paint has to give the whole picture; the sixty rounds after it must not present at
// all, and the list of noted clips must be empty at the end.
TEST(Damage, AFrameInWhichNothingChangedDrawsNothing) {
    SmallStage s;
    EXPECT_EQ(s.frames(1), 1) << "the first picture";
    EXPECT_TRUE(s.canvas.drewWhole());
    EXPECT_EQ(s.frames(60), 0);
    EXPECT_EQ(s.screen.texture.pixels, s.whole().pixels);
    EXPECT_EQ(s.rt.damage().noted().size(), 0u);
}

// One table row. An empty `before` means that the case starts from the plain stage.
struct Change {
    const char* what;
    std::function<void(SmallStage&)> before;  // set up, and drawn, first
    std::function<void(SmallStage&)> change;
    bool whole = false;  // the whole picture is drawn again
};

// The stage with what the case sets up first drawn, then at rest: its next
// frames draw nothing.
void atRestAfter(SmallStage& s, const Change& c) {
    // The first picture is drawn before the set-up so that the set-up is itself a change to a
    // resting stage. The last three frames prove that nothing is pending, so a present counted
    // later belongs to the case's own change.
    s.frames(1);
    if (c.before) c.before(s);
    s.frames(2);
    // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_EQ(s.frames(3), 0);
}

TEST(Damage, EachChangeThatShowsIsDrawnOnceWhereItLies) {
    // The smallest case is the move by 2 units, exactly one window pixel at scale 0.5. Cases that
    // undo something, such as clearing a tint, need `before` to bring that state on screen first.
    const Change changes[] = {
        {"moved", {}, [](SmallStage& s) { s.tile->setPos(300, 200); }},
        {"moved by one pixel of the window", {}, [](SmallStage& s) { s.tile->setPos(s.tile->x() + 2, s.tile->y()); }},
        {"scaled", {}, [](SmallStage& s) { s.tile->setScale(1.5, 0.5); }},
        {"another frame, with a child of its own", {}, [](SmallStage& s) { s.tile->gotoAndStop(2); }},
        {"back to the first frame, the child gone", [](SmallStage& s) { s.tile->gotoAndStop(2); },
         [](SmallStage& s) { s.tile->gotoAndStop(1); }},
        {"tinted", {}, [](SmallStage& s) { s.panel->setTint(0xff30c0a0); }},
        {"tinted otherwise", [](SmallStage& s) { s.panel->setTint(0xff30c0a0); }, [](SmallStage& s) { s.panel->setTint(0xffc03030); }},
        {"the tint cleared", [](SmallStage& s) { s.panel->setTint(0xff30c0a0); }, [](SmallStage& s) { s.panel->clearTint(); }},
        {"faded", {}, [](SmallStage& s) { s.tile->setAlpha(0.4); }},
        {"hidden", {}, [](SmallStage& s) { s.tile->setVisible(false); }},
        {"shown again", [](SmallStage& s) { s.panel->setVisible(false); }, [](SmallStage& s) { s.panel->setVisible(true); }},
        {"a child added", {}, [](SmallStage& s) { s.panel->addChild(s.rt.create("dot"))->setPos(400, 300); }},
        {"a child removed", {}, [](SmallStage& s) { s.panel->removeChild(s.tile); }},
        {"a child moved to another container",
         {},
         [](SmallStage& s) {
             // Holds a share of the tile while it changes parents, so that it outlives its removal
             // from the panel.
             eng::ClipPtr keep = s.tile->shared_from_this();
             s.root->addChild(keep);
         }},
        {"a subtree changed off the stage joins it",
         {},
         [](SmallStage& s) {
             // The frame, place and tint are set while the subtree is off the stage, so joining
             // the root has to be enough to get it drawn as it then stands.
             eng::ClipPtr p = s.rt.create("panel");
             p->child("tile")->gotoAndStop(2);
             p->setPos(40, 740);
             p->setTint(0xff203040);
             s.root->addChild(p);
         }},
        {"shapes added", {}, [](SmallStage& s) { s.label->extraShapes().push_back(rect({100, 1000, 50, 50}, 0xff000000)); }},
        {"shapes changed", {}, [](SmallStage& s) { s.label->extraShapes()[0].argb = 0xffa04020; }},
        {"the art of a class set again",
         {},
         [](SmallStage& s) { s.rt.library().setArt("dot", art({frame({rect({0, 0, 30, 30}, 0xff804000)})})); },
         true},
        {"a notice shown", {}, [](SmallStage& s) { s.notice.post("the store cannot be written", s.rt.now()); }},
        {"a notice changed", [](SmallStage& s) { s.notice.post("one", s.rt.now()); },
         [](SmallStage& s) { s.notice.post("and another", s.rt.now()); }},
        {"a notice gone", [](SmallStage& s) { s.notice.post("one", s.rt.now()); },
         [](SmallStage& s) { s.rt.advanceMs(platform::StageNotice::kShowMs); }},
        {"a notice over a change", [](SmallStage& s) { s.notice.post("one", s.rt.now()); },
         [](SmallStage& s) { s.root->addChild(s.rt.create("dot"))->setPos(300, 20); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        SmallStage s;
        ASSERT_NO_FATAL_FAILURE(atRestAfter(s, c));
        c.change(s);
        // One present in five frames means that the change was drawn and then dropped from the
        // damage; two would mean that it was drawn again.
        EXPECT_EQ(s.frames(5), 1) << "drawn once";
        EXPECT_EQ(s.canvas.drewWhole(), c.whole);
        const long long all = static_cast<long long>(s.screen.texture.width) * s.screen.texture.height;
        // A bound of half the picture is loose on purpose of the cases: a move uploads both the
        // old and the new place. Rows marked whole are exempt.
        if (!c.whole) {
            EXPECT_LT(areaOf(s.screen.uploaded), all / 2) << "only where it lies";
        }
        EXPECT_EQ(s.screen.texture.pixels, s.whole().pixels) << "the boxes uploaded make the picture";
        EXPECT_EQ(s.frames(5), 0) << "and not again";
    }
}

// The reverse of the table above: each row calls a setter or touches a clip, yet the picture stays
// the same, so no present may follow.
TEST(Damage, WhatChangesNothingThatShowsDrawsNothing) {
    const Change same[] = {
        {"the place it has", {}, [](SmallStage& s) { s.tile->setPos(s.tile->x(), s.tile->y()); }},
        {"the scale it has", {}, [](SmallStage& s) { s.tile->setScale(1, 1); }},
        {"shown, shown", {}, [](SmallStage& s) { s.tile->setVisible(true); }},
        {"its own alpha", {}, [](SmallStage& s) { s.tile->setAlpha(1); }},
        {"its own tint", [](SmallStage& s) { s.panel->setTint(0xff30c0a0); }, [](SmallStage& s) { s.panel->setTint(0xff30c0a0); }},
        {"no tint to clear", {}, [](SmallStage& s) { s.panel->clearTint(); }},
        {"the frame it shows", {}, [](SmallStage& s) { s.tile->gotoAndStop(1); }},
        {"a move of less than a pixel of the window", {}, [](SmallStage& s) { s.tile->setPos(s.tile->x() + 0.3, s.tile->y() - 0.2); }},
        {"changed and changed back before the next picture",
         {},
         [](SmallStage& s) {
             // Each change is undone before a paint, so the next picture equals the last one and
             // must not be presented, even though setters took effect in between.
             s.tile->gotoAndStop(2);
             s.tile->gotoAndStop(1);
             s.panel->setAlpha(0.5);
             s.panel->setAlpha(1);
             s.panel->setTint(0xff102030);
             s.panel->clearTint();
         }},
        {"touches and names", {},
         [](SmallStage& s) {
             s.tile->setTouchable(false);
             s.tile->setName("renamed");
         }},
        {"the added shapes read", {}, [](SmallStage& s) { (void)std::as_const(*s.label).extraShapes(); }},
        {"a clip never on the stage",
         {},
         [](SmallStage& s) {
             eng::ClipPtr p = s.rt.create("panel");
             p->setPos(5, 5);
             p->setVisible(false);
             p->child("tile")->gotoAndStop(2);
         }},
        {"a clip taken off the stage",
         [](SmallStage& s) {
             // The share in kept keeps the tile alive once the panel lets go of it, so the change
             // below works on a living clip that is off the stage.
             s.kept = s.tile->shared_from_this();
             s.panel->removeChild(s.tile);
         },
         [](SmallStage& s) {
             s.kept->setPos(0, 0);
             s.kept->gotoAndStop(2);
         }},
        {"a change inside a hidden container", [](SmallStage& s) { s.panel->setVisible(false); },
         [](SmallStage& s) { s.tile->gotoAndStop(2); }},
        {"a notice posted and gone between two frames", {},
         [](SmallStage& s) {
             // The notice is given a time past its end while the runtime's clock stands still, so
             // it comes and goes with no paint between.
             s.notice.post("brief", s.rt.now());
             s.notice.update(s.rt.now() + platform::StageNotice::kShowMs);
         }},
    };
    for (const Change& c : same) {
        SCOPED_TRACE(c.what);
        SmallStage s;
        ASSERT_NO_FATAL_FAILURE(atRestAfter(s, c));
        const int before = s.screen.presents;
        c.change(s);
        // Both terms are zero or more, so the sum is zero only if neither the change itself nor
        // the five frames presented. That holds whichever term is evaluated first.
        EXPECT_EQ(s.frames(5) + (s.screen.presents - before), 0);
    }
}

TEST(Damage, AClipThatLeavesAndGoesIsDrawnAwayAndForgotten) {
    SmallStage s;
    s.frames(1);
    // noted, then taken off the stage and destroyed before the next picture
    s.tile->setPos(300, 300);
    EXPECT_EQ(s.rt.damage().noted().size(), 1u);
    s.panel->removeChild(s.tile);
    EXPECT_EQ(s.rt.damage().noted().size(), 0u) << "the list holds no clip off the stage";
    // After this the tile may be destroyed, so the pointer is cleared and the rest of the test
    // does not touch it.
    s.rt.collect();
    s.tile = nullptr;
    // The list of noted clips is already empty, yet one present must follow: the place the tile
    // was drawn at has to be repainted without needing the clip.
    EXPECT_EQ(s.frames(2), 1);
    EXPECT_EQ(s.screen.texture.pixels, s.whole().pixels) << "where it was is drawn without it";

    // a whole subtree, with changes noted inside it
    eng::Clip* dot = s.panel->addChild(s.rt.create("dot"));
    s.frames(1);
    // Leaves changes at two depths, the dot and the panel that holds it. Removing the panel must
    // take both off the list, not just the clip named in the call.
    dot->setPos(100, 100);
    s.panel->setAlpha(0.5);
    s.root->removeChild(s.panel);
    EXPECT_EQ(s.rt.damage().noted().size(), 0u);
    s.rt.collect();
    EXPECT_EQ(s.frames(2), 1);
    EXPECT_EQ(s.screen.texture.pixels, s.whole().pixels);
}

TEST(Damage, OtherDrawingsOfTheTreeNeitherTakeNorSpoilTheWindowsDamage) {
    SmallStage s;
    s.frames(1);
    s.tile->gotoAndStop(2);
    s.panel->setPos(10, 200);
    // Compared again after the other drawings: a drawer that cleared the list would leave the
    // window with its old picture.
    const std::size_t noted = s.rt.damage().noted().size();
    ASSERT_GT(noted, 0u);
    // a screenshot, the shared picture and the icon draw the same tree through the same cache
    platform::StageCanvas shot(s.cache);
    shot.render(s.root.get(), &s.notice);
    platform::VectorDrawer shared(s.cache);
    eng::Bitmap picture = eng::makeBitmap(640, 1138, 0xffffffff);
    shared.draw(*s.root, picture);
    eng::Bitmap icon = eng::makeBitmap(64, 64, 0);
    shared.draw(*s.tile, icon);
    EXPECT_EQ(s.rt.damage().noted().size(), noted);
    EXPECT_EQ(s.frames(1), 1);
    EXPECT_EQ(s.screen.texture.pixels, s.whole().pixels);
    EXPECT_EQ(s.frames(3), 0);

    // a whole render into the window's own canvas leaves it a whole picture to draw next
    s.canvas.render(s.root.get(), nullptr, 1);
    // That render replaced the picture the canvas held with one at scale 1 and without the notice,
    // so boxes alone could not bring it up to date.
    EXPECT_EQ(s.frames(1), 1);
    EXPECT_TRUE(s.canvas.drewWhole());
}

TEST(Damage, TheWindowIsPresentedAgainWhenExposedAndNothingWhileMinimised) {
    SmallStage s;
    s.frames(1);
    s.painter.exposed();
    // The present is counted inside frames(), so exposed() only asks for it and the next paint
    // carries it out.
    EXPECT_EQ(s.frames(3), 1);
    EXPECT_EQ(s.screen.shownAgain, 1) << "shown again, nothing drawn";

    s.screen.hidden = true;
    s.tile->setPos(200, 100);
    s.painter.exposed();
    // Neither the move nor the exposure may present while the window is hidden, and neither may be
    // lost.
    EXPECT_EQ(s.frames(10), 0);
    s.screen.hidden = false;
    EXPECT_EQ(s.frames(3), 1) << "what changed meanwhile, drawn once back";
    // Still 1: the newly drawn picture also answers the exposure asked for while hidden, so no
    // separate repeat follows.
    EXPECT_EQ(s.screen.shownAgain, 1);
    EXPECT_EQ(s.screen.texture.pixels, s.whole().pixels);

    // resized: the last picture shown again at once, then the new size drawn whole
    s.screen.scale = 0.75;
    const int shown = s.screen.presents;
    s.painter.resized();
    // Here both presents happen inside resized() itself, before any frame runs. One repeats the
    // old picture, which takes shownAgain from 1 to 2, and the other brings the new size.
    EXPECT_EQ(s.screen.presents, shown + 2);
    EXPECT_EQ(s.screen.shownAgain, 2);
    EXPECT_TRUE(s.canvas.drewWhole());
    EXPECT_EQ(s.screen.texture.pixels, s.whole().pixels);
    EXPECT_EQ(s.frames(3), 0);

    // another density, seen at the next frame: the whole picture
    s.screen.scale = 0.6;
    // resized() is not called this time; the paint has to notice by itself that the scale differs
    // from the last picture's.
    EXPECT_EQ(s.frames(3), 1);
    EXPECT_TRUE(s.canvas.drewWhole());
    EXPECT_EQ(s.screen.texture.pixels, s.whole().pixels);
}

// The boxes drawn again: apart, within the picture, covering what was given,
// never many.
TEST(Damage, BoxesMergeIntoAFewApartThatCoverThemAll) {
    const eng::PixelBox within{0, 0, 400, 700};
    struct Case {
        const char* what;
        std::vector<eng::PixelBox> boxes;
        std::size_t parts;  // how many come out
        long long most;     // the most pixels they may cover
    };
    std::vector<eng::PixelBox> many;
    // Forty boxes of 12 by 9 spread by the two remainders. They start at most at 379, 679 and so
    // end by 391, 688, inside the picture, and none of them is cut.
    for (int i = 0; i < 40; ++i) many.push_back({(i * 37) % 380, (i * 53) % 680, (i * 37) % 380 + 12, (i * 53) % 680 + 9});
    std::vector<eng::PixelBox> row;
    // Six boxes 50 wide, one every 60, leave gaps of 10. Merged into one they run from 0 to 350,
    // hence the limit of 350 * 60.
    for (int i = 0; i < 6; ++i) row.push_back({i * 60, 500, i * 60 + 50, 560});
    // The limits are upper bounds, not exact areas. The box cut to the picture keeps 30 by 10
    // pixels under a limit of 500, and the two large boxes cover 240000 of 280000 pixels, enough
    // for one box to replace them.
    const Case cases[] = {
        {"none", {}, 0, 0},
        {"empty and outside", {{10, 10, 10, 40}, {500, 0, 600, 50}, {-50, -50, -1, -1}}, 0, 0},
        {"one, cut to the picture", {{-20, 690, 30, 800}}, 1, 50 * 10},
        {"the old place and the new, far apart", {{10, 10, 40, 40}, {300, 600, 330, 630}}, 2, 2 * 30 * 30},
        {"overlapping", {{10, 10, 60, 60}, {50, 50, 100, 100}, {90, 90, 120, 130}}, 1, 110 * 120},
        {"side by side along a row", row, 1, 350 * 60},
        {"many scattered", many, platform::StageCanvas::kMaxParts, 400 * 700 / 3},
        {"most of the picture", {{0, 0, 400, 300}, {0, 400, 400, 700}}, 1, 400 * 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<eng::PixelBox> out;
        platform::StageCanvas::merge(c.boxes, within, out);
        EXPECT_EQ(out.size(), c.parts);
        long long area = 0;
        for (const eng::PixelBox& o : out) area += o.area();
        EXPECT_LE(area, c.most);
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_FALSE(out[i].empty());
            EXPECT_TRUE(within.contains(out[i]));
            // Boxes that shared pixels would draw them twice, and the coverage sum below would
            // count them twice.
            for (std::size_t j = i + 1; j < out.size(); ++j) EXPECT_FALSE(out[i].intersects(out[j])) << i << " and " << j;
        }
        for (const eng::PixelBox& b : c.boxes) {
            // Only the part inside the picture has to be covered; a box wholly outside leaves
            // nothing to check.
            const eng::PixelBox in = b.cut(within);
            if (in.empty()) continue;
            // every pixel of it lies in some box out
            long long covered = 0;
            // Adding the cuts works because the boxes out lie apart: the sum reaches the area of
            // the box only if no pixel of it is missing.
            for (const eng::PixelBox& o : out) covered += o.cut(in).area();
            EXPECT_EQ(covered, in.area());
        }
    }
}

}  // namespace
