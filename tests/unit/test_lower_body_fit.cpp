// The lower body worn together, as the stage draws it: the hem and the panniers
// under every design of both bottoms rows, and the hands over all of them. Each
// part clip is drawn on its own, knowing nothing of what else is worn, so each
// piece has to fit every piece it may be worn with: the hem and the panniers
// hang from the waist under the skirt (no bare band between the skirt's edge and
// theirs), hidden at the hips, showing below the skirt; the arms hang in front,
// and whatever covers a forearm covers it over the skirts too.
//
//   DRESSUP_ART_MEASURES=1      prints what every pair measured
//   DRESSUP_ART_PICTURES=<dir>  writes each pair worn as PNG
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/png.h"
#include "tests/unit/figure_pictures.h"

namespace {

using figure_test::colourStep;
using figure_test::FigureRun;
using figure_test::Mask;
using figure_test::measuresPrinted;
using figure_test::Pick;
using figure_test::picturesFolder;

// Half the stage's size, as the figure's own test draws it: a pixel is two of
// the figure's units.
constexpr double kScale = 0.5;
// The figure from just above its waist to below its knees, arms and the widest
// skirts included, in the stage's coordinates; the figure's (x, y) lies at
// (kyaraX + x, kyaraY + y).
constexpr double kTop = 290;
constexpr eng::Rect kArea{stage::layout::kyaraX, stage::layout::kyaraY + kTop, 300, 340};
// A pixel changes visibly where a channel moves by 12 levels, as the figure's test counts it.
constexpr int kSeenStep = 12;

// Rows of the picture at figure heights, columns at figure x.
int rowAt(double y) { return static_cast<int>((y - kTop) * kScale); }
int columnAt(double x) { return static_cast<int>(x * kScale); }

// The waist, where the skirts begin, and the hips' lowest line, where the legs part.
constexpr double kWaist = 318, kHips = 400;
// The body's columns, hips and thighs, the arms beside them.
constexpr double kBodyHalf = 46;
// The forearms and hands, as the figure hangs them beside its hips, from the
// skirts' waist down (the left one; the right is its mirror image).
constexpr eng::Rect kLeftHand{56, 320, 40, 92};
// A bare band between two pieces: skin over three columns side by side or more (six units).
constexpr int kBand = 3;
// Below the skirt the piece is on top of the legs: of its opaque pixels there
// all but a few show. Where pale cloth lies over the pale slip a pixel may
// change too little to count; drawn under the legs, a third to four fifths of
// them stay hidden.
constexpr double kHiddenBelow = 0.15;

// Whether a pixel lies in the box of a forearm and hand.
bool inHandBox(int x, int y) {
    if (y < rowAt(kLeftHand.y) || y >= rowAt(kLeftHand.bottom())) return false;
    const bool left = x >= columnAt(kLeftHand.x) && x < columnAt(kLeftHand.right());
    const bool right = x >= columnAt(2 * 150 - kLeftHand.right()) && x < columnAt(2 * 150 - kLeftHand.x);
    return left || right;
}

// Shown below the skirt: at least a frill four units deep across forty.
constexpr int kShowsBelow = static_cast<int>(4 * 40 * kScale * kScale);

// Where two pictures differ visibly.
Mask changed(const eng::Bitmap& a, const eng::Bitmap& b) {
    Mask m(a.width, a.height);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const auto i = static_cast<std::size_t>(y * a.width + x);
            if (colourStep(a.pixels[i], b.pixels[i]) >= kSeenStep) m.set(x, y);
        }
    }
    return m;
}

const wardrobe::FormSpec& specOf(const std::string& row) {
    for (const wardrobe::FormSpec& s : game::wardrobe().specs) {
        if (s.row == row) return s;
    }
    throw std::runtime_error("no row " + row);
}

// The row's designs, without the choice that takes the piece off.
std::vector<Pick> piecesOf(const std::string& row) {
    std::vector<Pick> out;
    for (const Pick& p : figure_test::picksOf(specOf(row))) {
        if (p.target.design > 1) out.push_back(p);
    }
    return out;
}

