#include "art/kit.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "art/pen.h"
#include "stage/stage.h"
#include "wardrobe/widgets/buttons.h"

namespace art {

namespace L = stage::layout;
using eng::Placement;

Shapes fit(const Shapes& in, eng::Rect from, double x, double y, double w, double h) {
    if (from.w <= 0 || from.h <= 0) return {};
    double s = std::min(w / from.w, h / from.h);
    double ox = x + (w - from.w * s) / 2, oy = y + (h - from.h * s) / 2;
    Shapes out = mapped(in, {s, s, ox - from.x * s, oy - from.y * s});
    for (eng::Shape& sh : out) sh.hit = false;
    return out;
}

eng::Rect boundsOf(const Shapes& in) {
    eng::Rect r;
    for (const eng::Shape& s : in) {
        if ((s.argb >> 24) == 0 && (s.argb2 >> 24) == 0 && (s.line >> 24) == 0) continue;
        eng::Rect b = s.r;
        double g = s.lineWidth / 2.0;
        r = r.united({b.x - g, b.y - g, b.w + 2 * g, b.h + 2 * g});
    }
    return r;
}

double pitchOf(int n, std::int32_t bottm, double cap) {
    if (n <= 0) return cap;
    return std::min(cap, (kClearW + std::fabs(static_cast<double>(bottm))) / n);
}

namespace {

double labelSize(double h) { return std::clamp(h * 0.4, kLabelPx, 26.0); }

}  // namespace

eng::ClipArt buttonLook(double w, double h, const std::string& label, double textPx) {
    const double r = std::min(12.0, h / 3), px = textPx > 0 ? textPx : labelSize(h);
    return clip({frame({panel(0, 0, w, h, tileTop, tileBottom, r, edgeColour, 2), text(3, 2, w - 6, h - 4, label, ink, px)}),
                 frame({panel(0, 0, w, h, chosenTop, chosenBottom, r, accent, 3), text(3, 2, w - 6, h - 4, label, ink, px)})});
}

eng::Rect pictureBox(double w, double h, bool labelled) {
    const double pad = std::clamp(w * 0.06, 2.0, 5.0);
    return {pad, pad, w - 2 * pad, h - 2 * pad - (labelled ? 16 : 0)};
}

eng::ClipArt tileLook(const Shapes& icon, double w, double h, const std::string& label,
                      const std::vector<eng::Placement>& clips, std::uint32_t fill) {
    const double r = std::min(10.0, w / 4);
    const std::uint32_t top = fill ? lighter(fill, 0.15) : tileTop, bottom = fill ? darker(fill, 0.08) : tileBottom;
    Shapes normal = {panel(0, 0, w, h, top, bottom, r, edgeColour, 2)};
    Shapes chosen = {panel(0, 0, w, h, fill ? top : chosenTop, fill ? bottom : chosenBottom, r, accent, 3)};
    for (const eng::Shape& s : icon) {
        normal.push_back(s);
        chosen.push_back(s);
    }
    if (!label.empty()) {
        normal.push_back(text(1, h - 19, w - 2, 17, label, 0xff6a5a7a, eng::kMinTextPx));
        chosen.push_back(text(1, h - 19, w - 2, 17, label, ink, eng::kMinTextPx));
    }
    chosen.push_back(ring(0, 0, w, h, accent, 3, r));
    return clip({frame(normal, clips), frame(chosen, clips)});
}

eng::ClipArt swatchLook(double w, double h, std::uint32_t colour) {
    const double r = std::min(12.0, w / 4);
    eng::Shape gloss = panel(5, 4, w - 10, h * 0.35, 0x60ffffff, 0x10ffffff, r * 0.7, 0, 0, false);
    return clip({frame({panel(0, 0, w, h, lighter(colour, 0.12), darker(colour, 0.12), r, darker(colour, 0.4), 2), gloss}),
                 frame({panel(0, 0, w, h, lighter(colour, 0.12), darker(colour, 0.12), r, accent, 3), gloss,
                        ring(4, 4, w - 8, h - 8, 0xffffffff, 2.5, r - 3)})});
}

void windowArt(eng::Library& lib, const std::string& window, const std::string& rowCls) {
    lib.setArt(window, clip({frame({rect(0, 0, L::stageW, 122, 0xfff3e9fa), rect(0, 120, L::stageW, 2, 0xffe2d2ee, false)},
                                   {{"swMc", rowCls, 0, L::rowY}})}));
}

void boxArt(eng::Library& lib, const std::string& cls, const std::string& title, const std::string& rowCls) {
    lib.setArt(cls, clip({frame({rect(0, kPanelY, L::stageW, kPanelH, 0xfffaf3fd), rect(0, kPanelY, L::stageW, 2, 0xffe6d6f0, false),
                                 text(kClearX + 6, kPanelY + 4, 420, 28, title, ink, kTitlePx - 2, true, eng::TextAlign::Left)},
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

namespace {

// Where a locked button's badge goes: its bottom right corner, unless the look
// writes a label along its foot there (a tile's number); then just above the
// label, so that both show, in a narrow tile too.
eng::Rect badgeBox(const eng::ClipArt& look, double w, double h) {
    eng::Rect badge{w - kBadgeW - 2, h - kBadgeH - 2, kBadgeW, kBadgeH};
    if (look.frames.empty()) return badge;
    double top = badge.y;
    for (const eng::Shape& s : look.frames.front().shapes) {
        if (s.kind != eng::ShapeKind::Text || s.text.empty() || !s.r.intersects(badge) || s.r.y < h / 2) continue;
        top = std::min(top, s.r.y - kBadgeH - 1);
    }
    badge.y = std::max(2.0, top);
    return badge;
}

}  // namespace

void buttonArt(eng::Library& lib, const std::string& cls, eng::Library::ArtMaker look, bool locked, double w, double h) {
    // the button's art and its look's class are made when a button of the class
    // is first made; the look is made then too, as the badge's place reads it
    lib.setArt(cls, [&lib, cls, look = std::move(look), locked, w, h]() mutable {
        std::string lookCls = cls + ".look";
        eng::ClipArt art = look();
        const eng::Rect badge = badgeBox(art, w, h);
        lib.setArt(lookCls, std::move(art));
        std::vector<Placement> kids{{"btMc", lookCls}};
        if (locked) kids.push_back({"moveMc", "lockLook", badge.x, badge.y});
        return clip({frame({}, kids)});
    });
}

std::vector<RowSlot> slots(int n, const std::function<RowSlot(int)>& slot) {
    std::vector<RowSlot> out;
    for (int k = 1; k <= n; ++k) out.push_back(slot(k));
    return out;
}

void rowArt(eng::Library& lib, const std::string& rowCls, const std::vector<RowSlot>& slots, std::int32_t bottm,
            double cap, double h, const std::function<eng::ClipArt(int, double, double)>& draw, double groundW,
            const SlotPicture& thumb) {
    const int n = static_cast<int>(slots.size());
    double pitch = pitchOf(n, bottm, cap), w = pitch - 4;
    // one copy of each, for every look and picture of the row made later
    auto drawing = std::make_shared<const std::function<eng::ClipArt(int, double, double)>>(draw);
    auto picture = std::make_shared<const SlotPicture>(thumb);
    // a class another row drew already keeps its art, scaled to the slot; its
    // size is read when this row is first shown, so that neither is made before
    std::vector<Placement> buttons;
    std::vector<std::size_t> shared;
    for (int i = 0; i < n; ++i) {
        const RowSlot& s = slots[static_cast<std::size_t>(i)];
        buttons.push_back({"bt" + std::to_string(s.slot), s.cls, kClearX + i * pitch + 2, 0});
        if (lib.hasArt(s.cls)) {
            shared.push_back(buttons.size() - 1);
            if (thumb) {
                // the picture it wears here is drawn in the look's own coordinates
                lib.setArt(wardrobe::designTabThumbClass(rowCls, s.slot), [&lib, cls = s.cls, picture, k = s.slot, w, h] {
                    const eng::Rect r = lookSize(lib, cls);
                    if (r.w <= 0 || r.h <= 0) return clip({frame({})});
                    return clip({frame(mapped((*picture)(k, w, h), {r.w / w, r.h / h, 0, 0}))});
                });
            }
            continue;
        }
        buttonArt(lib, s.cls, [drawing, k = s.slot, w, h] { return (*drawing)(k, w, h); }, s.locked, w, h);
    }
    double ground = std::max(n * pitch, groundW);
    lib.setArt(rowCls, [&lib, buttons = std::move(buttons), shared = std::move(shared), ground, w, h]() mutable {
        for (std::size_t i : shared) {
            if (eng::Rect r = lookSize(lib, buttons[i].cls); r.w > 0 && r.h > 0) {
                buttons[i].sx = w / r.w;
                buttons[i].sy = h / r.h;
            }
        }
        return clip({frame({rect(kClearX, 0, ground, h, 0x00000000)}, std::move(buttons))});
    });
}

void unlockDialogArt(eng::Library& lib, const std::string& dialog, const std::string& itemCls,
                     std::function<DialogItem()> item) {
    // the item clip's art is made when the dialog first opens; its overlay, a
    // class of its own, with it
    lib.setArt(itemCls, [&lib, itemCls, item = std::move(item)] {
        DialogItem it = item();
        const eng::Rect b = kPreviewBox;
        Shapes base = {panel(b.x, b.y, b.w, b.h, 0xfffff8fb, 0xfff7ecf6, 18, 0xffe8d2e6, 2, false)};
        base.insert(base.end(), it.backing.begin(), it.backing.end());
        std::vector<Placement> previews = std::move(it.previews);
        if (!it.overlay.empty()) {
            lib.setArt(itemCls + ".front", clip({frame(std::move(it.overlay))}));
            previews.push_back({"front", itemCls + ".front"});
        }
        previews.push_back({"moveBtn", "watchBtn", 170, 720});
        auto unlocked = base, notUnlocked = base;
        // the item shown unlocked: sparkles at the preview's corners and, where
        // the watch button stood, what to do now, in words on the dialog (in no
        // box, so that nobody takes them for a button)
        for (auto [x, y, r] : {std::tuple{b.x + 18, b.y + 20, 13.0}, std::tuple{b.right() - 20, b.y + 26, 10.0},
                               std::tuple{b.x + 26, b.bottom() - 24, 9.0}, std::tuple{b.right() - 24, b.bottom() - 20, 13.0}}) {
            unlocked.push_back(polygon(starPoints(x, y, r, r * 0.42), 0xffffc84a, 0xfff0a030, 1.2));
        }
        auto whatNow = [](Shapes& s, const char* second) {
            s.push_back(text(100, 730, 440, 34, "Close this, then", 0xff6a5a7a, 24, false));
            s.push_back(text(100, 766, 440, 34, second, 0xff6a5a7a, 24, false));
        };
        unlocked.push_back(text(100, 636, 440, 44, "Unlocked!", accent, 32));
        whatNow(unlocked, "tap it to wear it");
        // the video did not run to its end: how to have another go (a fresh
        // dialog offers the next video)
        notUnlocked.push_back(text(100, 636, 440, 44, "Not unlocked", ink, 26));
        whatNow(notUnlocked, "tap it to try again");
        return clip({frame(base, previews), frame(unlocked, previews), frame(notUnlocked, previews)});
    });
    lib.setArt(dialog, clip({frame({panel(60, 196, 520, 680, paper, 0xfff8f0fb, 28, edgeColour, 3),
                                    text(60, 214, 520, 52, "Unlock", ink, 36)},
                                   {{"mMc", itemCls}, {"hitMc", "closeBox", 504, 206}})}));
}

namespace {

// A padlock with a small play mark: locked, a video away.
Shapes padlock(double w, double h) {
    const std::uint32_t body = 0xff5a4870, light = 0xffffffff;
    Shapes s = {panel(0, 0, w, h, 0xf0706090, 0xf04a3a60, 7, 0xffffffff, 1.5, false)};
    s.push_back(strokeThrough({{6, 12}, {6, 7}, {10, 3.5}, {14, 7}, {14, 12}}, light, 2.2));
    s.push_back(panel(3, 11, 14, 10, light, 0xffe8e0f0, 2, 0, 0, false));
    s.push_back(ellipse(8.6, 14, 2.8, 3.6, body, false));
    s.push_back(polygon({corner(w - 9, 7), corner(w - 3, 12), corner(w - 9, 17)}, 0xffffd060));
    return s;
}

}  // namespace

void widgetArt(eng::Library& lib) {
    for (int n = 1; n <= 40; ++n) {
        std::string look = wardrobe::designTabClass(n) + ".look";
        // the number small in a corner: the row's picture of the design fills the tab
        lib.setArt(look, [n] { return tileLook({}, kTabW, kTabH, std::to_string(n)); });
        lib.setArt(wardrobe::designTabClass(n), [look] { return clip({frame({}, {{"btMc", look}})}); });
    }
    lib.setArt("lockLook", clip({frame(padlock(kBadgeW, kBadgeH)), frame({})}));
    auto watch = [](std::uint32_t top, std::uint32_t bottom) {
        Shapes s = {panel(0, 0, 300, 90, top, bottom, 45, darker(bottom, 0.3), 2)};
        s.push_back(ellipse(22, 19, 52, 52, 0xffffffff, false));
        s.push_back(polygon({corner(42, 32), corner(62, 45), corner(42, 58)}, bottom));
        s.push_back(text(80, 10, 210, 70, "Watch a video", 0xffffffff, 26));
        return frame(s);
    };
    lib.setArt("watchLook", clip({watch(0xffec7aae, 0xffd05088), watch(0xffd05088, 0xffa83868), watch(0xffe070a0, 0xffc05888)}));
    lib.setArt("watchBtn", clip({frame({}, {{"btMc", "watchLook"}})}));
    lib.setArt("smallClose", clip({frame({panel(0, 0, 44, 30, tileTop, tileBottom, 10, edgeColour, 2),
                                          strokeThrough({{16, 9}, {28, 21}}, ink, 3), strokeThrough({{28, 9}, {16, 21}}, ink, 3)})}));
}

}  // namespace art
