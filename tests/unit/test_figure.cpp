// Every choice shows on the figure: each design (or value) of every category,
// put on the figure as the game starts, changes what the stage shows around
// it, and no two designs of a category leave it looking the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/png.h"
#include "tests/unit/figure_pictures.h"

namespace {

using figure_test::FigureRun;
using figure_test::Pick;

// The figure is drawn at half the stage's size, about as the smallest window
// (360 x 640, the stage at 0.56) shows it. A pixel counts as changed when a
// channel moves by 12 levels or more (5%): a whole figure tinted that much
// darker is seen at once, while an outline redrawn the same changes nothing.
// A choice must change more than 48 such pixels, a patch about 7 x 7 there, the
// size of the iris: less is a fang, a freckle or a line under the fringe, easy
// to miss.
constexpr double kScale = 0.5;
constexpr int kStep = 12;
constexpr int kSeen = 48;

// The box of the pixels that differ between two pictures at all.
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
    Box united(const Box& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

// The pixels are read through their rows' pointers: the test also runs in an
// unoptimised build under the sanitizers.
Box changedBox(const eng::Bitmap& a, const eng::Bitmap& b) {
    Box box{a.width, a.height, -1, -1};
    const std::uint32_t *pa = a.pixels.data(), *pb = b.pixels.data();
    for (int y = 0; y < a.height; ++y) {
        const std::uint32_t *ra = pa + static_cast<std::ptrdiff_t>(y) * a.width, *rb = pb + static_cast<std::ptrdiff_t>(y) * a.width;
        if (std::equal(ra, ra + a.width, rb)) continue;
        int x0 = 0, x1 = a.width - 1;
        while (ra[x0] == rb[x0]) ++x0;
        while (ra[x1] == rb[x1]) --x1;
        box.x0 = std::min(box.x0, x0), box.x1 = std::max(box.x1, x1);
        box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
    }
    if (box.x1 < 0) return {};
    return box;
}

// The pixels inside the box that changed by kStep or more, counted up to `enough`.
int changedIn(const eng::Bitmap& a, const eng::Bitmap& b, const Box& box, int enough) {
    int n = 0;
    const std::uint32_t *pa = a.pixels.data(), *pb = b.pixels.data();
    for (int y = box.y0; y <= box.y1 && n < enough; ++y) {
        const std::uint32_t *ra = pa + static_cast<std::ptrdiff_t>(y) * a.width, *rb = pb + static_cast<std::ptrdiff_t>(y) * a.width;
        if (std::equal(ra + box.x0, ra + box.x1 + 1, rb + box.x0)) continue;
        for (int x = box.x0; x <= box.x1; ++x) {
            if (ra[x] != rb[x]) n += figure_test::colourStep(ra[x], rb[x]) >= kStep;
        }
    }
    return n;
}

std::string nameOf(const Pick& p) {
    std::string s = "design " + std::to_string(p.target.design);
    if (p.target.outer > 0) s = "style or kind " + std::to_string(p.target.outer) + ", " + s;
    return s;
}

// Where the figure and all it wears are drawn (wings, capes, a train, what the
// hands hold): the middle of the window area.
constexpr eng::Rect kFigureArea{150, 0, 340, stage::layout::winY};

TEST(Figure, EveryChoiceOfEveryCategoryChangesTheFigure) {
    FigureRun run(kScale);
    const eng::Bitmap startWhole = run.picture(), startFigure = run.picture(kFigureArea);
    for (const wardrobe::FormSpec& spec : game::wardrobe().specs) {
        const std::vector<Pick> picks = figure_test::picksOf(spec);
        ASSERT_FALSE(picks.empty()) << spec.row;
        // a backdrop or a stand is seen across the window; what the figure wears, on the figure
        const bool onStage = std::any_of(picks.begin(), picks.end(), [](const Pick& p) { return p.dress->holder == wardrobe::Holder::MainClip; });
        const eng::Rect area = onStage ? FigureRun::kWindowArea : kFigureArea;
        const eng::Bitmap& start = onStage ? startWhole : startFigure;
        struct Seen {
            eng::Bitmap picture;
            Box box;  // where it differs from the start
        };
        std::vector<Seen> seen;
        int asStarted = 0;
        for (const Pick& p : picks) {
            const figure_test::Worn before = run.worn(*p.dress);
            run.put(*p.dress, p.target);
            eng::Bitmap pic = run.picture(area);
            run.putBack(*p.dress, before);
            const Box box = changedBox(start, pic);
            // the choice the figure starts in leaves it as it is; any other shows
            if (box.empty()) {
                ++asStarted;
            } else {
                const int n = changedIn(start, pic, box, kSeen + 1);
                EXPECT_GT(n, kSeen) << spec.row << ": " << nameOf(p) << " changes only " << n << " pixels of the figure as it starts";
            }
            seen.push_back({std::move(pic), box});
        }
        EXPECT_LE(asStarted, 1) << spec.row << ": " << asStarted << " choices leave the figure as it starts";
        // a tint's values are steps along one scale: each is told from the start,
        // not from its neighbour
        if (std::any_of(picks.begin(), picks.end(), [](const Pick& p) { return p.dress->writesTint; })) continue;
        // from any design to any other: outside both boxes the two pictures are the start's
        for (std::size_t i = 0; i < seen.size(); ++i) {
            for (std::size_t j = i + 1; j < seen.size(); ++j) {
                const Box box = seen[i].box.united(seen[j].box);
                const int n = box.empty() ? 0 : changedIn(seen[i].picture, seen[j].picture, box, kSeen + 1);
                EXPECT_GT(n, kSeen) << spec.row << ": " << nameOf(picks[i]) << " and " << nameOf(picks[j]) << " differ in only " << n
                                    << " pixels on the figure";
            }
        }
    }
}

// ---- the hair against what is worn on the back

const wardrobe::FormSpec& specOf(const std::string& row) {
    for (const wardrobe::FormSpec& s : game::wardrobe().specs) {
        if (s.row == row) return s;
    }
    ADD_FAILURE() << "no row " << row;
    return game::wardrobe().specs.front();
}

// Where a clip alone hides the ground: over black and over white it differs by less than `step`.
figure_test::Mask hides(FigureRun& run, const eng::Clip& c, int step) {
    const eng::Bitmap b = run.alone(c, 0xff000000u, kFigureArea), w = run.alone(c, 0xffffffffu, kFigureArea);
    figure_test::Mask m(b.width, b.height);
    for (std::size_t i = 0; i < b.pixels.size(); ++i) m.on[i] = figure_test::colourStep(b.pixels[i], w.pixels[i]) < step;
    return m;
}

// Hair that hangs beside the body (twin tails, ringlets, a ponytail, long
// locks) lies over the wings and the bows worn on the back: none of them cuts
// it, whatever the style or its design, and each still shows beside it. (Worn
// on the figure as it starts, each shows at least half of what it draws: the
// art tests' own check.)
TEST(Figure, BackPiecesNeverCutTheHairAndStillShowBesideIt) {
    FigureRun run(kScale);
    const wardrobe::FormSpec& hair = specOf("hbWin");
    // every style plain, and every design once: a design is drawn alike on every style
    std::vector<Pick> hairs;
    std::set<int> designs;
    for (const Pick& p : figure_test::picksOf(hair)) {
        if (p.target.design <= 1 || designs.insert(p.target.design).second) hairs.push_back(p);
    }
    std::vector<Pick> pieces;
    for (const char* row : {"seaku1Win", "seaku2Win"}) {
        for (const Pick& p : figure_test::picksOf(specOf(row))) {
            if (p.target.design > 1) pieces.push_back(p);
        }
    }
    ASSERT_FALSE(hairs.empty());
    ASSERT_FALSE(pieces.empty());
    const std::string folder = figure_test::picturesFolder();
    for (const Pick& h : hairs) {
        const figure_test::Worn hairBefore = run.worn(*h.dress);
        run.put(*h.dress, h.target);
        const eng::Bitmap withHair = run.picture(kFigureArea);
        const figure_test::Mask hairInner = hides(run, *run.partOf(*h.dress), kStep).inner();
        for (const Pick& b : pieces) {
            const figure_test::Worn before = run.worn(*b.dress);
            run.put(*b.dress, b.target);
            const eng::Bitmap both = run.picture(kFigureArea);
            const figure_test::Mask piece = hides(run, *run.partOf(*b.dress), 128);
            run.putBack(*b.dress, before);
            int cut = 0, covers = 0, shows = 0;
            for (std::size_t i = 0; i < both.pixels.size(); ++i) {
                const bool changed = figure_test::colourStep(both.pixels[i], withHair.pixels[i]) >= kStep;
                cut += hairInner.on[i] && changed;
                covers += piece.on[i];
                shows += piece.on[i] && changed;
            }
            const double shown = covers ? static_cast<double>(shows) / covers : 0;
            const std::string pair = b.dress->part + " design " + std::to_string(b.target.design) + " with back hair " + nameOf(h);
            if (figure_test::measuresPrinted()) std::printf("%s: cuts %d pixels of the hair, shows %.0f%% of itself\n", pair.c_str(), cut, shown * 100);
            if (!folder.empty()) {
                platform::writePng(folder + "/back_" + b.dress->part + "_" + std::to_string(b.target.design) + "_hair_" + std::to_string(h.target.outer) +
                                       "_" + std::to_string(h.target.design) + ".png",
                                   both);
            }
            EXPECT_EQ(cut, 0) << pair << ": drawn over " << cut << " pixels of the hair";
            EXPECT_GT(shows, kSeen) << pair << ": shows in only " << shows << " pixels";
        }
        run.putBack(*h.dress, hairBefore);
    }
}

// ---- a piece worn at the head, in its unlock dialog

// An ornament worn at the head (an earring, a charm, a hairpin, a clip) is
// previewed hanging by the head as the character starts: in its dialog the
// head round it is the stage's own, face and hair, placed and scaled as the
// preview places the piece.
TEST(Figure, APieceWornAtTheHeadIsPreviewedOnTheHeadAsWorn) {
    struct Case {
        const char* row;
        const char* opener;
        int design, colour;  // a locked colour, which opens the dialog
    };
    const Case cases[] = {
        {"mimiakuWin", "mimiaku1Add", 3, 3},
        {"mgWin", "mg1Add", 3, 2},
        {"makuWin", "maku1Add", 3, 3},
        {"hakuWin", "haku1Add", 3, 3},
    };
    // the head, in the figure's coordinates: the face, the ears and the hair round them
    constexpr eng::Rect kHead{76, 20, 148, 150};
    platform::VectorDrawer drawer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        widget_test::WidgetRun run;
        const std::vector<Pick> picks = figure_test::picksOf(specOf(c.row));
        const auto pick = std::find_if(picks.begin(), picks.end(), [&](const Pick& p) { return p.target.design == c.design; });
        ASSERT_NE(pick, picks.end());
        pick->dress->apply(*run.root, {pick->target.outer, c.design, c.colour});
        run.drain();
        run.root->btSet = c.design;
        run.root->cvSet = c.colour;
        ASSERT_TRUE(run.main()->callOp(c.opener));
        run.drain();
        eng::Clip* dialog = run.dialog();
        ASSERT_NE(dialog, nullptr);
        const eng::Clip* preview = dialog->child("mMc") ? dialog->child("mMc")->child(pick->dress->part) : nullptr;
        ASSERT_NE(preview, nullptr);
        const eng::Transform place = preview->globalTransform();

        // the dialog as it shows, and the character's parts alone over black and white, laid where the preview lies
        const int w = static_cast<int>(stage::layout::stageW), h = static_cast<int>(stage::layout::stageH);
        eng::Bitmap shown = eng::makeBitmap(w, h, 0xffffffffu), onWhite = shown, onBlack = eng::makeBitmap(w, h, 0xff000000u);
        drawer.drawOpaque(*dialog, shown, dialog->parent()->globalTransform());
        for (const auto& part : run.character()->children()) {
            ASSERT_EQ(part->localTransform().tx, 0);
            ASSERT_EQ(part->localTransform().ty, 0);
            drawer.drawOpaque(*part, onWhite, place);
            drawer.drawOpaque(*part, onBlack, place);
        }
        const int x0 = static_cast<int>(place.tx + kHead.x * place.sx), x1 = static_cast<int>(place.tx + kHead.right() * place.sx);
        const int y0 = static_cast<int>(place.ty + kHead.y * place.sy), y1 = static_cast<int>(place.ty + kHead.bottom() * place.sy);
        ASSERT_TRUE(x0 >= 1 && y0 >= 1 && x1 < w - 1 && y1 < h - 1);
        // where the head is drawn on the stage, away from its lines (which the
        // two draw a fraction of a pixel apart), the preview shows its colour
        // there or a pixel away
        auto at = [&](const eng::Bitmap& b, int x, int y) { return b.pixels[static_cast<std::size_t>(y * w + x)]; };
        auto within = [&](const eng::Bitmap& b, int x, int y, std::uint32_t colour, bool all) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((figure_test::colourStep(at(b, x + dx, y + dy), colour) < kStep) != all) return !all;
                }
            }
            return all;
        };
        int compared = 0, amiss = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t head = at(onWhite, x, y);
                if (figure_test::colourStep(head, at(onBlack, x, y)) >= kStep || !within(onWhite, x, y, head, true)) continue;
                ++compared;
                amiss += !within(shown, x, y, head, false);
            }
        }
        if (figure_test::measuresPrinted()) std::printf("%s: %d of the head's %d pixels amiss in the preview\n", c.row, amiss, compared);
        if (const std::string folder = figure_test::picturesFolder(); !folder.empty()) {
            platform::writePng(folder + "/preview_" + c.row + ".png", shown);
            platform::writePng(folder + "/preview_" + c.row + "_head.png", onWhite);
        }
        EXPECT_GT(compared, (x1 - x0) * (y1 - y0) / 2) << "the head is not where the preview places the piece";
        EXPECT_LE(amiss, compared / 100) << amiss << " of the head's " << compared << " pixels differ in the preview";
    }
}

}  // namespace
