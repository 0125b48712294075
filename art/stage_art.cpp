// Placeholder art of the stage and the shell.
#include "art/stage_art.h"

#include <cmath>

#include "art/drawings.h"
#include "art/kit.h"
#include "art/parts.h"
#include "art/pen.h"
#include "stage/character.h"
#include "stage/menu.h"
#include "stage/shell.h"
#include "stage/stage.h"

namespace art {

using eng::ClipArt;
using eng::FrameArt;
using eng::Placement;
namespace L = stage::layout;

namespace {

// ---- small icons, drawn in a box of 24 x 24 at (x, y)

Shapes gear(double x, double y, std::uint32_t c) {
    // Sixteen points, 22.5 degrees apart, alternate between radius 12 and 9.5, which gives eight
    // teeth. At i = 0 the point is (x + 24, y + 12), so the tips just touch the box's edge.
    Shapes s;
    Pts p;
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8, r = i % 2 ? 9.5 : 12;
        p.push_back(corner(x + 12 + std::cos(a) * r, y + 12 + std::sin(a) * r));
    }
    s.push_back(polygon(p, c));
    // The hub is a white disc painted over the wheel, not a hole, so it has to come after the
    // polygon.
    s.push_back(ellipse(x + 7.5, y + 7.5, 9, 9, 0xffffffff, false));
    return s;
}

Shapes shareIcon(double x, double y, std::uint32_t c) {
    Shapes s;
    s.push_back(strokeThrough({{x + 6, y + 12}, {x + 18, y + 5}}, c, 2.4));
    s.push_back(strokeThrough({{x + 6, y + 12}, {x + 18, y + 19}}, c, 2.4));
    // The dots come after the two strokes and cover their ends. Each is 9 wide and given by its
    // centre, hence the 4.5 taken off.
    for (auto [cx, cy] : {std::pair{6.0, 12.0}, std::pair{18.0, 5.0}, std::pair{18.0, 19.0}}) {
        s.push_back(ellipse(x + cx - 4.5, y + cy - 4.5, 9, 9, c, false));
    }
    return s;
}

Shapes shield(double x, double y, std::uint32_t c) {
    Shapes s;
    s.push_back(blob({corner(x + 12, y + 1), {x + 21, y + 4}, corner(x + 21, y + 11), {x + 17, y + 19}, corner(x + 12, y + 23), {x + 7, y + 19},
                      corner(x + 3, y + 11), {x + 3, y + 4}},
                     c));
    s.push_back(strokeThrough({{x + 8, y + 12}, {x + 11, y + 15}, {x + 16, y + 8}}, 0xffffffff, 2.2));
    return s;
}

// Here (x, y) is the centre, unlike the icons around it, which take their top left corner: the Ads
// button passes 45, half its width of 90.
Shapes star(double x, double y, double r, std::uint32_t c) { return {polygon(starPoints(x, y, r, r * 0.45), c)}; }

// The waves and the cross reach x + 27, so this icon is wider than the 24 box; a caller must leave
// that room before any text.
Shapes speaker(double x, double y, std::uint32_t c, bool on) {
    Shapes s = {polygon({corner(x, y + 8), corner(x + 7, y + 8), corner(x + 14, y + 2), corner(x + 14, y + 22), corner(x + 7, y + 16),
                         corner(x, y + 16)},
                        c)};
    if (on) {
        s.push_back(strokeThrough({{x + 18, y + 7}, {x + 21, y + 12}, {x + 18, y + 17}}, c, 2.2));
        s.push_back(strokeThrough({{x + 22, y + 3}, {x + 27, y + 12}, {x + 22, y + 21}}, c, 2.2));
    } else {
        s.push_back(strokeThrough({{x + 18, y + 7}, {x + 27, y + 17}}, c, 2.4));
        s.push_back(strokeThrough({{x + 27, y + 7}, {x + 18, y + 17}}, c, 2.4));
    }
    return s;
}

Shapes globe(double x, double y, double d, std::uint32_t c) {
    Shapes s;
    // A fill of 0 leaves the disc clear, so whatever is behind shows between the lines. The inner
    // ellipse starts at 0.3 d and is 0.4 d wide, which centres it: for d = 16 it runs from 4.8 to
    // 11.2.
    eng::Shape g = ellipse(x, y, d, d, 0, false);
    g.line = c, g.lineWidth = 1.8f;
    s.push_back(g);
    eng::Shape m = ellipse(x + d * 0.3, y, d * 0.4, d, 0, false);
    m.line = c, m.lineWidth = 1.4f;
    s.push_back(m);
    s.push_back(strokeThrough({{x + 1, y + d / 2}, {x + d - 1, y + d / 2}}, c, 1.4));
    return s;
}

// The base is taken by value and the icon appended, so the caller's shapes stay as they were and
// the icon is drawn on top.
Shapes withIcon(Shapes base, const Shapes& icon) {
    base.insert(base.end(), icon.begin(), icon.end());
    return base;
}

// What lies behind an open dialog or shell panel, dimmed; it takes the touches
// meant for it, so nothing under the panel can be pressed (nor another panel opened).
eng::Shape dimmer() { return rect(0, 0, L::stageW, L::stageH, 0x90201828); }

// A shell button: a rounded box with an icon over its label.
ClipArt iconButton(double w, double h, const std::string& label, const Shapes& icon, std::vector<Placement> kids = {}) {
    // Builds the same face twice, with the colours and edge of the idle or the pressed state. The
    // label sits 24 above the foot: with h = 60 it fills 36 to 56, so an icon drawn at y = 6 and
    // 24 high ends clear of it at 30.
    auto face = [&](bool down) {
        Shapes s = {panel(0, 0, w, h, down ? chosenTop : tileTop, down ? chosenBottom : tileBottom, 14, down ? accent : edgeColour,
                          down ? 3 : 2)};
        s.insert(s.end(), icon.begin(), icon.end());
        s.push_back(text(2, h - 24, w - 4, 20, label, ink, eng::kMinTextPx));
        return s;
    };
    // Both frames place the same children, so a child stays present when the button changes frame.
    ClipArt a = clip({frame(face(false), kids), frame(face(true), kids)});
    return a;
}

// A shell button of the "off"/"on" kind, labelled, with an icon.
ClipArt offOn(double w, double h, const std::string& label, const Shapes& icon, std::vector<Placement> children = {}) {
    // An empty icon selects the plain text button. Either way the look must have at least two
    // frames, because the lines below write to frames 0 and 1 without checking.
    ClipArt a = icon.empty() ? buttonLook(w, h, label, 22) : iconButton(w, h, label, icon);
    a.frames[0].label = "off";
    a.frames[1].label = "on";
    // This replaces the children of both frames, which is why iconButton is called above without
    // any.
    a.frames[0].children = children;
    a.frames[1].children = children;
    return a;
}

// A corner radius of 30 on a 60 x 60 panel makes it a circle; the cross runs from 21 to 39 on both
// axes, centred on 30.
ClipArt closeBox() {
    return clip({frame({panel(0, 0, 60, 60, tileTop, tileBottom, 30, edgeColour, 2), strokeThrough({{21, 21}, {39, 39}}, ink, 4),
                        strokeThrough({{39, 21}, {21, 39}}, ink, 4)})});
}

// The four language codes the shell tells apart, by their English names.
const char* const kLanguages[] = {"Japanese", "Korean", "Chinese (Taiwan)", "Chinese (China)"};

// Registers the classes by name. A placement gives the instance name first and the class name
// second, and may name a class whose art is only set further down, as stageRoot does with mainMc.
// Renaming a class means changing both strings.
void stageClasses(eng::Library& lib, const stage::Catalog& catalog) {
    // the music player draws nothing
    lib.setArt("m21_55", clip({frame({})}));
    lib.setArt("stageRoot", clip({frame({rect(0, 0, L::stageW, L::stageH, 0xfffff6fa, false)},
                                        {{"bgmc", "m21_55"}, {"mainMc", "mainMc"}})}));

    // The list runs from back to front: stage parts, character, window area, buttons, then the
    // panels. The panels must stay after the buttons so that their dimmers cover them.
    std::vector<Placement> main;
    for (const auto& p : catalog.stageParts) main.push_back({p.name, stage::partClass("stage", p.name)});
    main.push_back({"kyaraMc", "kyara", L::kyaraX, L::kyaraY});
    main.push_back({"winMc", "winArea", 0, L::winY});
    main.push_back({"mm", "mmClip", 600, 640});
    main.push_back({"logoMc", "logoClip", 200, 6});
    main.push_back({"setBtn", "setBtnArt", 20, 20});
    main.push_back({"cmBtn", "cmBtnArt", 20, 100});
    main.push_back({"m46_1278", "m46_1278", 530, 20});
    main.push_back({"m27_1276", "m27_1276", 530, 100});
    main.push_back({"tyuMc", "tyuPage", 0, 0});
    main.push_back({"m37_1270", "m37_1270", 0, 0});
    main.push_back({"cmMc", "m4_60", 0, 0});
    main.push_back({"m55_736", "m55_736", 0, 0});
    lib.setArt("mainMc", clip({frame({}, main)}));

    // the window area: its masks cover both ends, above the window shown
    lib.setArt("winArea", clip({frame({panel(0, 0, L::stageW, L::winH, 0xfff8f0fb, 0xfff0e6f6, 0), rect(0, 0, L::stageW, 3, 0xffe0c8e8, false)},
                                      {{"menuBox", "menuBox", 0, L::menuY},
                                       {"leftMc", "winMask", 0, 0},
                                       {"rightMc", "winMask", L::stageW - L::maskW, 0}})}));
    // One class serves both ends of the window; the right one is placed at stageW - maskW so that
    // it ends at the stage's edge.
    lib.setArt("winMask", clip({frame({panel(0, 0, L::maskW, L::winH, 0xf8efe4f6, 0xf8e6d8f0, 0)})}));
    // The ground starts 4 above the clip's origin and is 4 taller to match, so its foot still
    // falls on winH once the box is placed at menuY. The menu starts at maskW, clear of the left
    // mask.
    lib.setArt("menuBox", clip({frame({rect(0, -4, L::stageW, L::winH - L::menuY + 4, 0xffeee0f4), rect(0, -4, L::stageW, 2, 0xffdcc8e6, false)},
                                      {{"menu", "catMenu", L::maskW, 4}})}));
    lib.setArt("catMenu", clip({frame({})}));
    // Each window gets two classes: the drawn button under the tab's class name plus ".look", and
    // a wrapper that draws nothing itself and holds that button as `btMc`.
    for (const stage::WindowDef& w : catalog.windows) {
        std::string look = stage::tabClass(w.tab) + ".look";
        lib.setArt(look, buttonLook(L::tabW, L::tabH, w.label, eng::kMinTextPx));
        lib.setArt(stage::tabClass(w.tab), clip({frame({}, {{"btMc", look}})}));
    }

    lib.setArt("modalMc", clip({frame({dimmer()})}));

    // interstitial clips: their second frames only mark that an interstitial
    // came, which the player has no use for, so they show nothing
    lib.setArt("cmmArt", clip({frame({}), frame({})}));
    lib.setArt("loMc", clip({frame({}, {{"cmm", "cmmArt"}}), frame({}, {{"cmm", "cmmArt"}})}));
    lib.setArt("mmClip", clip({frame({}, {{"loMc", "loMc"}})}));
    {
        // Frame numbers count from 1 and the vector from 0, hence f - 1. Frame 1 is left as an
        // empty default; frames 2 to 30 all show the same banner.
        std::vector<FrameArt> frames(30);
        for (int f = 2; f <= 30; ++f) {
            frames[static_cast<std::size_t>(f - 1)] = frame({panel(110, 510, 420, 80, 0xe0403050, 0xe0302040, 20, 0, 0, false),
                                                             text(110, 520, 420, 60, "Advertisement", 0xffffffff, 28)});
        }
        lib.setArt("m55_736", clip(frames));
    }

    // logo with the one-shot flash
    const Shapes logo = {panel(0, 0, 240, 46, 0xd8ffffff, 0xc8fff0f6, 23, 0xffefb4d0, 2, false),
                         text(0, 2, 240, 42, "Dress Up", accent, 32)};
    Shapes flashLogo = logo;
    // The glow goes in at the front of the list so that it lies behind the logo. It stands out 6
    // at the sides and 4 above and below: 240 + 12 = 252 and 46 + 8 = 54.
    flashLogo.insert(flashLogo.begin(), panel(-6, -4, 252, 54, 0x50ffc0dc, 0x50ffc0dc, 27, 0, 0, false));
    lib.setArt("logoClip", clip({frame(logo), frame(flashLogo, {{"flash", "m13_762"}})}));
    {
        std::vector<FrameArt> frames(6);
        for (int f = 1; f <= 6; ++f) {
            // The ring grows by 4 on every side per frame while its alpha falls by 0x20, from 0xdf
            // on frame 1 to 0x3f on frame 6. The subtraction is unsigned and would wrap from frame
            // 8 on, so a longer flash needs a smaller step. The radius 23 + grow stays half the
            // ring's height, which keeps the ends round.
            double grow = 4.0 * f;
            frames[static_cast<std::size_t>(f - 1)] =
                frame({ring(-grow, -grow, 240 + 2 * grow, 46 + 2 * grow, withAlpha(accent, 0xff - 0x20 * static_cast<std::uint32_t>(f)), 3,
                            23 + grow)});
        }
        lib.setArt("m13_762", clip(frames, true));
    }

    // shell buttons
    lib.setArt("setBtnArt", clip({iconButton(90, 60, "Settings", gear(33, 6, 0xff8a78a8)).frames[0]}));
    lib.setArt("cmBtnArt", clip({iconButton(90, 60, "Ads", star(45, 18, 13, 0xffe8b030)).frames[0]}));
    lib.setArt("m46_1278", offOn(90, 60, "Share", shareIcon(33, 6, accent), {{"langMc", "g2_mc_59", 66, 4}}));
    // Draws nothing, but gives the Privacy button a child named `hMc` in both of its frames.
    lib.setArt("hMcArt", clip({frame({})}));
    lib.setArt("m27_1276", offOn(90, 60, "Privacy", shield(33, 5, 0xff70a0c8), {{"hMc", "hMcArt"}}));
    // These three pass no icon and so take offOn's plain text look, still with the frame labels
    // "off" and "on".
    lib.setArt("m44_1273", offOn(400, 80, "Home page", {}));
    lib.setArt("m45_1274", offOn(400, 80, "Language", {}));
    lib.setArt("re51_729", offOn(400, 80, "Review", {}));
    {
        // the share button's language mark: nothing for most languages, a globe
        // where the shared text is written in another
        std::vector<FrameArt> frames = {frame({})};
        for (int f = 2; f <= 4; ++f) frames.push_back(frame(globe(0, 0, 16, 0xff7a6a96)));
        lib.setArt("g2_mc_59", clip(frames));
        // the settings panel's line of the device language, centred on the
        // clip's x: a globe over the language's name; every language the shell
        // does not tell apart is spoken to in English
        frames.clear();
        // Text and globe are laid out around x = 0: the text from -160 to 160, the globe from -10
        // to 10.
        auto line = [](const char* name) {
            return frame(withIcon({text(-160, 22, 320, 24, name, 0xff7a6a96, 17)}, globe(-10, 0, 20, 0xff7a6a96)));
        };
        // The order of kLanguages fixes the frame numbers: Japanese is 1, Chinese (China) is 4,
        // and English follows as 5. The language page below reads the same array by index, so
        // reordering it changes both.
        for (const char* name : kLanguages) frames.push_back(line(name));
        frames.push_back(line("English"));
        lib.setArt("g76_mc_1275", clip(frames));
    }

    // settings panel: closed on frame 1
    lib.setArt("closeBox", closeBox());
    auto sound = [](bool on) {
        Shapes s = {panel(0, 0, 400, 90, on ? tileTop : 0xffefe8f4, on ? tileBottom : 0xffe0d8e8, 24, edgeColour, 2)};
        Shapes icon = speaker(120, 33, ink, on);
        s.insert(s.end(), icon.begin(), icon.end());
        s.push_back(text(160, 20, 200, 50, on ? "Sound on" : "Sound off", ink, 26, true, eng::TextAlign::Left));
        return frame(s);
    };
    // Frame 1 is sound on and frame 2 sound off, the reverse of the offOn buttons, whose first
    // frame is "off".
    lib.setArt("myuLook", clip({sound(true), sound(false)}));
    // The rows are 400 wide at x = 120, which centres them on 320, the middle of the panel (70 to
    // 570) and the x given to `titleMc`.
    lib.setArt("m37_1270",
               clip({frame({}),
                     frame({dimmer(), panel(70, 240, 500, 580, paper, panelFill, 28, edgeColour, 3),
                            text(70, 256, 500, 48, "Settings", ink, 34)},
                           {{"hitMc", "closeBox", 500, 250},
                            {"myuBtn", "myuLook", 120, 320},
                            {"pBtn", "m44_1273", 120, 440},
                            {"lpBtn", "m45_1274", 120, 540},
                            {"rebBtn", "re51_729", 120, 640},
                            {"titleMc", "g76_mc_1275", 320, 742}})}));

    // web advertisement panel: the view lies over the rectangle; the close area
    // above it; its sides reach the window masks and its foot below the
    // window's design row, so no part of a tile shows along its edges
    eng::Rect v = stage::WebAdPanel::viewportRect();
    // Taking `side` off v.x puts the panel's left edge exactly at maskW; the width adds it twice,
    // so the right side gets the same margin.
    const double side = v.x - L::maskW;
    // The panel's foot comes out at v.bottom() + foot, which is 12 below the end of the design
    // row.
    const double foot = L::winY + L::rowY + L::rowH + 12 - v.bottom();
    // The title is 90 narrower than the view, so it ends 20 short of the close box. That box is 60
    // high from v.y - 66 and so ends 6 above the view, which would otherwise lie over it.
    lib.setArt("m4_60", clip({frame({}),
                              frame({dimmer(), panel(v.x - side, v.y - 70, v.w + 2 * side, v.h + 70 + foot, paper, panelFill, 22, edgeColour, 3),
                                     text(v.x + 10, v.y - 62, v.w - 90, 48, "Advertisement", ink, 28, true, eng::TextAlign::Left),
                                     panel(v.x, v.y, v.w, v.h, 0xffffffff, 0xfff4eef8, 8, edgeColour, 2),
                                     text(v.x + 10, v.y + v.h / 2 - 40, v.w - 20, 80, "No web page on the desktop", 0xff9a8ab0, 22)},
                                    {{"hitMc", "closeBox", v.right() - 60, v.y - 66}})}));

    // language page: sections from frame 2 on
    {
        std::vector<FrameArt> frames(40);
        struct Sec {
            int from;
            const char* label;
        };
        // Keep the starts in rising order: the loop below lets the last section that has begun
        // win. Frame 25 passes 2, 10 and 20 and so shows Chinese (Taiwan); English has frame 40
        // alone.
        const Sec secs[] = {{2, kLanguages[0]}, {10, kLanguages[1]}, {20, kLanguages[2]}, {30, kLanguages[3]}, {40, "English"}};
        for (int f = 2; f <= 40; ++f) {
            const char* label = kLanguages[0];
            for (const Sec& s : secs) {
                if (f >= s.from) label = s.label;
            }
            Shapes page = {dimmer(), panel(60, 200, 520, 640, paper, panelFill, 28, edgeColour, 3),
                           text(60, 240, 520, 60, "Language", ink, 36)};
            Shapes g = globe(280, 330, 80, 0xff9a8ab0);
            page.insert(page.end(), g.begin(), g.end());
            page.push_back(text(80, 440, 480, 70, label, accent, 32));
            // Every frame from 2 on places its own close box, so the page can be closed in any
            // section; frame 1 stays empty.
            frames[static_cast<std::size_t>(f - 1)] = frame(page, {{"hitMc", "closeBox", 510, 210}});
        }
        lib.setArt("tyuPage", clip(frames));
    }

    // the picture that is shared: the figure on a stage, the title under it
    {
        Shapes pic = {panel(0, 0, 640, 1138, 0xffffe8f2, 0xffe8d8f8, 0, 0, 0, false), ellipse(120, 120, 400, 400, 0x60ffffff, false)};
        for (int i = 0; i < 14; ++i) {
            // The remainders scatter the stars in a fixed pattern, the same on each run. For i =
            // 4, 604 % 560 gives x = 84, 388 gives y = 448, and the radius is 8 + 1 * 4 = 12.
            Shapes st = star(40 + (i * 151) % 560, 60 + (i * 97) % 820, 8 + i % 3 * 4, 0x90ffffff);
            pic.insert(pic.end(), st.begin(), st.end());
        }
        // The figure is stacked from back to front: back hair, body, eyes, irises, mouth, front
        // hair. Another order would hide the face or put the fringe behind it.
        Shapes figure = baked(parts::hairBack(2), parts::kHair);
        const Shapes body = baked(parts::figure(), parts::kSkin);
        figure.insert(figure.end(), body.begin(), body.end());
        for (const Shapes& face : {parts::eyes(1), parts::irises(1, paletteColour(wardrobe::Palette::Eyes, 1)),
                                   parts::mouth(1, parts::mouthColour(1)), baked(parts::hairFront(1), parts::kHair)}) {
            figure.insert(figure.end(), face.begin(), face.end());
        }
        // The bounds are taken once all the parts are joined, so they are scaled and moved as one.
        // The target box is centred on x = 320 and ends at y = 850, above the title's panel at
        // 900.
        Shapes placedFigure = fit(figure, boundsOf(figure), 170, 150, 300, 700);
        pic.insert(pic.end(), placedFigure.begin(), placedFigure.end());
        pic.push_back(panel(100, 900, 440, 110, 0xf0ffffff, 0xe0fff0f8, 55, 0xffefb4d0, 3, false));
        pic.push_back(text(100, 905, 440, 100, "Dress Up", accent, 64));
        lib.setArt("cgMc", clip({frame(pic)}));
    }

    // the window's icon: a dress on the game's pink
    {
        Shapes icon = {panel(0, 0, 64, 64, 0xfff08ab8, 0xffd0508a, 16, 0, 0, false)};
        // Only the left half of the outline is listed, from neck to hem; it is mirrored about x =
        // 32, so its first and last points lie on that axis.
        Shapes dress = {blob(mirrored({{32, 12}, {24, 12}, {20, 20}, {24, 30}, {22, 34}, {12, 54}, {32, 56}}, 32), 0xffffffff,
                             0xfff8d0e0, 1.5)};
        icon.insert(icon.end(), dress.begin(), dress.end());
        // The sash is drawn last to lie over the dress, and repeats the pink of the icon's ground.
        icon.push_back(strokeThrough({{23, 33}, {32, 35}, {41, 33}}, 0xfff08ab8, 2.5));
        lib.setArt("appIcon", clip({frame(icon)}));
    }
}

}  // namespace

// The file's one entry point from outside. Of the catalog, only the stage parts and the windows
// are read.
void registerStageArt(eng::Library& lib, const stage::Catalog& catalog) { stageClasses(lib, catalog); }

}  // namespace art