// One piece worn on the figure as the game starts: what it covers drawn alone
// (where it hides half a ground or more) and the figure wearing it.
struct Worn {
    Mask covers{0, 0};  // where it hides half a ground or more
    Mask opaque{0, 0};  // where it hides the ground all but invisibly
    eng::Bitmap figure;
};

class LowerBody {
public:
    LowerBody() : bare_(picture()), body_(body()) {}

    const eng::Bitmap& bare() const { return bare_; }
    const Mask& bodyMask() const { return body_; }

    eng::Bitmap picture() { return run_.alone(run_.character(), 0xffffffffu, kArea); }

    void put(const Pick& p) { run_.put(*p.dress, p.target); }
    void takeOff(const Pick& p) { run_.put(*p.dress, {p.target.outer, 1, 0}); }

    // A clip of the figure alone over black and over white: where it hides more
    // of the ground than `step` lets through.
    Mask covers(const eng::Clip& c, int step) {
        const eng::Bitmap b = run_.alone(c, 0xff000000u, kArea), w = run_.alone(c, 0xffffffffu, kArea);
        Mask m(b.width, b.height);
        for (int y = 0; y < b.height; ++y) {
            for (int x = 0; x < b.width; ++x) {
                const auto i = static_cast<std::size_t>(y * b.width + x);
                if (colourStep(b.pixels[i], w.pixels[i]) < step) m.set(x, y);
            }
        }
        return m;
    }

    // The piece worn, its clip alone.
    Worn wear(const Pick& p) {
        put(p);
        const eng::Clip& part = *run_.partOf(*p.dress);
        Worn w{covers(part, 128), covers(part, kSeenStep), picture()};
        takeOff(p);
        return w;
    }

    // The figure itself, its body and limbs, as the game starts.
    Mask body() { return covers(*run_.character().child("bodyMc"), 128); }

    // The piece worn, the clip of its design alone: a sleeve without the arm it
    // is worn on. `touches` is where it shows at all.
    struct Design {
        Mask opaque{0, 0}, touches{0, 0};
    };
    Design wearDesign(const Pick& p) {
        put(p);
        const eng::Clip* part = run_.partOf(*p.dress);
        if (part && !p.dress->nested.empty()) part = part->child(p.dress->nested);
        Design d;
        if (part) d = {covers(*part, kSeenStep), covers(*part, 255 - kSeenStep)};
        takeOff(p);
        return d;
    }

private:
    FigureRun run_{kScale};
    eng::Bitmap bare_;
    Mask body_{0, 0};
};

// The figure's forearms and hands as the game starts: the pixels of its skin in
// their boxes, away from their outline.
Mask handsOf(const eng::Bitmap& bare) {
    const std::uint32_t skin = stage::skinColour(1);
    Mask m(bare.width, bare.height);
    for (const double x0 : {kLeftHand.x, 2 * 150 - kLeftHand.right()}) {
        for (int y = rowAt(kLeftHand.y); y < rowAt(kLeftHand.bottom()); ++y) {
            for (int x = columnAt(x0); x < columnAt(x0 + kLeftHand.w); ++x) {
                if (colourStep(bare.pixels[static_cast<std::size_t>(y * bare.width + x)], skin) <= 4) m.set(x, y);
            }
        }
    }
    return m.inner();
}

// What a piece worn under a skirt does there, measured against the figure
// wearing the skirt alone.
struct UnderFit {
    int overSkirt = 0;     // pixels of the skirt, away from its edge, the piece changes
    int gapColumns = 0;    // body columns, side by side, where it shows below the skirt, yet not from right under its edge
    int belowSkirt = 0;    // the piece's pixels shown below the skirt's lowest pixel in their column
    int belowOpaque = 0;   // of the piece's opaque pixels below the skirt, away from the hands,
    int belowHidden = 0;   //   those that do not show (something drawn over the piece there)
    int besideHips = 0;    // its pixels shown at the hips out past the skirt's sides, with nothing of it above them
    int handsCovered = 0;  // pixels of the hands it changes
};

