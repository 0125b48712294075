// The art kit every form's art is made of: shape builders, the palette of the
// chrome, and the pieces written once (button looks, windows, rows of buttons,
// panels and lists, colour swatches, unlock dialogs).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/library.h"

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

// Text in the box, at `size` pixels (0: from the box's height), never below the
// minimum size; bold unless told otherwise.
inline eng::Shape text(double x, double y, double w, double h, std::string t, std::uint32_t argb = 0xff202020,
                       double size = 0, bool bold = true, eng::TextAlign align = eng::TextAlign::Centre) {
    eng::Shape s = rect(x, y, w, h, argb, false);
    s.kind = eng::ShapeKind::Text;
    s.text = std::move(t);
    s.size = static_cast<float>(size);
    s.bold = bold;
    s.align = align;
    return s;
}

// A rounded box, its fill running from `top` to `bottom`, with an outline.
inline eng::Shape panel(double x, double y, double w, double h, std::uint32_t top, std::uint32_t bottom, double radius,
                        std::uint32_t line = 0, double lineWidth = 0, bool hit = true) {
    eng::Shape s = rect(x, y, w, h, top, hit);
    s.argb2 = bottom;
    s.radius = static_cast<float>(radius);
    s.line = line;
    s.lineWidth = static_cast<float>(lineWidth);
    return s;
}

// An outline only, rounded.
inline eng::Shape ring(double x, double y, double w, double h, std::uint32_t argb, double width, double radius) {
    eng::Shape s = rect(x, y, w, h, argb, false);
    s.kind = eng::ShapeKind::Frame;
    s.lineWidth = static_cast<float>(width);
    s.radius = static_cast<float>(radius);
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
// aspect kept, centred; they take no touches.
Shapes fit(const Shapes& in, eng::Rect from, double x, double y, double w, double h);
// The box the shapes cover (what is drawn, outlines included).
eng::Rect boundsOf(const Shapes& in);

// ---- palette of the chrome
inline constexpr std::uint32_t ink = 0xff3a2c48;
inline constexpr std::uint32_t paper = 0xfffffbfe;
inline constexpr std::uint32_t panelFill = 0xfff6effb;
inline constexpr std::uint32_t accent = 0xffe0609a;
inline constexpr std::uint32_t edgeColour = 0xffc9b6da;  // the outline of buttons and tiles
inline constexpr std::uint32_t tileTop = 0xffffffff, tileBottom = 0xfff3ecf8;
inline constexpr std::uint32_t chosenTop = 0xffffe4f0, chosenBottom = 0xffffc4dc;
// Text sizes: labels, titles; never below eng::kMinTextPx.
inline constexpr double kLabelPx = 15, kTitlePx = 20;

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

// A two-frame button look: frame 1 normal, frame 2 pressed or chosen; the label
// at `textPx` (0: from the button's height).
eng::ClipArt buttonLook(double w, double h, const std::string& label, double textPx = 0);
// A two-frame tile showing `icon` (already placed in the tile's picture box) with
// a label under it; `clips` lie over it on both frames, so they keep their
// frames across a press. `fill` colours the tile (0: the chrome's).
eng::ClipArt tileLook(const Shapes& icon, double w, double h, const std::string& label,
                      const std::vector<eng::Placement>& clips = {}, std::uint32_t fill = 0);
// Where a tile of w x h shows its picture, above its label.
eng::Rect pictureBox(double w, double h, bool labelled = true);

// A window: its ground and its strip's row.
void windowArt(eng::Library& lib, const std::string& window, const std::string& rowCls);
// A colour panel or hair design list: its band, title, close area and row.
void boxArt(eng::Library& lib, const std::string& cls, const std::string& title, const std::string& rowCls);

// One row of buttons side by side from the left mask, in the order given, its
// end showing at `bottm`, over a see-through ground (so a press between buttons
// still moves the row). `draw(k, w, h)` gives the look of the button in slot k,
// drawn in a box of w x h, when the look is first needed (so what it reads must
// outlive the library); a class that has its art already (a shared design tab)
// keeps it, scaled to the slot.
struct RowSlot {
    int slot = 0;  // the button is the row's child bt<slot>
    std::string cls;
    bool locked = false;
};
// `thumb(k, w, h)` gives the picture of slot k for a shared class, in the slot's
// box, when it is first needed: the tab wears it (wardrobe::designTabThumbClass),
// so one shared tab class shows each window's own design.
using SlotPicture = std::function<Shapes(int, double, double)>;
void rowArt(eng::Library& lib, const std::string& rowCls, const std::vector<RowSlot>& slots, std::int32_t bottm,
            double cap, double h, const std::function<eng::ClipArt(int, double, double)>& draw, double groundW = 0,
            const SlotPicture& thumb = {});
// Slots 1..n.
std::vector<RowSlot> slots(int n, const std::function<RowSlot(int)>& slot);

// The lock badge of a locked button (moveMc), placed where it hides no label.
inline constexpr double kBadgeW = 28, kBadgeH = 24;
// A button class over a look class: `look` on btMc and, when locked, the lock
// on moveMc. Both are made when a button of the class is first needed.
void buttonArt(eng::Library& lib, const std::string& cls, eng::Library::ArtMaker look, bool locked, double w, double h);
// A colour swatch's look.
eng::ClipArt swatchLook(double w, double h, std::uint32_t colour);

// The box of an unlock dialog where its item clip shows the locked item.
inline constexpr eng::Rect kPreviewBox{100, 290, 440, 330};

// What an unlock dialog's item clip shows of the item: its preview clips over
// `backing` and under `overlay`.
struct DialogItem {
    std::vector<eng::Placement> previews;
    Shapes backing;
    Shapes overlay;
};

// An unlock dialog: the item clip `itemCls` (offer, unlocked, not unlocked) with
// what `item()` gives (asked when the item clip is first needed, so what it
// reads must outlive the library) and the watch button; the close area on top.
void unlockDialogArt(eng::Library& lib, const std::string& dialog, const std::string& itemCls,
                     std::function<DialogItem()> item);

// The shared pieces: design tabs, the lock, the watch button, small close areas.
void widgetArt(eng::Library& lib);

}  // namespace art
