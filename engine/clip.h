// The display tree: timeline clips with frames, labels and per-frame children.
//
// Showing a frame adds the children of that frame that are not there, removes the
// timeline children that are not on it, and runs the frame's script before it
// returns. Scripts run only for clips on the stage: a clip created off the stage
// runs the script of the frame it shows when it first lands on the stage
// (children before their parent, so a parent's script finds its children set up).
//
// Bounds and transforms are cached. A clip's own bounds hold until its frame, its
// added shapes or its children change (a change marks it and its containers);
// stage transforms and bounds hold until some clip moves, scales, changes its
// drawing or its place in the tree (each of which moves an epoch on).
//
// A change that shows, made to a clip on the stage, is noted in the runtime's
// damage (engine/damage.h); setting what is already set changes nothing.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/damage.h"
#include "engine/event.h"
#include "engine/geometry.h"
#include "engine/name.h"
#include "engine/path.h"

namespace eng {

class Runtime;
class Clip;
using ClipPtr = std::shared_ptr<Clip>;

// ---- art ------------------------------------------------------------------------
enum class ShapeKind : std::uint8_t { Rect, Ellipse, Text, Frame /* outline */, Path };

enum class TextAlign : std::uint8_t { Centre, Left, Right };

// The vector drawer never draws text smaller than this, in stage pixels (a
// window smaller than the stage shows it smaller, as it shows everything).
inline constexpr double kMinTextPx = 14;

// The art holds tens of thousands of these: the small fields lie side by side.
struct Shape {
    Rect r;  // where it lies; for a path, the box of its points
    std::uint32_t argb = 0xff000000;  // fill (alpha 0: none); for Frame the line, for Text the ink
    ShapeKind kind = ShapeKind::Rect;
    bool tinted = false;  // drawn in the tint of the nearest tinted ancestor, if any
    bool hit = true;      // takes touches (every shape counts for the bounds)
    std::string text;  // Text: what to write in r, lines broken at spaces where it must

    // What a vector drawer adds; the software raster draws a plainer picture.
    std::uint32_t argb2 = 0;   // with alpha: the fill runs from argb at the top of r to this at the bottom
    std::uint32_t line = 0;    // outline colour (alpha 0: none)
    float lineWidth = 0;       // outline width; for Frame its line (0: 2 px)
    float radius = 0;          // corner radius of Rect and Frame
    // Tinted shapes: -1 black, 0 the tint, 1 white, for the fill, its gradient end and the outline.
    float shade = 0, shade2 = 0, lineShade = 0;
    float size = 0;            // Text: the font's pixel size (0: from the height of r)
    bool bold = false;
    TextAlign align = TextAlign::Centre;
    Path path;  // Path: its steps, in the clip's coordinates
};

// A drawing's identity that no drawing of this process has had before.
std::uint64_t newArtId();

// The tint lightened (shade > 0) or darkened (< 0), with the alpha of `own`.
std::uint32_t shadedTint(std::uint32_t own, std::uint32_t tint, float shade);

struct Placement {
    std::string name;  // instance name
    std::string cls;   // clip class created from the library
    double x = 0, y = 0, sx = 1, sy = 1;
};

struct FrameArt {
    std::string label;
    std::vector<Placement> children;  // bottom to top
    std::vector<Shape> shapes;        // drawn below the children
    // Set by the library when it takes the art: the drawing's identity (one no
    // other drawing has had, so what a cache holds of it cannot be mistaken for
    // another's) and whether any of its shapes takes a tint.
    std::uint64_t id = 0;
    bool tinted = false;
};

struct ClipArt {
    std::vector<FrameArt> frames;  // frame k is frames[k-1]; at least one
    bool autoplay = false;         // plays from its first appearance
};

// ---- epochs of the display tree (one thread) --------------------------------------
namespace detail {
// Moves on at every change of a position, a scale, a drawing or the tree's shape.
inline std::uint64_t layoutEpoch = 1;
// Moves on at every change of the tree's shape, of a name, and at every entry to
// or exit from the stage.
inline std::uint64_t treeEpoch = 1;
}  // namespace detail

// What was found by walking the tree (by parents and names) still holds while this
// stays the same.
inline std::uint64_t treeEpoch() { return detail::treeEpoch; }
// Every stage transform and stage bounds still hold while this stays the same.
inline std::uint64_t layoutEpoch() { return detail::layoutEpoch; }

// ---- reflection values (scenario runner, tests) ------------------------------------
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, Clip*>;
std::string valueText(const Value& v);

// Aligned to cache lines, so that what the per-frame work reads of a clip spans
// as few of them as it can.
class alignas(64) Clip : public EventTarget, public std::enable_shared_from_this<Clip> {
public:
    Clip();
    ~Clip() override;

