// The art kit every form's art is made of: shape builders, the palette of the
// chrome, and the pieces written once (button looks, windows, rows of buttons,
// panels and lists, colour swatches, unlock dialogs).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/runtime.h"

namespace art {

using Shapes = std::vector<eng::Shape>;

inline eng::Shape rect(double x, double y, double w, double h, std::uint32_t argb, bool hit = true) {
    eng::Shape s;
    s.kind = eng::ShapeKind::Rect;
    s.r = {x, y, w, h};
    s.argb = argb;
    s.hit = hit;
    return s;
}

inline eng::Shape ellipse(double x, double y, double w, double h, std::uint32_t argb, bool hit = true) {
    eng::Shape s = rect(x, y, w, h, argb, hit);
    s.kind = eng::ShapeKind::Ellipse;
    return s;
}

inline eng::Shape outline(double x, double y, double w, double h, std::uint32_t argb) {
    eng::Shape s = rect(x, y, w, h, argb, false);
    s.kind = eng::ShapeKind::Frame;
    return s;
}

inline eng::Shape text(double x, double y, double w, double h, std::string t, std::uint32_t argb = 0xff202020) {
    eng::Shape s = rect(x, y, w, h, argb, false);
    s.kind = eng::ShapeKind::Text;
    s.text = std::move(t);
    return s;
}

inline eng::Shape tinted(eng::Shape s) {
    s.tinted = true;
    return s;
}

inline eng::FrameArt frame(Shapes shapes, std::vector<eng::Placement> children = {}, std::string label = {}) {
    eng::FrameArt f;
    f.shapes = std::move(shapes);
    f.children = std::move(children);
    f.label = std::move(label);
    return f;
}

inline eng::ClipArt clip(std::vector<eng::FrameArt> frames, bool autoplay = false) {
    eng::ClipArt a;
    a.frames = std::move(frames);
    a.autoplay = autoplay;
    return a;
}

// The shapes moved and scaled from the box `from` into the box at (x, y, w, h),
// aspect kept; they take no touches.
Shapes fit(const Shapes& in, eng::Rect from, double x, double y, double w, double h);

// ---- palette of the chrome
inline constexpr std::uint32_t ink = 0xff302838;
inline constexpr std::uint32_t paper = 0xfffbf7ff;
inline constexpr std::uint32_t panelFill = 0xffefe6f7;
inline constexpr std::uint32_t accent = 0xffd75f9a;

// ---- layout of the wardrobe's pieces
// Where a row's content starts and the width between the two window masks.
inline constexpr double kClearX = 40;
inline constexpr double kClearW = 640 - 2 * 40;
// The shared design-tab look, scaled to each row's pitch.
inline constexpr double kTabW = 60, kTabH = 96;
// Colour panels and design lists: their band under the design row, their row, their tiles.
inline constexpr double kPanelY = 112, kPanelH = 120, kPanelRowY = 146, kSwatchH = 80;

// Pitch of n buttons in a row whose end shows at `bottm`: the row's content is as
// wide as the space between the masks plus the distance the strip scrolls.
double pitchOf(int n, std::int32_t bottm, double cap);

// A two-frame button look: frame 1 normal, frame 2 pressed or chosen.
eng::ClipArt buttonLook(double w, double h, const std::string& label, std::uint32_t fill = 0xfff4eef8,
                        std::uint32_t chosen = 0xffffc0dc);
// A two-frame tile showing `icon` (already placed in the tile's box) with a label;
// `clips` lie over it on both frames, so they keep their frames across a press.
eng::ClipArt tileLook(const Shapes& icon, double w, double h, const std::string& label,
                      const std::vector<eng::Placement>& clips = {});

// A window: its ground and its strip's row.
void windowArt(eng::Library& lib, const std::string& window, const std::string& rowCls);
// A colour panel or hair design list: its band, title, close area and row.
void boxArt(eng::Library& lib, const std::string& cls, const std::string& title, const std::string& rowCls);

// One row of buttons side by side from the left mask, in the order given, its
// end showing at `bottm`, over a see-through ground (so a press between buttons
// still moves the row). `draw(k, w, h)` gives the look of the button in slot k,
// drawn in a box of w x h; a class that has its art already (a shared design
// tab) keeps it, scaled to the slot.
struct RowSlot {
    int slot = 0;  // the button is the row's child bt<slot>
    std::string cls;
    bool locked = false;
};
void rowArt(eng::Library& lib, const std::string& rowCls, const std::vector<RowSlot>& slots, std::int32_t bottm,
            double cap, double h, const std::function<eng::ClipArt(int, double, double)>& draw, double groundW = 0);
// Slots 1..n.
std::vector<RowSlot> slots(int n, const std::function<RowSlot(int)>& slot);

// A button class over a look class: `look` on btMc and, when locked, the lock on moveMc.
void buttonArt(eng::Library& lib, const std::string& cls, eng::ClipArt look, bool locked, double w, double h);
// A colour swatch's look.
eng::ClipArt swatchLook(double w, double h, std::uint32_t colour);

// The box of an unlock dialog where its item clip shows the locked item.
inline constexpr eng::Rect kPreviewBox{180, 330, 280, 240};

// An unlock dialog: the item clip `itemCls` (offer, unlocked, not unlocked) with
// its preview clips over `backing` and the watch button; the close area on top.
void unlockDialogArt(eng::Library& lib, const std::string& dialog, const std::string& itemCls,
                     std::vector<eng::Placement> previews, const Shapes& backing = {});

// The shared pieces: design tabs, the lock, the watch button, small close areas.
void widgetArt(eng::Library& lib);

}  // namespace art
