// A few lines near the top of the stage for a few seconds, for what the player
// must know and the game has no place to say (the unlock store cannot be
// written, a link cannot be opened).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/geometry.h"
#include "engine/services.h"
#include "platform/vector_drawer.h"

namespace platform {

// It is painted onto the frame after the display tree, so it takes no touches
// and the game goes on under it; it stands between the shell's buttons at both
// sides and above every panel's and dialog's close area, so it hides nothing
// the player may want to press.
class StageNotice {
public:
    static constexpr double kShowMs = 6000;
    static constexpr std::size_t kMaxMessages = 4;  // the newest, when more come at once
    static constexpr int kColumns = 34;             // characters to a line
    static constexpr std::size_t kMaxLines = 11;    // the newest messages that fit; the rest is on the terminal
    // Where it may stand, in stage pixels.
    static constexpr eng::Rect kArea{120, 8, 380, 232};
    // Hands over the messages that came since it was last asked.
    using Source = std::function<std::vector<std::string>()>;

    explicit StageNotice(Source source = {}, double showMs = kShowMs);

    // Ends the notice once its time is up, then shows what the source has:
    // each new message keeps the notice up for showMs from nowMs (the engine's
    // clock), together with those still shown.
    void update(double nowMs);
    void post(const std::string& message, double nowMs);

    bool shown() const { return !messages_.empty(); }
    const std::vector<std::string>& messages() const { return messages_; }
    // Wrapped to kColumns, at most kMaxLines: the newest messages whole, a
    // newest one longer than that cut short with an ellipsis.
    const std::vector<std::string>& lines() const { return lines_; }
    // Where it covers the stage; empty while nothing is shown.
    eng::Rect band() const;
    // The band and its lines, in stage pixels.
    std::vector<eng::Shape> shapes() const;
    // Over a frame of the stage drawn at `scale` pixels to a stage pixel.
    void paint(eng::Bitmap& frame, VectorDrawer& drawer, double scale = 1) const;

private:
    Source source_;
    double showMs_;
    double until_ = 0;
    std::vector<std::string> messages_;
    std::vector<std::string> lines_;
};

}  // namespace platform
