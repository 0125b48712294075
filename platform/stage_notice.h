// A few lines near the top of the stage for a few seconds, for what the player
// must know and the game has no place to say (the unlock store cannot be
// written, a link cannot be opened).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip.h"
#include "engine/geometry.h"
#include "engine/services.h"
#include "platform/vector_drawer.h"

namespace platform {

// It is painted onto the frame after the display tree, so it takes no touches
// and the game goes on under it; it stands between the shell's buttons at both
// sides and above every panel's and dialog's close area, so it hides nothing
// the player may want to press, and it is kept to a few lines over the logo,
// clear of the figure's face. The whole message is the terminal's (whoever
// posts one writes it there): the stage shows it short.
class StageNotice {
public:
    static constexpr double kShowMs = 6000;
    static constexpr std::size_t kMaxMessages = 4;  // the newest, when more come at once
    static constexpr std::size_t kMaxLines = 3;     // the newest messages that fit
    // The lines' text size and the width they are broken to, in stage pixels.
    static constexpr double kTextPx = eng::kMinTextPx;
    static constexpr double kTextWidth = 360;
    // A path longer than this many characters shows only its last folders that
    // fit, after an ellipsis ("…/app.dressup.game.sqlite"); an address its host
    // and its last part ("www.example.com/…/privacy.html").
    static constexpr std::size_t kPathChars = 40;
    // Where it may stand, in stage pixels.
    static constexpr eng::Rect kArea{120, 8, 380, 74};
    // Hands over the messages that came since it was last asked.
    using Source = std::function<std::vector<std::string>()>;

    // `home` is written "~" at the start of a path shown; empty: the
    // process's $HOME.
    explicit StageNotice(Source source = {}, double showMs = kShowMs, std::string home = {});
    ~StageNotice();
    StageNotice(const StageNotice&) = delete;
    StageNotice& operator=(const StageNotice&) = delete;

    // Ends the notice once its time is up, then shows what the source has:
    // each new message keeps the notice up for showMs from nowMs (the engine's
    // clock), together with those still shown.
    void update(double nowMs);
    void post(const std::string& message, double nowMs);

    bool shown() const { return !messages_.empty(); }
    // As posted.
    const std::vector<std::string>& messages() const { return messages_; }
    // What the stage shows of the messages: each message's paths and
    // addresses shortened, broken at spaces to kTextWidth in the notice's font
    // (a word longer than that fills the line it starts on and is cut, after a
    // slash where one lies in the piece's second half); one longer than
    // kMaxLines has the reason given in brackets after a path put ahead of the
    // path and kept, loses its other asides in brackets from the last on, then
    // is cut short with an ellipsis; the newest messages that fit, whole.
    const std::vector<std::string>& lines() const { return lines_; }
    // Where it covers the stage; empty while nothing is shown.
    eng::Rect band() const;
    // The band and its lines, in stage pixels.
    std::vector<eng::Shape> shapes() const;
    // Over a frame of the stage drawn at `scale` pixels to a stage pixel.
    void paint(eng::Bitmap& frame, VectorDrawer& drawer, double scale = 1) const;

    // The message as the stage shows it before it is broken into lines: every
    // path in it ("/..." or "~/...") under `home` written from "~", and one
    // longer than kPathChars cut to its last folders after "…/"; an address
    // longer than that without its scheme, then as its host and last part.
    static std::string shortPaths(std::string_view message, std::string_view home);

private:
    class Ruler;
    std::vector<std::string> linesOf(const std::string& message) const;

    Source source_;
    double showMs_;
    std::string home_;
    std::unique_ptr<Ruler> ruler_;
    double until_ = 0;
    std::vector<std::string> messages_;
    std::vector<std::string> lines_;
};

}  // namespace platform
