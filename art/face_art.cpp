#include "art/face_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "art/art_util.h"
#include "art/wardrobe_art.h"
#include "stage/character.h"
#include "stage/stage.h"
#include "wardrobe/face/face.h"

namespace art {

namespace L = stage::layout;
using eng::FrameArt;
using eng::Placement;
using eng::Shape;
using Shapes = std::vector<Shape>;

namespace {

constexpr std::uint32_t kFace = 0xffffe0c8;

// Twelve clearly different colours; designs pick from them by number.
std::uint32_t tone(int k) {
    static const std::array<std::uint32_t, 12> t = {0xffe0607a, 0xff5f8fd8, 0xff58b070, 0xffb070d0, 0xffe8a040, 0xff48b8b8,
                                                    0xffc85050, 0xff8090a0, 0xffd8c040, 0xff7060c0, 0xff60a0e0, 0xffa07050};
    return t[static_cast<std::size_t>(((k % 12) + 12) % 12)];
}

// The shapes moved and scaled from the box `from` into the box at (x, y, w, h), aspect kept.
Shapes fit(const Shapes& in, eng::Rect from, double x, double y, double w, double h) {
    double s = std::min(w / from.w, h / from.h);
    double ox = x + (w - from.w * s) / 2, oy = y + (h - from.h * s) / 2;
    Shapes out;
    for (Shape sh : in) {
        sh.r = {ox + (sh.r.x - from.x) * s, oy + (sh.r.y - from.y) * s, sh.r.w * s, sh.r.h * s};
        sh.hit = false;
        out.push_back(sh);
    }
    return out;
}

Shapes head() { return {ellipse(90, 20, 120, 140, kFace, false)}; }

// ---- drawings of each design, in the coordinates of the clip that shows it

// Brows over the eyes: thickness, width and height vary with the number; the
// second half are arched.
Shapes brows(int d) {
    double t = 3 + d % 4, w = 22 + (d % 5) * 3, y = 54 + (d % 3) * 3;
    std::uint32_t col = d % 2 ? 0xff5a3a28 : 0xff2c2024;
    Shapes s = {rect(150 - 8 - w, y, w, t, col, false), rect(158, y, w, t, col, false)};
    if (d > 11) {
        s.push_back(rect(150 - 8 - w * 0.7, y - 3, w * 0.4, t, col, false));
        s.push_back(rect(158 + w * 0.3, y - 3, w * 0.4, t, col, false));
    }
    return s;
}

eng::Rect mouthBox(int d) {
    double w = 16 + (d % 5) * 6, h = 5 + (d % 4) * 3;
    return {150 - w / 2, 122 - h / 2, w, h};
}

// The plain designs draw in their own colour, with a line across.
Shapes plainMouth(int d) {
    eng::Rect b = mouthBox(d);
    Shapes s = {ellipse(b.x, b.y, b.w, b.h, tone(d), false)};
    s.push_back(rect(b.x + 3, b.y + b.h / 2 - 1, b.w - 6, 2, d % 2 ? 0xffffffff : ink, false));
    return s;
}

std::uint32_t lipColour(int c) {
    static const std::array<std::uint32_t, 7> t = {0xffd86a78, 0xffc04a5a, 0xffe88a60, 0xffb03a80,
                                                   0xff8a3040, 0xffe8a0b0, 0xff7050a0};
    return t[static_cast<std::size_t>(std::clamp(c, 1, 7) - 1)];
}

Shapes colouredMouth(int d, int c) {
    eng::Rect b = mouthBox(d);
    return {ellipse(b.x, b.y, b.w, b.h, lipColour(c), false)};
}

// Design 1 is a bare face; the others blush both cheeks in a colour and size
// of the design, and the even ones add eye shadow.
Shapes makeup(int d) {
    if (d == 1) return {};
    std::uint32_t col = (tone(d) & 0x00ffffff) | 0xb0000000;
    double w = 12 + ((d - 1) / 6) * 8, h = 8 + (d % 4) * 2;
    Shapes s = {ellipse(112 - w / 2, 100, w, h, col, false), ellipse(188 - w / 2, 100, w, h, col, false)};
    if (d % 2 == 0) {
        std::uint32_t lid = (tone(d + 5) & 0x00ffffff) | 0x90000000;
        s.push_back(rect(112, 66, 30, 5, lid, false));
        s.push_back(rect(158, 66, 30, 5, lid, false));
    }
    return s;
}

constexpr eng::Rect kSky{0, 0, L::stageW, L::winY};

// The stage above the window area in a colour of the design, with 0 to 3
// bands and a row of dots on every other design.
Shapes backdrop(int d) {
    Shapes s = {rect(0, 0, L::stageW, L::winY, (tone(d) & 0x00ffffff) | 0x50000000, false)};
    int bands = (d - 1) / 12;
    for (int b = 0; b < bands; ++b) s.push_back(rect(0, 120.0 + b * 160, L::stageW, 40, 0x60ffffff, false));
    if (d % 2 == 0) {
        for (int k = 0; k < 6; ++k) s.push_back(ellipse(30 + k * 110, 620, 36, 36, 0x70ffffff, false));
    }
    return s;
}

constexpr eng::Rect kStaBox{20, 440, 140, 240};

// A stand beside the character: base, column and top, in a colour and shape of the design.
Shapes staItem(int d) {
    std::uint32_t col = tone(d * 5);
    double colW = 24 + (d % 3) * 14;
    Shapes s = {rect(30, 650, 120, 24, col, false), rect(90 - colW / 2, 520, colW, 130, col, false)};
    switch ((d - 1) / 6) {
        case 0: s.push_back(ellipse(50, 450, 80, 80, col, false)); break;
        case 1: s.push_back(rect(45, 470, 90, 50, col, false)); break;
        default: s.push_back(ellipse(30, 480, 120, 40, col, false)); break;
    }
    s.push_back(text(60, 590, 60, 30, std::to_string(d), 0xffffffff));
    return s;
}

// ---- the clip classes

void drawPartFrames(eng::Library& lib, const std::string& cls, const std::function<Shapes(int)>& draw) {
    eng::ClipArt* part = lib.mutableArt(cls);
    if (!part) return;
    for (int d = 1; d <= static_cast<int>(part->frames.size()); ++d) part->frames[static_cast<std::size_t>(d - 1)].shapes = draw(d);
}

eng::ClipArt buttonArt(const Shapes& icon, double w, double h, const std::string& label) {
    Shapes normal = {rect(0, 0, w, h, 0xfffdf9ff), outline(0, 0, w, h, ink)};
    Shapes chosen = {rect(0, 0, w, h, 0xffffc0dc), outline(0, 0, w, h, accent), outline(2, 2, w - 4, h - 4, accent)};
    for (const Shape& s : icon) {
        normal.push_back(s);
        chosen.push_back(s);
    }
    normal.push_back(text(2, h - 18, w - 4, 16, label, ink));
    chosen.push_back(text(2, h - 18, w - 4, 16, label, ink));
    return clip({frame(normal), frame(chosen)});
}

// The size of a button class drawn already: the first shape of its look.
eng::Rect lookSize(const eng::Library& lib, const std::string& cls) {
    const eng::ClipArt* a = lib.art(cls);
    if (!a || a->frames.empty() || a->frames[0].children.empty()) return {};
    const eng::ClipArt* look = lib.art(a->frames[0].children[0].cls);
    if (!look || look->frames.empty() || look->frames[0].shapes.empty()) return {};
    return look->frames[0].shapes[0].r;
}

// One row of buttons side by side, clear of the masks, its end showing at `bottm`.
// `icon(k, x, y, w, h)` draws what button k chooses into its box; a slot whose
// class has its art already (a shared design tab) keeps it.
void rowArt(eng::Library& lib, const std::string& rowCls, int n, std::int32_t bottm,
            const std::function<std::string(int)>& buttonCls, const std::function<bool(int)>& locked,
            const std::function<Shapes(int, double, double, double, double)>& icon) {
    double pitch = pitchOf(n, bottm, 110);
    double w = pitch - 4, h = L::rowH;
    std::vector<Placement> buttons;
    for (int k = 1; k <= n; ++k) {
        std::string cls = buttonCls(k), look = cls + ".look";
        buttons.push_back({"bt" + std::to_string(k), cls, kClearX + (k - 1) * pitch + 2, 0});
        if (eng::Rect r = lookSize(lib, cls); r.w > 0 && r.h > 0) {
            // scaled to the slot, as the one-level rows scale their tabs
            buttons.back().sx = w / r.w;
            buttons.back().sy = h / r.h;
            continue;
        }
        lib.setArt(look, buttonArt(icon(k, 2, 4, w - 4, h - 26), w, h, std::to_string(k)));
        std::vector<Placement> kids{{"btMc", look}};
        if (locked(k)) kids.push_back({"moveMc", "lockLook", w - 27, h - 42, 1, 1});
        lib.setArt(cls, clip({frame({}, kids)}));
    }
    // a see-through ground, so a press between buttons still moves the row
    lib.setArt(rowCls, clip({frame({rect(kClearX, 0, n * pitch, h, 0x00000000)}, buttons)}));
}

void windowArt(eng::Library& lib, const std::string& window, const std::string& rowCls) {
    lib.setArt(window, clip({frame({rect(0, 0, L::stageW, 122, 0xfff0e4f8)}, {{"swMc", rowCls, 0, L::rowY}})}));
}

// The dialog of a design locked as a whole: its preview clip placed in the item clip.
void dialogArt(eng::Library& lib, const std::string& dialog, Placement preview, const Shapes& backing) {
    unlockDialogArt(lib, dialog, dialog + ".item", {std::move(preview)}, backing);
}

// The face as the character shows it, moved into the item clip.
Shapes previewFace() { return fit(head(), {90, 20, 120, 140}, L::kyaraX + 90, 330 + 20, 120, 140); }

void stripCategoryArt(eng::Library& lib, const wardrobe::StripCategory& cat,
                      const std::function<Shapes(int, double, double, double, double)>& icon) {
    windowArt(lib, cat.window, cat.rowClass());
    rowArt(
        lib, cat.rowClass(), cat.designs, cat.windowBottm, [&cat](int k) { return cat.buttonClass(k); },
        [&cat](int k) { return cat.isLocked(k); }, icon);
}

// A face-part icon: the head with the design's shapes, scaled into the box.
std::function<Shapes(int, double, double, double, double)> faceIcon(std::function<Shapes(int)> draw, eng::Rect from) {
    return [draw = std::move(draw), from](int k, double x, double y, double w, double h) {
        Shapes s = head();
        for (const Shape& p : draw(k)) s.push_back(p);
        return fit(s, from, x, y, w, h);
    };
}

void faceParts(eng::Library& lib) {
    const std::string kuti = stage::partClass("kyara", "kutiMc");
    const wardrobe::OneLevelCategory& m = wardrobe::mouth();
    drawPartFrames(lib, stage::partClass("kyara", "mayuMc"), brows);
    drawPartFrames(lib, stage::partClass("kyara", "kesyouMc"), makeup);
    drawPartFrames(lib, stage::partClass("stage", "bgMc"), backdrop);
    drawPartFrames(lib, stage::partClass("stage", "staMc"), staItem);
    // a coloured mouth is drawn by its colour child, a plain one by its own frame
    drawPartFrames(lib, kuti, [&m](int d) { return d <= m.designCount() && m.design(d).hasPanel() ? Shapes{} : plainMouth(d); });
    for (int d = 1; d <= m.designCount(); ++d) {
        drawPartFrames(lib, kuti + "." + std::to_string(d) + ".cv", [d](int c) { return colouredMouth(d, c); });
    }
}

void mouthArt(eng::Library& lib) {
    const wardrobe::OneLevelCategory& m = wardrobe::mouth();
    oneLevelArt(lib, m, [](int, int c) { return lipColour(c); });
    // the window's row mixes the tabs of the coloured designs with design buttons
    rowArt(
        lib, m.windowRowClass(), m.designCount(), m.windowBottm,
        [&m](int d) { return m.design(d).hasPanel() ? wardrobe::designTabClass(d) : m.designButtonClass(d); },
        [&m](int d) { return !m.design(d).hasPanel() && !m.wholeKey(d).empty(); },
        [](int d, double x, double y, double w, double h) { return fit(plainMouth(d), {116, 104, 68, 36}, x, y, w, h); });
}

}  // namespace

void faceArt(eng::Library& lib) {
    faceParts(lib);
    mouthArt(lib);

    const eng::Rect faceBox{88, 18, 124, 144};  // the whole head
    stripCategoryArt(lib, wardrobe::eyebrows(), faceIcon(brows, faceBox));
    stripCategoryArt(lib, wardrobe::makeup(), faceIcon(makeup, faceBox));
    stripCategoryArt(lib, wardrobe::background(), [](int k, double x, double y, double w, double h) {
        Shapes s = {rect(0, 0, L::stageW, L::winY, paper, false)};
        for (const Shape& p : backdrop(k)) s.push_back(p);
        return fit(s, kSky, x, y, w, h);
    });
    stripCategoryArt(lib, wardrobe::sta(),
                     [](int k, double x, double y, double w, double h) { return fit(staItem(k), kStaBox, x, y, w, h); });
    stripCategoryArt(lib, wardrobe::skin(), [](int k, double x, double y, double w, double h) {
        return fit({ellipse(0, 0, 60, 70, stage::skinColour(k), false)}, {0, 0, 60, 70}, x, y, w, h);
    });

    // dialogs: the previews are the character's and the stage's own part clips
    const Placement onFace{"", "", L::kyaraX, 330, 1, 1};
    auto at = [](Placement p, const std::string& name, const std::string& cls) {
        p.name = name;
        p.cls = cls;
        return p;
    };
    dialogArt(lib, "kaiMayu", at(onFace, "mayuMc", stage::partClass("kyara", "mayuMc")), previewFace());
    dialogArt(lib, "kaiKsy", at(onFace, "kesyouMc", stage::partClass("kyara", "kesyouMc")), previewFace());
    dialogArt(lib, "kaibg", {"bgMc", stage::partClass("stage", "bgMc"), 205, 352, 0.36, 0.36}, {});
    dialogArt(lib, "kaista", {"staMc", stage::partClass("stage", "staMc"), 250, -90, 1, 1}, {});
    // skin: one frame per value, the face in that skin
    {
        std::vector<FrameArt> frames;
        for (int k = 1; k <= wardrobe::skin().designs; ++k) {
            frames.push_back(frame(fit({ellipse(0, 0, 120, 140, stage::skinColour(k), false)}, {0, 0, 120, 140}, 260, 360, 120, 140)));
        }
        lib.setArt("kaiBody.bodyMc", clip(frames));
        lib.setBehaviour("kaiBody.bodyMc", [] { return std::make_shared<stage::PartClip>(); });
    }
    dialogArt(lib, "kaiBody", {"bodyMc", "kaiBody.bodyMc", 0, 0, 1, 1}, {});
}

}  // namespace art