    Runtime& rt() const { return *rt_; }
    const std::string& className() const { return cls_; }
    const std::string& name() const { return name_.str(); }
    const Name& internedName() const { return name_; }
    void setName(std::string_view n);

    // ---- timeline
    int currentFrame() const { return frame_; }
    int totalFrames() const;
    const std::string& currentLabel() const;
    int frameOfLabel(std::string_view label) const;  // 0 when unknown
    void gotoAndStop(int frame) {
        // showing the frame already shown, stopped, changes nothing
        if (frame == frame_ && !playing_ && !inPlayList_ && !scriptPending_) return;
        stopAndShow(frame);
    }
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    void nextFrame();  // one step of play: the last frame loops to the first

    // ---- tree
    Clip* parent() const { return parent_; }
    Clip* root();
    bool onStage() const { return onStage_; }
    const std::vector<ClipPtr>& children() const { return children_; }
    Clip* child(std::string_view name) const;  // first child of that name
    Clip* child(const Name& name) const {
        for (const auto& c : children_) {
            if (c->name_ == name) return c.get();
        }
        return nullptr;
    }
    Clip* childAt(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::size_t numChildren() const { return children_.size(); }
    // Adds on top (after detaching it from a former parent). Returns the child.
    Clip* addChild(const ClipPtr& c);
    Clip* addChildAt(const ClipPtr& c, std::size_t index);
    // Detaches at once: the subtree leaves the stage (its ticks, timers and
    // listeners end) but lives until the event being handled has returned.
    void removeChild(Clip* c);
    void removeFromParent();
    bool contains(const Clip* c) const;  // c is this clip or inside it
    std::size_t indexOf(const Clip* c) const;

    // ---- display properties
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v) { setPos(v, y_); }
    void setY(double v) { setPos(x_, v); }
    void setPos(double x, double y) {
        if (same(x, x_) && same(y, y_)) return;
        x_ = x, y_ = y;
        moved();
    }
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }
    void setScale(double sx, double sy) {
        if (same(sx, sx_) && same(sy, sy_)) return;
        sx_ = sx, sy_ = sy;
        moved();
    }
    bool visible() const { return visible_; }
    void setVisible(bool v) {
        if (v == visible_) return;
        visible_ = v;
        shows();
    }
    double alpha() const { return alpha_; }
    void setAlpha(double a) {
        if (same(a, alpha_)) return;
        alpha_ = a;
        shows();
    }
    bool mouseEnabled() const { return mouseEnabled_; }
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    // The clip and its children take (or stop taking) touches.
    void setTouchable(bool v) { mouseEnabled_ = mouseChildren_ = v; }
    bool hasTint() const { return hasTint_; }
    std::uint32_t tint() const { return tint_; }
    void setTint(std::uint32_t argb) {
        if (hasTint_ && tint_ == argb) return;
        tint_ = argb, hasTint_ = true;
        shows();
    }
    void clearTint() {
        if (!hasTint_) return;
        hasTint_ = false;
        shows();
    }

    const std::vector<Shape>& shapes() const;  // of the frame shown
    // The frame shown as the library holds it (nullptr for a clip without art).
    const FrameArt* frameArt() const;
    // Shapes added by behaviour (text that changes, for instance), drawn above the art's.
    // The non-const access counts as a change of them (the bounds are found again,
    // and they take a new identity).
    std::vector<Shape>& extraShapes() {
        contentChanged();
        shows();
        extraId_ = newArtId();
        return extra_;
    }
    const std::vector<Shape>& extraShapes() const { return extra_; }
    // The identity of the added shapes as they stand: it changes whenever they may have.
    std::uint64_t extraShapesId() const { return extraId_; }

    Transform localTransform() const { return {sx_, sy_, x_, y_}; }
    // To stage coordinates: the clip's own transform, then its container's.
    Transform globalTransform() const {
        if (gtEpoch_ != detail::layoutEpoch) [[unlikely]] refreshGlobalTransform();
        return gt_;
    }
    // In this clip's own coordinates: everything drawn, its children's too.
    Rect localBounds() const {
        if (!lbValid_) refreshLocalBounds();
        return lb_;
    }
    // In the container's coordinates.
    Rect boundsInParent() const {
        if (!pbValid_) [[unlikely]] refreshBoundsInParent();
        return pb_;
    }
    // On the stage.
    Rect bounds() const {
        if (bEpoch_ != detail::layoutEpoch) [[unlikely]] refreshBounds();
        return b_;
    }
    bool hitTestObject(const Clip& other) const { return bounds().intersects(other.bounds()); }
    // Whether the point (stage coordinates) falls on the clip's own drawing or a child's.
    bool hitTestPoint(double sx, double sy) const;

