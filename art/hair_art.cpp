#include "art/hair_art.h"

#include <algorithm>
#include <cmath>

#include "art/art_util.h"
#include "stage/character.h"
#include "stage/stage.h"

namespace art {

namespace L = stage::layout;
using eng::Placement;

namespace {

constexpr double kButtonH = kSwatchH;
constexpr std::uint32_t kHairInk = 0xffa06040;         // drawn in the hair colour once tinted

// A row of buttons side by side from the left mask on, with a see-through
// ground so a press between buttons still moves the row.
eng::ClipArt rowArt(std::vector<Placement> buttons, double pitch, double h) {
    double w = static_cast<double>(buttons.size()) * pitch;
    return clip({frame({rect(kClearX, 0, w, h, 0x00000000)}, std::move(buttons))});
}

// The ground of a list or panel, with its close area clear of the right mask.
eng::ClipArt boxArt(const std::string& title, const std::string& rowCls) {
    return clip({frame({rect(0, kPanelY, L::stageW, kPanelH, 0xfff8eefc), text(kClearX + 4, kPanelY + 4, 240, 24, title, ink)},
                       {{"hitMc", "smallClose", L::stageW - L::maskW - 50, kPanelY + 2}, {"swMc", rowCls, 0, kPanelRowY}})});
}

// The drawings below fit the box x 76..224, y -16..150 of the character.
constexpr double kDrawX = 76, kDrawY = -16, kDrawW = 148, kDrawH = 166;

std::vector<eng::Shape> styleShapes(int s) {
    std::vector<eng::Shape> out{tinted(rect(88, 10, 124, 24, kHairInk, false))};
    // the fringe: a number of locks and a length of its own per style
    int locks = 2 + s % 5;
    double len = 16 + (s / 5) * 5, w = 124.0 / locks;
    for (int k = 0; k < locks; ++k) out.push_back(tinted(ellipse(88 + k * w, 22, w, len, kHairInk, false)));
    if (s % 3 == 0) {
        out.push_back(tinted(rect(80, 24, 14, 44 + s, kHairInk, false)));
        out.push_back(tinted(rect(206, 24, 14, 44 + s, kHairInk, false)));
    }
    return out;
}

std::vector<eng::Shape> designShapes(int s, int d) {
    double len = 36 + d * 9;
    std::vector<eng::Shape> out{tinted(rect(78, 30, 16, len, kHairInk, false)), tinted(rect(206, 30, 16, len, kHairInk, false))};
    if ((s + d) % 2 == 0) out.push_back(tinted(ellipse(130, -14, 40, 28, kHairInk, false)));
    return out;
}

std::vector<eng::Shape> ornamentShapes(int c) {
    std::uint32_t col = hairDesignColour(c);
    return {ellipse(92, 20, 22, 14, col, false), ellipse(186, 20, 22, 14, col, false)};
}

std::string designClipClass(const wardrobe::TwoLevelHairCategory& cat, int s) {
    return stage::partClass("kyara", cat.part) + "." + std::to_string(s) + "." + cat.designClip;
}

// The design clip of style s, drawn small inside a button look of w x h.
Placement iconOf(const wardrobe::TwoLevelHairCategory& cat, int s, double w, double h) {
    double k = std::min((w - 8) / kDrawW, (h - 8) / kDrawH);
    return {"rbMc", designClipClass(cat, s), (w - kDrawW * k) / 2 - kDrawX * k, (h - kDrawH * k) / 2 - kDrawY * k, k, k};
}

// A two-frame look holding the icon on both frames, so it stays across the press.
eng::ClipArt iconLook(double w, double h, std::uint32_t fill, const Placement& icon, const std::string& label) {
    std::vector<eng::Shape> ground{rect(0, 0, w, h, fill), text(4, 4, 30, 18, label, ink)};
    auto one = ground, two = ground;
    one.push_back(outline(0, 0, w, h, ink));
    two.push_back(outline(0, 0, w, h, accent));
    two.push_back(outline(3, 3, w - 6, h - 6, accent));
    return clip({frame(one, {icon}), frame(two, {icon})});
}

void dialogArt(eng::Library& lib, const std::string& dialog, const std::string& itemCls, const std::string& preview,
               const std::string& previewCls) {
    unlockDialogArt(lib, dialog, itemCls, {{preview, previewCls, L::kyaraX, 360}});
}

}  // namespace

std::uint32_t hairDesignColour(int c) {
    static const std::uint32_t colours[] = {0xffffffff, 0xff202020, 0xffe04050, 0xfff08a30, 0xfff0d040, 0xff60c060,
                                            0xff40b0c0, 0xff4070e0, 0xff8050d0, 0xffe070c0, 0xffc0a070, 0xff909aa8};
    return colours[static_cast<std::size_t>(std::clamp(c, 1, 12) - 1)];
}

void valueStripArt(eng::Library& lib, const wardrobe::StripCategory& cat) {
    lib.setArt(cat.window, clip({frame({rect(0, 0, L::stageW, 122, 0xfff0e4f8)}, {{"swMc", cat.rowClass(), 0, L::rowY}})}));
    double pitch = pitchOf(cat.designs, cat.windowBottm, 110), w = pitch - 6;
    std::vector<Placement> buttons;
    for (int k = 1; k <= cat.designs; ++k) {
        std::string cls = cat.buttonClass(k), look = cls + ".look";
        std::uint32_t col = stage::hairColour(k);
        lib.setArt(look, clip({frame({rect(0, 0, w, L::rowH, col), outline(0, 0, w, L::rowH, ink)}),
                               frame({rect(0, 0, w, L::rowH, col), outline(0, 0, w, L::rowH, accent),
                                      outline(4, 4, w - 8, L::rowH - 8, 0xffffffff)})}));
        lib.setArt(cls, clip({frame({}, {{"btMc", look}})}));
        buttons.push_back({"bt" + std::to_string(k), cls, kClearX + (k - 1) * pitch + 3, 0});
    }
    lib.setArt(cat.rowClass(), rowArt(std::move(buttons), pitch, L::rowH));
}

void twoLevelHairArt(eng::Library& lib, const wardrobe::TwoLevelHairCategory& cat) {
    // window and its style row
    lib.setArt(cat.window, clip({frame({rect(0, 0, L::stageW, 122, 0xfff0e4f8)}, {{"swMc", cat.rowClass(), 0, L::rowY}})}));
    {
        double pitch = pitchOf(cat.styleCount, cat.windowBottm, 110), w = pitch - 4;
        std::vector<Placement> buttons;
        for (int s = 1; s <= cat.styleCount; ++s) {
            std::string cls = cat.styleButtonClass(s), look = cls + ".look";
            bool tab = cat.hasTab(s);
            // the tabs that open a list stand out from the styles worn at once
            lib.setArt(look, buttonLook(w, L::rowH, std::to_string(s) + (tab ? "+" : ""), tab ? 0xffe8f0ff : 0xfffdf9ff));
            std::vector<Placement> kids{{"btMc", look}};
            if (cat.lockedWhole(s)) kids.push_back({"moveMc", "lockLook", w - 28, L::rowH - 26});
            lib.setArt(cls, clip({frame({}, kids)}));
            buttons.push_back({"bt" + std::to_string(s), cls, kClearX + (s - 1) * pitch + 2, 0});
        }
        lib.setArt(cat.rowClass(), rowArt(std::move(buttons), pitch, L::rowH));
    }
    if (!cat.lockedStyles.empty()) {
        dialogArt(lib, cat.wholeDialog(), cat.itemClass(cat.wholeDialog()), "h1", stage::partClass("kyara", cat.part));
    }

    for (const wardrobe::HairStyle& st : cat.designed) {
        const int s = st.style;
        std::string title = cat.label + " " + std::to_string(s);
        lib.setArt(cat.listClass(s), boxArt(title, cat.listRowClass(s)));
        double pitch = pitchOf(st.designs, st.listBottm, 130), w = pitch - 6;
        std::vector<Placement> buttons;
        for (int d = 1; d <= st.designs; ++d) {
            std::string cls = cat.designButtonClass(s, d), look = cls + ".look";
            // the icon's first frame is design 1, so the design-1 button needs no set-up
            lib.setArt(look, iconLook(w, kButtonH, 0xfffdf9ff, iconOf(cat, s, w, kButtonH), std::to_string(d)));
            lib.setArt(cls, clip({frame({}, {{"btMc", look}})}));
            buttons.push_back({"bt" + std::to_string(d), cls, kClearX + (d - 1) * pitch + 3, 0});
        }
        lib.setArt(cat.listRowClass(s), rowArt(std::move(buttons), pitch, kButtonH));

        for (int d = 2; d <= st.designs; ++d) {
            lib.setArt(cat.panelClass(s, d), boxArt(title + "-" + std::to_string(d), cat.panelRowClass(s, d)));
            double cp = pitchOf(st.colours, st.panelBottm, 130), cw = cp - 6;
            std::vector<Placement> colours;
            for (int c = 1; c <= st.colours; ++c) {
                std::string cls = cat.colourButtonClass(s, d, c), look = cls + ".look";
                lib.setArt(look, iconLook(cw, kButtonH, hairDesignColour(c), iconOf(cat, s, cw, kButtonH), ""));
                std::vector<Placement> kids{{"btMc", look}};
                if (!st.isFree(c)) kids.push_back({"moveMc", "lockLook", cw - 30, kButtonH - 26});
                lib.setArt(cls, clip({frame({}, kids)}));
                colours.push_back({"bt" + std::to_string(c), cls, kClearX + (c - 1) * cp + 3, 0});
            }
            lib.setArt(cat.panelRowClass(s, d), rowArt(std::move(colours), cp, kButtonH));
        }
        dialogArt(lib, cat.styleDialog(s), cat.itemClass(cat.styleDialog(s)), "rbMc", designClipClass(cat, s));
    }
}

void hairDrawings(eng::Library& lib, const wardrobe::TwoLevelHairCategory& cat) {
    std::string partCls = stage::partClass("kyara", cat.part);
    eng::ClipArt* part = lib.mutableArt(partCls);
    if (!part) return;
    for (int s = 1; s <= static_cast<int>(part->frames.size()); ++s) {
        part->frames[static_cast<std::size_t>(s - 1)].shapes = styleShapes(s);
        eng::ClipArt* design = lib.mutableArt(designClipClass(cat, s));
        if (!design) continue;
        for (int d = 1; d <= static_cast<int>(design->frames.size()); ++d) {
            design->frames[static_cast<std::size_t>(d - 1)].shapes = designShapes(s, d);
            eng::ClipArt* cv = lib.mutableArt(designClipClass(cat, s) + "." + std::to_string(d) + ".cv");
            if (!cv) continue;
            for (int c = 1; c <= static_cast<int>(cv->frames.size()); ++c) {
                cv->frames[static_cast<std::size_t>(c - 1)].shapes = ornamentShapes(c);
            }
        }
    }
}

}  // namespace art
