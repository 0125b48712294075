#include "art/kit.h"

#include <algorithm>
#include <cmath>

#include "stage/stage.h"
#include "wardrobe/widgets/buttons.h"

namespace art {

namespace L = stage::layout;
using eng::Placement;

Shapes fit(const Shapes& in, eng::Rect from, double x, double y, double w, double h) {
    double s = std::min(w / from.w, h / from.h);
    double ox = x + (w - from.w * s) / 2, oy = y + (h - from.h * s) / 2;
    Shapes out;
    for (eng::Shape sh : in) {
        sh.r = {ox + (sh.r.x - from.x) * s, oy + (sh.r.y - from.y) * s, sh.r.w * s, sh.r.h * s};
        sh.hit = false;
        out.push_back(sh);
    }
    return out;
}

double pitchOf(int n, std::int32_t bottm, double cap) {
    if (n <= 0) return cap;
    return std::min(cap, (kClearW + std::fabs(static_cast<double>(bottm))) / n);
}

eng::ClipArt buttonLook(double w, double h, const std::string& label, std::uint32_t fill, std::uint32_t chosen) {
    return clip({frame({rect(0, 0, w, h, fill), outline(0, 0, w, h, ink), text(4, 4, w - 8, h - 8, label, ink)}),
                 frame({rect(0, 0, w, h, chosen), outline(0, 0, w, h, accent), text(4, 4, w - 8, h - 8, label, ink)})});
}

eng::ClipArt tileLook(const Shapes& icon, double w, double h, const std::string& label,
                      const std::vector<eng::Placement>& clips) {
    Shapes normal = {rect(0, 0, w, h, 0xfffdf9ff), outline(0, 0, w, h, ink)};
    Shapes chosen = {rect(0, 0, w, h, 0xffffc0dc), outline(0, 0, w, h, accent), outline(2, 2, w - 4, h - 4, accent)};
    for (const eng::Shape& s : icon) {
        normal.push_back(s);
        chosen.push_back(s);
    }
    if (!label.empty()) {
        normal.push_back(text(2, h - 18, w - 4, 16, label, ink));
        chosen.push_back(text(2, h - 18, w - 4, 16, label, ink));
    }
    return clip({frame(normal, clips), frame(chosen, clips)});
}

eng::ClipArt swatchLook(double w, double h, std::uint32_t colour) {
    return clip({frame({rect(0, 0, w, h, colour), outline(0, 0, w, h, ink)}),
                 frame({rect(0, 0, w, h, colour), outline(0, 0, w, h, accent), outline(4, 4, w - 8, h - 8, 0xffffffff)})});
}

void windowArt(eng::Library& lib, const std::string& window, const std::string& rowCls) {
    lib.setArt(window, clip({frame({rect(0, 0, L::stageW, 122, 0xfff0e4f8)}, {{"swMc", rowCls, 0, L::rowY}})}));
}

void boxArt(eng::Library& lib, const std::string& cls, const std::string& title, const std::string& rowCls) {
    lib.setArt(cls, clip({frame({rect(0, kPanelY, L::stageW, kPanelH, 0xfff8eefc), text(kClearX + 4, kPanelY + 4, 240, 24, title, ink)},
                                {{"hitMc", "smallClose", L::stageW - L::maskW - 50, kPanelY + 2}, {"swMc", rowCls, 0, kPanelRowY}})}));
}

namespace {

// The size of a button class drawn already: the first shape of its look.
eng::Rect lookSize(const eng::Library& lib, const std::string& cls) {
    const eng::ClipArt* a = lib.art(cls);
    if (!a || a->frames.empty() || a->frames[0].children.empty()) return {};
    const eng::ClipArt* look = lib.art(a->frames[0].children[0].cls);
    if (!look || look->frames.empty() || look->frames[0].shapes.empty()) return {};
    return look->frames[0].shapes[0].r;
}

}  // namespace

void buttonArt(eng::Library& lib, const std::string& cls, eng::ClipArt look, bool locked, double w, double h) {
    std::string lookCls = cls + ".look";
    lib.setArt(lookCls, std::move(look));
    std::vector<Placement> kids{{"btMc", lookCls}};
    if (locked) kids.push_back({"moveMc", "lockLook", w - 30, h - 26});
    lib.setArt(cls, clip({frame({}, kids)}));
}

std::vector<RowSlot> slots(int n, const std::function<RowSlot(int)>& slot) {
    std::vector<RowSlot> out;
    for (int k = 1; k <= n; ++k) out.push_back(slot(k));
    return out;
}

void rowArt(eng::Library& lib, const std::string& rowCls, const std::vector<RowSlot>& slots, std::int32_t bottm,
            double cap, double h, const std::function<eng::ClipArt(int, double, double)>& draw, double groundW) {
    const int n = static_cast<int>(slots.size());
    double pitch = pitchOf(n, bottm, cap), w = pitch - 4;
    std::vector<Placement> buttons;
    for (int i = 0; i < n; ++i) {
        const RowSlot& s = slots[static_cast<std::size_t>(i)];
        buttons.push_back({"bt" + std::to_string(s.slot), s.cls, kClearX + i * pitch + 2, 0});
        if (eng::Rect r = lookSize(lib, s.cls); r.w > 0 && r.h > 0) {
            // a shared class keeps its art, scaled to the slot
            buttons.back().sx = w / r.w;
            buttons.back().sy = h / r.h;
            continue;
        }
        buttonArt(lib, s.cls, draw(s.slot, w, h), s.locked, w, h);
    }
    double ground = std::max(n * pitch, groundW);
    lib.setArt(rowCls, clip({frame({rect(kClearX, 0, ground, h, 0x00000000)}, buttons)}));
}

void unlockDialogArt(eng::Library& lib, const std::string& dialog, const std::string& itemCls,
                     std::vector<Placement> previews, const Shapes& backing) {
    Shapes base = {rect(kPreviewBox.x, kPreviewBox.y, kPreviewBox.w, kPreviewBox.h, 0xfffff6fa, false)};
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

}  // namespace art