    // ---- reflection: fields and operations named for the scenario runner and tests
    using FieldRef = std::variant<bool*, std::int32_t*, double*, std::string*, ClipPtr*, Clip**>;
    bool getField(std::string_view name, Value& out) const;
    bool setField(std::string_view name, const Value& v);
    bool hasField(std::string_view name) const;
    bool callOp(std::string_view name);
    bool hasOp(std::string_view name) const;
    std::vector<std::string> fieldNames() const;

    // library use only
    void init_(Runtime* rt, std::string cls, const ClipArt* art);

protected:
    // Runs each time the clip shows a frame (on the stage).
    virtual void frameScript(int frame) { (void)frame; }
    // Runs when the clip leaves the stage, after its listeners have ended.
    virtual void leftStage() {}
    void expose(std::string name, FieldRef ref, bool writable = false);
    void exposeOp(std::string name, std::function<void()> fn);

private:
    friend class EventTarget;
    friend class Runtime;
    friend class Damage;
    struct Sub {
        EventTarget* target;
        Ev ev;
        Listener l;
    };
    struct Field {
        std::string name;
        FieldRef ref;
        bool writable;
    };
    struct Op {
        std::string name;
        std::function<void()> fn;
    };

    // bit-for-bit, so that -0 and NaN count as changes like any other value
    static bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    // A change that shows: noted once until the next picture, on the stage only.
    void shows() {
        if (onStage_ && !noted_) [[unlikely]] noteChange();
    }
    void noteChange();
    void moved();           // own position or scale changed
    void contentChanged();  // own drawing changed: this clip's bounds and its containers' are stale
    void structureChanged();
    void refreshGlobalTransform() const;
    void refreshLocalBounds() const;
    void refreshBoundsInParent() const;
    void refreshBounds() const;
    void stopAndShow(int f);
    void showFrame(int f);
    void syncChildren();
    void enterStage();  // this subtree joins the stage
    // This subtree leaves it; `top` for the clip at its top, whose drawing leaves with it.
    void leaveStage(bool top = true);
    void runScript();
    void recordSubscription(EventTarget* t, Ev ev, const Listener& l);
    void forgetSubscription(EventTarget* t, Ev ev, const Listener& l);
    void dropSubscriptions();
    void listenersChanged(Ev ev) override;
    void setPlayingRegistered(bool p);

    // What the per-frame work reads of every clip comes first, close to the
    // object's start: the name (child lookups), the container, the bounds in it,
    // the frame and the flags.
    Name name_;
    Clip* parent_ = nullptr;
    mutable Rect pb_;  // bounds in the container, valid while pbValid_
    int frame_ = 1;
    bool playing_ = false;
    bool onStage_ = false;
    bool scriptPending_ = true;
    bool inTickList_ = false;
    bool inPlayList_ = false;
    bool visible_ = true, mouseEnabled_ = true, mouseChildren_ = true;
    mutable bool lbValid_ = false;
    mutable bool pbValid_ = false;
    std::vector<ClipPtr> children_;
    double x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, alpha_ = 1;
    // caches: own bounds (valid while lbValid_), stage transform and bounds (of a
    // layout epoch)
    mutable Rect lb_;
    mutable Rect b_;
    mutable Transform gt_;
    mutable std::uint64_t gtEpoch_ = 0;
    mutable std::uint64_t bEpoch_ = 0;
    Runtime* rt_ = nullptr;
    std::string cls_;
    const ClipArt* art_ = nullptr;
    int slot_ = -1;  // placement index on the frame that placed it; -1 when added by code
    bool hasTint_ = false;
    std::uint32_t tint_ = 0;
    std::vector<Shape> extra_;
    std::uint64_t extraId_ = 0;
    std::vector<Sub> subs_;
    std::vector<Field> fields_;
    std::vector<Op> ops_;
    // damage: noted since the last picture (at notedAt_ in the list), and
    // where the last picture that consumed damage drew it (of picture drawnIn_)
    bool noted_ = false;
    std::uint32_t notedAt_ = 0;
    mutable Drawn drawn_;
    mutable std::uint64_t drawnIn_ = 0;
};

template <class T>
T* as(Clip* c) {
    return dynamic_cast<T*>(c);
}

}  // namespace eng
