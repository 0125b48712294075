/*
 * Builds the art of a three-level form (kind, design, colour) and paints the legwear the figure
 * wears. threeLevelArt registers clips in the library from the category's tables: the window holds
 * the kind strip, each kind gets a design list, each design a panel with its colour row, and each
 * kind an unlock dialog. legwearArt works the other way: it looks up part clips that already exist
 * and replaces the shapes of their frames, so those clips must be in the library before it runs.
 * Kinds, designs and colours are numbered from 1, hence the subtraction before each frame index.
 */
#include "art/legwear_art.h"

#include <algorithm>
#include <cmath>

#include "art/art_util.h"
#include "stage/character.h"
#include "stage/stage.h"
#include "wardrobe/widgets/buttons.h"

namespace art {

namespace L = stage::layout;
using eng::Placement;

namespace {

// the list and the panel share one band under the kind strip: the panel hides the list
constexpr double kBandY = kPanelY, kBandH = kPanelH, kListRowY = 122, kNavH = 100;

// Takes three fifths of each colour channel, rounded down, and forces full alpha: 0xfff4f0ea gives
// 0xff92908c. A channel ends at 153 at most, so it can't spill into its neighbour when the three
// are put together.
std::uint32_t darker(std::uint32_t argb) {
    auto ch = [argb](int shift) { return ((argb >> shift) & 0xffu) * 3 / 5; };
    return 0xff000000u | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace

// Numbers outside 1 to 12 are clamped before the index is taken, so 0 gives the first colour and
// 13 the twelfth.
std::uint32_t legwearColour(int c) {
    static const std::uint32_t colours[] = {0xfff4f0ea, 0xff2a2630, 0xffd8485a, 0xff4a78c8, 0xff58a868, 0xfff0c048,
                                            0xff9a64c8, 0xffff9ac0, 0xff8a5a3a, 0xff9aa4b0, 0xff38b0b0, 0xffe87a30};
    return colours[static_cast<std::size_t>(std::clamp(c, 1, 12) - 1)];
}

void threeLevelArt(eng::Library& lib, const wardrobe::ThreeLevelCategory& cat, const KindPalette& palette) {
    const int kinds = cat.kindCount();
    // window: its placed art with `hitMc`, and the kind strip
    lib.setArt(cat.window + ".hitMc", clip({frame({rect(0, 0, 30, 8, 0xffe0d0ec, false)})}));
    lib.setArt(cat.window, clip({frame({rect(0, 0, L::stageW, kBandY + kBandH, 0xfff0e4f8)},
                                       {{"hitMc", cat.window + ".hitMc", L::stageW / 2 - 15, 2},
                                        {"swMc", cat.windowRowClass(), 0, L::rowY}})}));
    {
        std::vector<int> tabs;
        for (int K = 1; K <= kinds; ++K) tabs.push_back(K);
        tabRow(lib, cat.windowRowClass(), tabs, 0, L::rowH);
    }
    for (int K = 1; K <= kinds; ++K) {
        const auto& designs = cat.designs(K);
        // design list: slot P holds the nav button of design frame P; slot 1 stays empty
        lib.setArt(cat.listClass(K), clip({frame({rect(0, kBandY, L::stageW, kBandH, 0xfff4ecfa)},
                                                 {{"swMc", cat.listRowClass(K), 0, kListRowY}})}));
        // The list does not scroll (bottm 0), so its buttons share the width between the masks,
        // with a pitch of at most 110.
        double navPitch = pitchOf(static_cast<int>(designs.size()), 0, 110);
        std::vector<Placement> navs;
        for (std::size_t k = 0; k < designs.size(); ++k) {
            const int F = designs[k].frame;
            std::string cls = cat.navClass(K, F);
            lib.setArt(cls + ".look", buttonLook(navPitch - 6, kNavH, std::to_string(F - 1), 0xfffdf9ff, 0xffffb8d8));
            lib.setArt(cls, clip({frame({}, {{"btMc", cls + ".look"}})}));
            // The child is named after the design's frame but placed by its index in the list: a
            // first design with frame 2 is bt2, labelled 1, at x 43. The 3 added here and the 6
            // taken off the width leave a gap of 6 between neighbours.
            navs.push_back({"bt" + std::to_string(F), cls, kClearX + static_cast<double>(k) * navPitch + 3, 0});
        }
        lib.setArt(cat.listRowClass(K),
                   clip({frame({rect(kClearX, 0, static_cast<double>(designs.size()) * navPitch, kNavH, 0x00000000)}, navs)}));

        for (const wardrobe::KindDesign& d : designs) {
            const int F = d.frame;
            // The colour row, 80 high from 146, ends at 226, inside the band that ends at 232.
            lib.setArt(cat.panelClass(K, F),
                       clip({frame({rect(0, kBandY, L::stageW, kBandH, 0xfff8eefc),
                                    text(kClearX + 4, kBandY + 4, 240, 24, cat.label + " " + cat.index(K, F), ink)},
                                   {{"hitMc", "smallClose", L::stageW - L::maskW - 50, kBandY + 2},
                                    {"swMc", cat.rowClass(K, F), 0, kPanelRowY}})}));
            double pitch = pitchOf(d.colours, d.bottm, 130);
            std::vector<Placement> buttons;
            for (int c = 1; c <= d.colours; ++c) {
                std::string cls = cat.buttonClass(K, F, c);
                swatchButton(lib, cls, pitch - 6, palette(K, F, c), !d.isFree(c));
                buttons.push_back({"bt" + std::to_string(c), cls, kClearX + (c - 1) * pitch + 3, 0});
            }
            // the ground spans the scroll room too, so the whole bound can be dragged
            double ground = std::max(d.colours * pitch, kClearW + std::fabs(static_cast<double>(d.bottm)));
            // With three colours at a pitch of 130 and bottm -200, the buttons take 390 but the
            // ground is 560 + 200 = 760 wide.
            lib.setArt(cat.rowClass(K, F), clip({frame({rect(kClearX, 0, ground, kSwatchH, 0x00000000)}, buttons)}));
        }

        // the dialog: the preview is the character's own part clip, legs in the box
        std::string dialog = cat.dialog(K);
        // The offset moves the legs from x 105..195, y 400..598 to x 275..365, y 350..548.
        unlockDialogArt(lib, dialog, dialog + ".item", {{cat.part, stage::partClass("kyara", cat.part), 170, -50}});
    }
}

void legwearArt(eng::Library& lib, const wardrobe::ThreeLevelCategory& cat) {
    std::string cls = stage::partClass("kyara", cat.part);
    eng::ClipArt* part = lib.mutableArt(cls);
    if (!part) return;
    constexpr double lx = 105, rx = 160, legW = 35, legTop = 400, ankle = 598;
    for (int K = 1; K <= cat.kindCount() && K <= static_cast<int>(part->frames.size()); ++K) {
        // the kind's legs carry the skin: bodyset() tints them
        part->frames[static_cast<std::size_t>(K - 1)].shapes = {
            tinted(rect(lx, legTop, legW, ankle - legTop, 0xffffe0c8, false)),
            tinted(rect(rx, legTop, legW, ankle - legTop, 0xffffe0c8, false))};
        // kind 1 reaches the hips, kind 2 the knees, kind 3 the ankles
        const double top = K == 1 ? 404 : (K == 2 ? 490 : 566);
        // Clip names nest by kind, then design: the colour clip of kind 2, design frame 3 is the
        // part class followed by .2., the nested name and .3.cv. A clip that isn't found skips
        // just its own branch.
        std::string ncls = cls + "." + std::to_string(K) + "." + cat.nested;
        eng::ClipArt* nested = lib.mutableArt(ncls);
        if (!nested) continue;
        for (const wardrobe::KindDesign& d : cat.designs(K)) {
            const int F = d.frame;
            if (F > static_cast<int>(nested->frames.size())) continue;
            // each design its own shoe: sole length and heel height vary with the frame
            double toe = 6 + (F % 3) * 5, heel = (F % 4) * 4;
            // Soles and heels belong to the design's frame and stay ink in every colour. Toes
            // point outwards and heels sit on the inner sides. Frame 2 has toe 16 and heel 8;
            // frame 4 has toe 11 and a heel of no height.
            nested->frames[static_cast<std::size_t>(F - 1)].shapes = {
                rect(lx - toe, ankle + 12, legW + toe, 6, ink, false), rect(lx + legW - 8, ankle + 18, 8, heel, ink, false),
                rect(rx, ankle + 12, legW + toe, 6, ink, false), rect(rx, ankle + 18, 8, heel, ink, false)};
            eng::ClipArt* cv = lib.mutableArt(ncls + "." + std::to_string(F) + ".cv");
            if (!cv) continue;
            // The clip's own frame count sets how many colours are drawn; frames past the twelfth
            // repeat the last colour.
            for (int c = 1; c <= static_cast<int>(cv->frames.size()); ++c) {
                std::uint32_t col = legwearColour(c), shoe = darker(col);
                std::vector<eng::Shape> s{rect(lx, top, legW, ankle - top, col, false),
                                          rect(rx, top, legW, ankle - top, col, false),
                                          rect(lx - toe, ankle, legW + toe, 12, shoe, false),
                                          rect(rx, ankle, legW + toe, 12, shoe, false)};
                // even designs are striped, odd ones have a cuff
                if (F % 2 == 0) {
                    // The bound keeps each stripe wholly above the ankle: kind 1 gets eight, from
                    // y 416 to 584, and kind 3 just one, at 578. Half-transparent white lets the
                    // stocking's colour show through.
                    for (double y = top + 12; y + 6 < ankle; y += 24) {
                        s.push_back(rect(lx, y, legW, 6, 0x80ffffff, false));
                        s.push_back(rect(rx, y, legW, 6, 0x80ffffff, false));
                    }
                } else {
                    // Added after the stocking so that it lies on top, and 2 wider on each side so
                    // that it stands out from the leg.
                    s.push_back(rect(lx - 2, top, legW + 4, 8, shoe, false));
                    s.push_back(rect(rx - 2, top, legW + 4, 8, shoe, false));
                }
                cv->frames[static_cast<std::size_t>(c - 1)].shapes = std::move(s);
            }
        }
    }
}

}  // namespace art
