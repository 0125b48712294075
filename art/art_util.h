// Small builders for placeholder art.
#pragma once

#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/runtime.h"

namespace art {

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

inline eng::FrameArt frame(std::vector<eng::Shape> shapes, std::vector<eng::Placement> children = {},
                           std::string label = {}) {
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

// A two-frame button look: frame 1 normal, frame 2 pressed or chosen.
eng::ClipArt buttonLook(double w, double h, const std::string& label, std::uint32_t fill = 0xfff4eef8,
                        std::uint32_t chosen = 0xffffc0dc);

// ---- rows of buttons ------------------------------------------------------------
// Where a row's content starts and the width between the two window masks.
inline constexpr double kClearX = 40;
inline constexpr double kClearW = 640 - 2 * 40;
// The shared design-tab look, scaled to each row's pitch.
inline constexpr double kTabW = 60, kTabH = 96;
// Colour panels: their band under the design row, their row, their swatches.
inline constexpr double kPanelY = 112, kPanelH = 120, kPanelRowY = 146, kSwatchH = 80;

// Pitch of n buttons in a row whose end shows at `bottm`: the row's content is as
// wide as the space between the masks plus the distance the strip scrolls.
double pitchOf(int n, std::int32_t bottm, double cap);

// A row of the shared design tabs 1..n (or the given tab numbers) with a
// see-through ground, so a press between buttons still moves the row.
void tabRow(eng::Library& lib, const std::string& rowClass, const std::vector<int>& tabs, std::int32_t bottm,
            double rowH);

// A colour swatch button: its two-frame look and, for a locked colour, the lock.
void swatchButton(eng::Library& lib, const std::string& cls, double w, std::uint32_t colour, bool locked);

// An unlock dialog: the item clip `itemCls` (offer, unlocked, not unlocked) with
// its preview clips over `backing` and the watch button; the close area on top.
void unlockDialogArt(eng::Library& lib, const std::string& dialog, const std::string& itemCls,
                     std::vector<eng::Placement> previews, const std::vector<eng::Shape>& backing = {});

// Palette
inline constexpr std::uint32_t ink = 0xff302838;
inline constexpr std::uint32_t paper = 0xfffbf7ff;
inline constexpr std::uint32_t panelFill = 0xffefe6f7;
inline constexpr std::uint32_t accent = 0xffd75f9a;

}  // namespace art
