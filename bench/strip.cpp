/*
 * Measures the game's own button widgets in a moving row, next to a plain array loop over the same
 * geometry. StripRun's constructor registers behaviours and art under matching class names, fills
 * the store, opens the window and then stretches the masks. Its other methods work through the row
 * found there without testing it, so error() must be empty before they are called. FlatStrip
 * shares the constants and the unlock rule but touches neither clips nor store.
 */
#include "bench/strip.h"

#include <vector>

#include "engine/geometry.h"
#include "wardrobe/widgets/buttons.h"
#include "wardrobe/widgets/row.h"
#include "wardrobe/widgets/window.h"

namespace bench {

namespace {

constexpr const char* kWindow = "stripBenchWin";
constexpr const char* kRow = "stripBenchWin.row";
constexpr double kButton = 100, kPitch = 110, kRowStep = 5;
constexpr double kRowStageY = 900;
// Twenty pitches of 110: the row slides this far left, then jumps back to 0.
constexpr std::int64_t kCycle = 2200;
// The left mask ends at x = 20 and the right one starts at 620. With the row at 0, the buttons at
// 110, 220, 330 and 440 lie clear between them, while those at 0 and 550 each touch a mask. A
// rectangle wholly beyond x = 1620 touches neither, so FlatStrip counts it as clear too.
const eng::Rect kLeftMask{-1000, 850, 1020, 300};
const eng::Rect kRightMask{620, 850, 1000, 300};

std::string buttonClass(int column) { return "stripBenchWin.bt" + std::to_string(column + 1); }

// The key of the button in column i, and the 199 keys of the store (every third unlocked).
std::string keyOf(int n) { return "hc" + std::to_string(n) + "c" + std::to_string(n % 7); }
// Columns count from 0 and keys from 1: column 8 has key 9, "hc9c2", which is unlocked because 9 %
// 3 is 0.
std::string columnKey(int column) { return keyOf(column + 1); }
constexpr int kKeys = 199;
bool keyUnlocked(int n) { return n % 3 == 0; }

// The strip's window, row and buttons, made by the game's widget classes: a
// strip-only window, a button row and lockable colour buttons (one class per
// column, each with its own key). Every construction of a widget is here, so a
// change of their constructors changes only this function.
void registerStripClasses(eng::Library& lib, int rows) {
    lib.setBehaviour(kWindow, [] { return std::make_shared<wardrobe::StripOnlyWindow>(-3760); });
    auto dress = std::make_shared<const wardrobe::Dress>(wardrobe::Dress{.part = "meMc", .colours = {"cv"}});
    // a design the eyes never show: no button starts chosen
    wardrobe::Worn worn{dress, wardrobe::Level::Colour, 0, 0, false};
    // The factories outlive this call, so they capture their values by copy; capturing rows or
    // worn by reference would leave them dangling.
    lib.setBehaviour(kRow, [n = rows * kStripButtonsPerRow, worn] { return std::make_shared<wardrobe::ButtonRow>(n, worn); });
    for (int i = 0; i < kStripButtonsPerRow; ++i) {
        wardrobe::Lock lock{columnKey(i), "meAdd", false};
        lib.setBehaviour(buttonClass(i), [dress, i, lock] {
            return std::make_shared<wardrobe::LockableButton>(dress, wardrobe::Target{0, 1, i + 1}, 1, i + 1, lock);
        });
    }
}

eng::Shape shape(eng::ShapeKind kind, eng::Rect r, std::uint32_t argb) {
    eng::Shape s;
    s.kind = kind;
    s.r = r;
    s.argb = argb;
    return s;
}

// Their art: a 100 x 100 look with a pressed frame and a lock badge that a
// button unlocked shows on its frame 2.
void registerStripArt(eng::Library& lib, int rows) {
    using eng::ClipArt, eng::FrameArt, eng::Placement, eng::Shape, eng::ShapeKind;
    // kRowStageY is a stage position, so the window's own y is taken off to place the row inside
    // it.
    lib.setArt(kWindow, ClipArt{{FrameArt{"", {Placement{"swMc", kRow, 0, kRowStageY - stage::layout::winY}}, {}}}});
    std::vector<Placement> slots;
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < kStripButtonsPerRow; ++i) {
            // Slot names run on through the rows while classes repeat by column: row 1, column 2
            // gives bt43 of the third button class, at x = 220 and y = 5. Buttons in one column
            // therefore share a key.
            int slot = r * kStripButtonsPerRow + i + 1;
            slots.push_back({"bt" + std::to_string(slot), buttonClass(i), i * kPitch, r * kRowStep});
        }
    }
    lib.setArt(kRow, ClipArt{{FrameArt{"", slots, {}}}});
    Shape face = shape(ShapeKind::Rect, {0, 0, kButton, kButton}, 0xffd8c0e8);
    Shape pressed = shape(ShapeKind::Frame, {0, 0, kButton, kButton}, 0xffff4080);
    lib.setArt("stripBench.look", ClipArt{{FrameArt{"", {}, {face}}, FrameArt{"", {}, {face, pressed}}}});
    Shape lock = shape(ShapeKind::Rect, {72, 74, 24, 22}, 0xff605070);
    lib.setArt("stripBench.lock", ClipArt{{FrameArt{"", {}, {lock}}, FrameArt{}}});
    for (int i = 0; i < kStripButtonsPerRow; ++i) {
        lib.setArt(buttonClass(i), ClipArt{{FrameArt{"", {Placement{"btMc", "stripBench.look"},
                                                         Placement{"moveMc", "stripBench.lock"}}, {}}}});
    }
}