UnderFit measure(const Worn& skirt, const Worn& both, const Worn& alone, const Mask& hands, const LowerBody& figure) {
    const Mask& under = alone.covers;
    const Mask underInner = alone.opaque.inner();
    UnderFit f;
    // the skirt where it is opaque, away from its antialiased edge
    const Mask shown = changed(both.figure, skirt.figure), skirtInner = skirt.opaque.inner(), changedFromBare = changed(both.figure, figure.bare());
    const int w = shown.w, h = shown.h, hips = rowAt(kHips);
    // the skirt's sides, row by row
    std::vector<int> rowLeft(static_cast<std::size_t>(h), w), rowRight(static_cast<std::size_t>(h), -1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!skirt.covers.at(x, y)) continue;
            rowLeft[static_cast<std::size_t>(y)] = std::min(rowLeft[static_cast<std::size_t>(y)], x);
            rowRight[static_cast<std::size_t>(y)] = std::max(rowRight[static_cast<std::size_t>(y)], x);
        }
    }
    int run = 0;  // gap columns side by side
    for (int x = 0; x < w; ++x) {
        int lowest = -1, highest = -1;  // the skirt's pixels in this column
        for (int y = 0; y < h; ++y) {
            if (skirt.covers.at(x, y)) {
                lowest = y;
                if (highest < 0) highest = y;
            }
        }
        for (int y = 0; y < h; ++y) {
            if (!shown.at(x, y)) continue;
            if (skirtInner.at(x, y)) ++f.overSkirt;
            if (lowest >= 0 && y > lowest) ++f.belowSkirt;
        }
        for (int y = lowest + 1; lowest >= 0 && y < h; ++y) {
            if (!underInner.at(x, y) || hands.at(x, y) || inHandBox(x, y)) continue;
            ++f.belowOpaque;
            f.belowHidden += !shown.at(x, y);
        }
        for (int y = 0; y < h; ++y) {
            if (!shown.at(x, y)) continue;
            // beside the skirt: out past its sides in this row, and not below any of it
            const bool pastSides = x < rowLeft[static_cast<std::size_t>(y)] || x > rowRight[static_cast<std::size_t>(y)];
            if (y <= hips && pastSides && (highest < 0 || y < highest)) ++f.besideHips;
        }
        // under the body a bare band between the skirt's edge and the piece is skin
        // between the skirt's edge and the piece below it, the figure's own body bare
        bool gap = false;
        if (std::abs(x - columnAt(150)) <= kBodyHalf * kScale && lowest >= 0) {
            int y = lowest + 1, bare = 0;
            for (; y < h && !under.at(x, y); ++y) bare += figure.bodyMask().at(x, y);
            gap = y < h && bare >= 2;
        }
        // a band of skin runs over some columns; a column or two is where two slanting edges meet (an opening's side)
        run = gap ? run + 1 : 0;
        if (run == kBand) f.gapColumns += kBand;
        if (run > kBand) ++f.gapColumns;
    }
    for (std::size_t i = 0; i < hands.on.size(); ++i) f.handsCovered += hands.on[i] && changedFromBare.on[i];
    return f;
}

// A row of bottoms worn with each design of a row worn under it.
struct FitCase {
    const char* bottoms;  // btmWin, btm2Win
    const char* under;    // susoWin, panieWin
    // Whether the bottoms' pieces are skirts that hide what is under them at the
    // hips. The second layer is worn over a skirt: some of its pieces are a belt
    // with tassels, bows at the hips, a sash, which the hem and panniers are
    // seen beside by design.
    bool skirts;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.bottoms << "_over_" << c.under; }

class LowerBodyFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LowerBodyFit, HemAndPanniersSitUnderEverySkirtAndTheHandsShowOverThem) {
    const FitCase& c = GetParam();
    static LowerBody body;
    const Mask hands = handsOf(body.bare());
    ASSERT_GT(std::count(hands.on.begin(), hands.on.end(), 1), 200) << "the figure's hands are not where the test looks for them";
    std::vector<std::pair<Pick, Worn>> unders;
    std::ostringstream faults;
    for (const Pick& u : piecesOf(c.under)) {
        Worn w = body.wear(u);
        // hanging from the waist, not floating on the thighs, even worn alone
        int top = w.covers.h;
        for (int y = w.covers.h - 1; y >= 0; --y) top = w.covers.at(columnAt(150), y) ? y : top;
        if (top > rowAt(kWaist + 12)) faults << "\n  " << c.under << " design " << u.target.design << ": begins below the waist";
        unders.emplace_back(u, std::move(w));
    }
    ASSERT_FALSE(unders.empty());
    const std::string folder = picturesFolder();
    for (const Pick& b : piecesOf(c.bottoms)) {
        const Worn skirt = body.wear(b);
        body.put(b);
        for (const auto& [u, alone] : unders) {
            body.put(u);
            const Worn both{alone.covers, alone.opaque, body.picture()};
            body.takeOff(u);
            const UnderFit f = measure(skirt, both, alone, hands, body);
            const std::string pair = std::string(c.bottoms) + " design " + std::to_string(b.target.design) + " over " + c.under + " design " +
                                     std::to_string(u.target.design);
            if (measuresPrinted()) {
                std::printf("%s: %d pixels over the skirt, %d gap columns, %d shown below (%d of %d hidden), %d beside the hips, %d of the hands covered\n",
                            pair.c_str(), f.overSkirt, f.gapColumns, f.belowSkirt, f.belowHidden, f.belowOpaque, f.besideHips, f.handsCovered);
            }
            if (!folder.empty()) {
                platform::writePng(folder + "/" + c.bottoms + "_" + std::to_string(b.target.design) + "_" + c.under + "_" +
                                       std::to_string(u.target.design) + ".png",
                                   both.figure);
            }
            // drawn under the skirt: no pixel of it over the skirt's own
            if (f.overSkirt > 0) faults << "\n  " << pair << ": drawn over the skirt in " << f.overSkirt << " pixels";
            // hanging from under the skirt's edge, with no band of skin between
            if (f.gapColumns > 0) faults << "\n  " << pair << ": a bare gap under the skirt's edge in " << f.gapColumns << " columns";
            // and seen below it, over the legs
            if (f.belowSkirt < kShowsBelow) faults << "\n  " << pair << ": shows only " << f.belowSkirt << " pixels below the skirt";
            if (f.belowHidden > kHiddenBelow * f.belowOpaque) {
                faults << "\n  " << pair << ": below the skirt " << f.belowHidden << " of its " << f.belowOpaque << " pixels are hidden (by the legs?)";
            }
            if (c.skirts && f.besideHips > 0) faults << "\n  " << pair << ": seen beside the skirt at the hips in " << f.besideHips << " pixels";
            if (f.handsCovered > 0) faults << "\n  " << pair << ": covers " << f.handsCovered << " pixels of the hands";
        }
        body.takeOff(b);
    }
    EXPECT_TRUE(faults.str().empty()) << faults.str();
}

// ---- the forearms over the skirts

// Whether a pixel shows the figure's skin as the game starts.
bool skinAt(const eng::Bitmap& b, int x, int y, int tolerance) {
    return colourStep(b.pixels[static_cast<std::size_t>(y * b.width + x)], stage::skinColour(1)) <= tolerance;
}

// The pieces of the lower body that reach the forearms: those that would hide
// them but for the hands drawn again over them.
std::vector<Pick> widestSkirts(LowerBody& body, const Mask& forearms) {
    std::vector<Pick> out;
    for (const char* row : {"btmWin", "btm2Win", "panieWin", "susoWin"}) {
        for (const Pick& p : piecesOf(row)) {
            const Worn w = body.wear(p);
            int reach = 0;
            for (std::size_t i = 0; i < forearms.on.size(); ++i) reach += forearms.on[i] && w.covers.on[i];
            if (reach > 0) out.push_back(p);
        }
    }
    return out;
}

