#include "art/wardrobe_art.h"

#include <algorithm>
#include <cmath>

#include "art/art_util.h"
#include "stage/character.h"
#include "stage/stage.h"
#include "wardrobe/widgets/buttons.h"

namespace art {

namespace L = stage::layout;
using eng::ClipArt;
using eng::FrameArt;
using eng::Placement;

double pitchOf(int n, std::int32_t bottm, double cap) {
    if (n <= 0) return cap;
    return std::min(cap, (kClearW + std::fabs(static_cast<double>(bottm))) / n);
}

void tabRow(eng::Library& lib, const std::string& rowClass, const std::vector<int>& tabs, std::int32_t bottm,
            double rowH) {
    double pitch = pitchOf(static_cast<int>(tabs.size()), bottm, 110);
    std::vector<Placement> placed;
    for (std::size_t k = 0; k < tabs.size(); ++k) {
        Placement p{"bt" + std::to_string(tabs[k]), wardrobe::designTabClass(tabs[k]),
                    kClearX + static_cast<double>(k) * pitch + 2, 0};
        p.sx = (pitch - 4) / kTabW;
        p.sy = rowH / kTabH;
        placed.push_back(p);
    }
    lib.setArt(rowClass, clip({frame({rect(kClearX, 0, static_cast<double>(tabs.size()) * pitch, rowH, 0x00000000)},
                                     placed)}));
}

void swatchButton(eng::Library& lib, const std::string& cls, double w, std::uint32_t colour, bool locked) {
    std::string look = cls + ".look";
    lib.setArt(look, clip({frame({rect(0, 0, w, kSwatchH, colour), outline(0, 0, w, kSwatchH, ink)}),
                           frame({rect(0, 0, w, kSwatchH, colour), outline(0, 0, w, kSwatchH, accent),
                                  outline(4, 4, w - 8, kSwatchH - 8, 0xffffffff)})}));
    std::vector<Placement> kids{{"btMc", look}};
    if (locked) kids.push_back({"moveMc", "lockLook", w - 30, kSwatchH - 26});
    lib.setArt(cls, clip({frame({}, kids)}));
}

void unlockDialogArt(eng::Library& lib, const std::string& dialog, const std::string& itemCls,
                     std::vector<Placement> previews, const std::vector<eng::Shape>& backing) {
    std::vector<eng::Shape> base = {rect(180, 330, 280, 240, 0xfffff6fa, false)};
    base.insert(base.end(), backing.begin(), backing.end());
    previews.push_back({"moveBtn", "watchBtn", 170, 690});
    auto unlocked = base, notUnlocked = base;
    unlocked.push_back(text(120, 600, 400, 60, "UNLOCKED", accent));
    notUnlocked.push_back(text(120, 600, 400, 60, "NOT UNLOCKED", ink));
    lib.setArt(itemCls, clip({frame(base, previews), frame(unlocked, previews), frame(notUnlocked, previews)}));
    lib.setArt(dialog, clip({frame({rect(70, 260, 500, 560, paper), outline(70, 260, 500, 560, ink),
                                    text(90, 272, 300, 40, "UNLOCK", ink)},
                                   {{"mMc", itemCls}, {"hitMc", "closeBox", 496, 268}})}));
}

void widgetArt(eng::Library& lib) {
    for (int n = 1; n <= 40; ++n) {
        std::string look = wardrobe::designTabClass(n) + ".look";
        lib.setArt(look, buttonLook(kTabW, kTabH, std::to_string(n), 0xfffdf9ff, 0xffffb8d8));
        lib.setArt(wardrobe::designTabClass(n), clip({frame({}, {{"btMc", look}})}));
    }
    lib.setArt("lockLook", clip({frame({rect(0, 0, 26, 22, 0xff6a6078), text(3, 4, 20, 14, "LOCK", 0xffffffff)}), frame({})}));
    lib.setArt("watchLook", clip({frame({rect(0, 0, 300, 90, 0xffd75f9a), text(10, 20, 280, 50, "WATCH AD", 0xffffffff)}),
                                  frame({rect(0, 0, 300, 90, 0xffb04878), text(10, 20, 280, 50, "WATCH AD", 0xffffffff)}),
                                  frame({rect(0, 0, 300, 90, 0xffc05888), text(10, 20, 280, 50, "WATCH AD", 0xffffffff)})}));
    lib.setArt("watchBtn", clip({frame({}, {{"btMc", "watchLook"}})}));
    lib.setArt("smallClose", clip({frame({rect(0, 0, 44, 30, 0xffffffff), outline(0, 0, 44, 30, ink), text(4, 3, 36, 24, "X", ink)})}));
}

void oneLevelArt(eng::Library& lib, const wardrobe::OneLevelCategory& cat, const Palette& palette) {
    const int n = cat.designCount();
    // window and its design row of tabs
    lib.setArt(cat.window, clip({frame({rect(0, 0, L::stageW, 122, 0xfff0e4f8)}, {{"swMc", cat.windowRowClass(), 0, L::rowY}})}));
    {
        std::vector<int> tabs;
        for (int d = 1; d <= n; ++d) tabs.push_back(d);
        tabRow(lib, cat.windowRowClass(), tabs, cat.windowBottm, L::rowH);
    }
    for (int d = 1; d <= n; ++d) {
        const wardrobe::ColourDesign& cd = cat.design(d);
        lib.setArt(cat.panelClass(d),
                   clip({frame({rect(0, kPanelY, L::stageW, kPanelH, 0xfff8eefc),
                                text(kClearX + 4, kPanelY + 4, 200, 24, cat.label + " " + std::to_string(d), ink)},
                               {{"hitMc", "smallClose", L::stageW - L::maskW - 50, kPanelY + 2},
                                {"swMc", cat.rowClass(d), 0, kPanelRowY}})}));
        double pitch = pitchOf(cd.colours, cd.bottm, 130);
        std::vector<Placement> buttons;
        for (int c = 1; c <= cd.colours; ++c) {
            std::string cls = cat.buttonClass(d, c);
            swatchButton(lib, cls, pitch - 6, palette(d, c), !cd.isFree(c));
            buttons.push_back({"bt" + std::to_string(c), cls, kClearX + (c - 1) * pitch + 3, 0});
        }
        lib.setArt(cat.rowClass(d), clip({frame({rect(kClearX, 0, cd.colours * pitch, kSwatchH, 0x00000000)}, buttons)}));
    }
    // the unlock dialog: the preview is the character's own part clip
    std::string part = cat.apply.onStage ? stage::partClass("stage", cat.part) : stage::partClass("kyara", cat.part);
    unlockDialogArt(lib, cat.dialog, cat.dialog + ".item", {{cat.preview.clip, part, L::kyaraX, 330}});
}

std::uint32_t eyeColour(int c) {
    static const std::uint32_t colours[] = {0xff6b4226, 0xff3d7cc9, 0xff3f9a56, 0xff8a5ac8, 0xff7d8590, 0xffc8404a, 0xffd9a420};
    return colours[static_cast<std::size_t>(std::clamp(c, 1, 7) - 1)];
}

void eyeArt(eng::Library& lib, const wardrobe::OneLevelCategory& cat) {
    std::string cls = stage::partClass("kyara", cat.part);
    eng::ClipArt* part = lib.mutableArt(cls);
    if (!part) return;
    for (int d = 1; d <= static_cast<int>(part->frames.size()); ++d) {
        // each design its own eye shape: height, width and spacing vary with the number
        double h = 12 + (d % 6) * 3, w = 24 + (d % 4) * 3, gap = 10 + (d % 3) * 4;
        double lx = 150 - gap / 2 - w, rx = 150 + gap / 2, y = 78 - h / 2;
        FrameArt& f = part->frames[static_cast<std::size_t>(d - 1)];
        f.shapes = {ellipse(lx, y, w, h, 0xffffffff, false), ellipse(rx, y, w, h, 0xffffffff, false)};
        if (d > 12) f.shapes.push_back(rect(lx - 2, y - 4, w + 4, 3, ink, false));
        if (d > 12) f.shapes.push_back(rect(rx - 2, y - 4, w + 4, 3, ink, false));
        eng::ClipArt* cv = lib.mutableArt(cls + "." + std::to_string(d) + ".cv");
        if (!cv) continue;
        double iw = std::min(w - 6, h + 2);
        for (int c = 1; c <= static_cast<int>(cv->frames.size()); ++c) {
            cv->frames[static_cast<std::size_t>(c - 1)].shapes = {
                ellipse(lx + (w - iw) / 2, y + 1, iw, h - 2, eyeColour(c), false),
                ellipse(rx + (w - iw) / 2, y + 1, iw, h - 2, eyeColour(c), false)};
        }
    }
}

}  // namespace art