// Stretches a mask from its own size to the wanted one; a mask 100 wide would get an x scale of
// 10.2 to cover 1020. areaY turns the stage y into one inside the window area.
void placeMask(eng::Clip* mask, const eng::Rect& stageRect, double areaY) {
    if (!mask) return;
    eng::Rect own = mask->localBounds();
    mask->setPos(stageRect.x, stageRect.y - areaY);
    mask->setScale(stageRect.w / own.w, stageRect.h / own.h);
}

}  // namespace

StripRun::StripRun(int rows) : rows_(rows) {
    // The run has failed to start, so nothing of it may be used; row_ stays null.
    if (!run_.error.empty()) return;
    eng::Library& lib = run_.rt->library();
    registerStripClasses(lib, rows);
    registerStripArt(lib, rows);

    auto store = run_.fakes.store.open(run_.fakes.app.applicationId());
    // The flags are stored before the window is shown, so they are in place when its buttons first
    // look. The columns use only keys 1 to 40 of these.
    for (int n = 1; n <= kKeys; ++n) store->set(keyOf(n), keyUnlocked(n));
    store->flush();

    stage::MainClip* main = run_.root->mainClip();
    eng::Clip* window = main ? main->showWindow(kWindow) : nullptr;
    row_ = window ? window->child("swMc") : nullptr;
    eng::Clip* area = stage::windowAreaOf(*run_.root);
    if (!row_ || !area) {
        run_.error = "the strip's window did not open";
        return;
    }
    double areaY = area->bounds().y;
    placeMask(area->child("leftMc"), kLeftMask, areaY);
    placeMask(area->child("rightMc"), kRightMask, areaY);
    run_.rt->drain();
}

void StripRun::frame(std::int64_t f) {
    // Frame 2199 puts the row at -2199 and frame 2200 puts it back at 0.
    row_->setX(-static_cast<double>(f % kCycle));
    run_.rt->advanceFrames(1);
}

int StripRun::shown() const {
    int n = 0;
    for (const auto& c : row_->children()) n += c->visible() ? 1 : 0;
    return n;
}

int StripRun::unlocked() const {
    int n = 0;
    for (const auto& c : row_->children()) {
        auto* b = dynamic_cast<const wardrobe::LockableButton*>(c.get());
        n += b && b->visible() && b->unit ? 1 : 0;
    }
    return n;
}