// Whatever covers a forearm (a top's or a jacket's sleeve, the Sleeves row's
// sleeve, a hem flaring over the arm) lies over the widest skirts as over the
// arm: no bare skin is painted over it, and below its cuff the forearm and hand
// show, with no skirt between the cuff and the hand.
TEST(LowerBodyForearms, WhatCoversTheForearmLiesOverTheSkirtWithTheHandAtItsCuff) {
    static LowerBody body;
    const Mask forearms = handsOf(body.bare());
    const std::vector<Pick> skirts = widestSkirts(body, forearms);
    ASSERT_GE(skirts.size(), 3u) << "no skirt reaches the forearms' boxes";
    const std::string folder = picturesFolder();
    std::ostringstream faults;
    int sleeves = 0;  // pieces that cover some of a forearm
    for (const char* row : {"topsWin", "tops2Win", "colsetWin", "udeWin"}) {
        for (const Pick& p : piecesOf(row)) {
            const LowerBody::Design d = body.wearDesign(p);
            const Mask inner = d.opaque.inner();
            int covered = 0;
            for (std::size_t i = 0; i < forearms.on.size(); ++i) covered += forearms.on[i] && inner.on[i];
            sleeves += covered > 0;
            const std::string piece = std::string(row) + " " + std::to_string(p.target.outer) + "/" + std::to_string(p.target.design);
            for (const Pick& k : skirts) {
                body.put(k);
                body.put(p);
                const eng::Bitmap worn = body.picture();
                body.takeOff(p);
                body.takeOff(k);
                int skinOver = 0, skirtOver = 0;
                for (int y = 0; y < worn.height; ++y) {
                    for (int x = 0; x < worn.width; ++x) {
                        // where the piece hides the forearm's box, it shows, not skin
                        if (inHandBox(x, y) && inner.at(x, y) && skinAt(worn, x, y, 8)) ++skinOver;
                        // where nothing of it lies on the forearm, the forearm shows
                        if (forearms.at(x, y) && !d.touches.at(x, y) && !skinAt(worn, x, y, 16)) ++skirtOver;
                    }
                }
                const std::string pair = piece + " over " + k.dress->part + " " + std::to_string(k.target.design);
                if (measuresPrinted()) {
                    std::printf("%s: covers %d of the forearms, %d of skin over it, %d of the forearms hidden below it\n", pair.c_str(), covered,
                                skinOver, skirtOver);
                }
                if (!folder.empty()) {
                    platform::writePng(folder + "/forearm_" + row + "_" + std::to_string(p.target.outer) + "_" + std::to_string(p.target.design) +
                                           "_" + k.dress->part + "_" + std::to_string(k.target.design) + ".png",
                                       worn);
                }
                if (skinOver > 0) faults << "\n  " << pair << ": skin painted over it in " << skinOver << " pixels";
                if (skirtOver > 0) faults << "\n  " << pair << ": the forearm hidden between its cuff and the hand in " << skirtOver << " pixels";
            }
        }
    }
    EXPECT_GT(sleeves, 20) << "few pieces cover a forearm where the test looks for them";
    EXPECT_TRUE(faults.str().empty()) << faults.str();
}

const FitCase kFits[] = {
    {"btmWin", "susoWin", true},
    {"btmWin", "panieWin", true},
    {"btm2Win", "susoWin", false},
    {"btm2Win", "panieWin", false},
};

INSTANTIATE_TEST_SUITE_P(LowerBody, LowerBodyFit, ::testing::ValuesIn(kFits), [](const ::testing::TestParamInfo<FitCase>& i) {
    return std::string(i.param.bottoms) + "_over_" + i.param.under;
});

}  // namespace
