// The strip benchmark: rows of 40 of the game's lockable buttons in the row of a
// window shown on the real stage, the row moved every frame, each button testing
// itself against both window masks and reading its unlock flag while clear.
//
// Layout (stage pixels): buttons 100 x 100 at x = i * 110 (i = 0..39) and y = 5 * r
// in the row; the row at y = 900 and x = -(frame % 2200); the masks at
// (-1000, 850, 1020, 300) and (620, 850, 1000, 300); 199 keys in the store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/game_run.h"

namespace bench {

constexpr int kStripButtonsPerRow = 40;

class StripRun {
public:
    explicit StripRun(int rows);
    const std::string& error() const { return run_.error; }
    int buttons() const { return rows_ * kStripButtonsPerRow; }
    // Frame f: the row to x = -(f % 2200), then one frame's logic.
    void frame(std::int64_t f);
    // How many buttons are shown, and how many of those read an unlocked flag.
    int shown() const;
    int unlocked() const;
    // One frame of a shaken strip, for comparing two builds: the row jumps or
    // glides, now and then a mask moves or a key is written, then the frame runs.
    // Returns a digest of every button's state after it.
    std::uint64_t shakenFrame(std::uint64_t& random);

private:
    GameRun run_;
    int rows_;
    eng::Clip* row_ = nullptr;
};

// The same work over a flat array: per frame and button, the rectangle at the
// row's position, the two mask tests, the visibility and (when clear) the flag
// read from an array.
class FlatStrip {
public:
    explicit FlatStrip(int buttons);
    int buttons() const { return static_cast<int>(buttons_.size()); }
    // Frame f: the row at x = -(f % 2200), every button tested.
    void frame(std::int64_t f);
    // A digest of the results, so that the loop is not optimised away.
    std::int64_t seen() const { return seen_; }

private:
    struct Button {
        double x, y;
        int key;
        bool visible = true, lhit = false, rhit = false, unit = false;
    };
    std::vector<Button> buttons_;
    std::vector<char> flags_;
    std::int64_t seen_ = 0;
};

}  // namespace bench