// The caller's random is advanced in place, so the same seed and the same number of frames replay
// the same moves. Adding, dropping or reordering a draw changes everything after it, and digests
// can no longer be compared.
std::uint64_t StripRun::shakenFrame(std::uint64_t& random) {
    auto next = [&random](std::uint64_t n) {
        random = random * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat after short periods, so the draw is taken from
        // the high ones.
        return (random >> 33) % n;
    };
    eng::Clip* area = stage::windowAreaOf(*run_.root);
    // Cases 0 to 3 come up about one time in eight each; the other half of the draws glide the row
    // by one pixel.
    switch (next(8)) {
        // Lands anywhere from 300 down to -2699, which goes beyond the range of the steady cycle
        // on both sides.
        case 0: row_->setX(-static_cast<double>(next(3000)) + 300); break;  // a jump
        case 1: row_->setX(row_->x() - 0.5 * static_cast<double>(next(40))); break;
        case 2:
            // Shifts one mask by -40 to 40 pixels. The shifts add up over the frames, as nothing
            // puts the mask back.
            if (eng::Clip* m = area->child(next(2) ? "leftMc" : "rightMc")) m->setX(m->x() + static_cast<double>(next(81)) - 40);
            break;
        case 3: {
            int n = static_cast<int>(next(kKeys)) + 1;
            run_.fakes.store.open(run_.fakes.app.applicationId())->set(keyOf(n), next(2) != 0);
            break;
        }
        default: row_->setX(row_->x() - 1); break;
    }
    run_.rt->advanceFrames(1);
    std::uint64_t h = 1469598103934665603ull;
    // Multiplying after each xor makes the result depend on the order of the buttons as well as on
    // their states.
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const auto& c : row_->children()) {
        auto* b = dynamic_cast<const wardrobe::LockableButton*>(c.get());
        if (!b) continue;
        const eng::Clip* lock = b->child("moveMc");
        // Six flags fill bits 0 to 5 and the lock's frame starts at bit 6. A visible, unlocked
        // button with both mouse flags set, no mask hit and its lock on frame 2 gives 1 + 2 + 4 +
        // 32 + 128 = 167.
        mix(static_cast<std::uint64_t>(b->visible()) | static_cast<std::uint64_t>(b->mouseEnabled()) << 1 |
            static_cast<std::uint64_t>(b->mouseChildren()) << 2 | static_cast<std::uint64_t>(b->lhit) << 3 |
            static_cast<std::uint64_t>(b->rhit) << 4 | static_cast<std::uint64_t>(b->unit) << 5 |
            static_cast<std::uint64_t>(lock ? lock->currentFrame() : 0) << 6);
    }
    return h;
}

// One entry more than there are keys, so that a key from 1 to 199 is its own index; entry 0 stays
// unused.
FlatStrip::FlatStrip(int buttons) : flags_(kKeys + 1, 0) {
    for (int n = 1; n <= kKeys; ++n) flags_[static_cast<std::size_t>(n)] = keyUnlocked(n) ? 1 : 0;
    for (int k = 0; k < buttons; ++k) {
        // Button 43 is column 3 of row 1: x = 330, y = 5, key 4.
        int i = k % kStripButtonsPerRow, r = k / kStripButtonsPerRow;
        buttons_.push_back({i * kPitch, r * kRowStep, i + 1});
    }
}

void FlatStrip::frame(std::int64_t f) {
    const double rowX = -static_cast<double>(f % kCycle);
    for (Button& b : buttons_) {
        eng::Rect r{rowX + b.x, kRowStageY + b.y, kButton, kButton};
        b.lhit = r.intersects(kLeftMask);
        // A hit ends this button's work, so rhit and unit keep their values from an earlier frame.
        if (b.lhit) {
            b.visible = false;
            continue;
        }
        b.rhit = r.intersects(kRightMask);
        if (b.rhit) {
            b.visible = false;
            continue;
        }
        b.visible = true;
        b.unit = flags_[static_cast<std::size_t>(b.key)] != 0;
    }
    // Adds the visibility of one button per frame, a different one each time, so the results are
    // used at little cost. The test for an empty strip prevents a modulo by zero.
    if (!buttons_.empty()) seen_ += buttons_[static_cast<std::size_t>(f) % buttons_.size()].visible;
}

}  // namespace bench
