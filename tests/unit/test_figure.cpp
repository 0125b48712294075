// Every choice shows on the figure: each design (or value) of every category,
// put on the figure as the game starts, changes what the stage shows around
// it, and no two designs of a category leave it looking the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

}  // namespace
