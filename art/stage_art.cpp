// Placeholder art of the stage and the shell.
#include "art/stage_art.h"

#include "art/kit.h"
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

// A shell button of the "off"/"on" kind, labelled.
ClipArt offOn(double w, double h, const std::string& label, std::vector<Placement> children = {}) {
    ClipArt a = buttonLook(w, h, label);
    a.frames[0].label = "off";
    a.frames[1].label = "on";
    a.frames[0].children = children;
    a.frames[1].children = children;
    return a;
}

ClipArt closeBox() { return clip({frame({rect(0, 0, 60, 60, 0xffffffff), outline(0, 0, 60, 60, ink), text(8, 8, 44, 44, "X", ink)})}); }

void stageClasses(eng::Library& lib, const stage::Catalog& catalog) {
    // the music player draws nothing
    lib.setArt("m21_55", clip({frame({})}));
    lib.setArt("stageRoot", clip({frame({rect(0, 0, L::stageW, L::stageH, 0xfffff6fa, false)},
                                        {{"bgmc", "m21_55"}, {"mainMc", "mainMc"}})}));

    std::vector<Placement> main;
    for (const auto& p : catalog.stageParts) main.push_back({p.name, stage::partClass("stage", p.name)});
    main.push_back({"kyaraMc", "kyara", L::kyaraX, L::kyaraY});
    main.push_back({"winMc", "winArea", 0, L::winY});
    main.push_back({"mm", "mmClip", 600, 640});
    main.push_back({"logoMc", "logoClip", 220, 14});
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
    lib.setArt("winArea", clip({frame({rect(0, 0, L::stageW, L::winH, 0xfff7effa)},
                                      {{"menuBox", "menuBox", 0, L::menuY},
                                       {"leftMc", "winMask", 0, 0},
                                       {"rightMc", "winMask", L::stageW - L::maskW, 0}})}));
    lib.setArt("winMask", clip({frame({rect(0, 0, L::maskW, L::winH, 0xe0d8c8e4)})}));
    lib.setArt("menuBox", clip({frame({rect(0, -4, L::stageW, L::winH - L::menuY + 4, 0xffeadcf2)},
                                      {{"menu", "catMenu", L::maskW, 4}})}));
    lib.setArt("catMenu", clip({frame({})}));
    for (const stage::WindowDef& w : catalog.windows) {
        std::string look = stage::tabClass(w.tab) + ".look";
        lib.setArt(look, buttonLook(L::tabW, L::tabH, w.label, 0xfffdf9ff, 0xffffb8d8));
        lib.setArt(stage::tabClass(w.tab), clip({frame({}, {{"btMc", look}})}));
    }

    lib.setArt("modalMc", clip({frame({rect(0, 0, L::stageW, L::stageH, 0x80201828)})}));

    // interstitial clips
    lib.setArt("cmmArt", clip({frame({}), frame({ellipse(12, 0, 10, 10, 0xff60c060, false)})}));
    lib.setArt("loMc", clip({frame({}, {{"cmm", "cmmArt"}}),
                             frame({ellipse(0, 0, 10, 10, 0xffe0a030, false)}, {{"cmm", "cmmArt"}})}));
    lib.setArt("mmClip", clip({frame({}, {{"loMc", "loMc"}})}));
    {
        std::vector<FrameArt> frames(30);
        for (int f = 2; f <= 30; ++f) {
            frames[static_cast<std::size_t>(f - 1)] =
                frame({rect(120, 520, 400, 70, 0xd0302838, false), text(130, 530, 380, 50, "ADVERTISEMENT", 0xffffffff)});
        }
        lib.setArt("m55_736", clip(frames));
    }

    // logo with the one-shot flash
    lib.setArt("logoClip", clip({frame({text(0, 0, 200, 40, "DRESS UP", accent)}),
                                 frame({rect(-6, -4, 212, 48, 0x40ffc0dc, false), text(0, 0, 200, 40, "DRESS UP", accent)},
                                       {{"flash", "m13_762"}})}));
    {
        std::vector<FrameArt> frames(6);
        for (int f = 1; f <= 6; ++f) {
            double grow = 4.0 * f;
            frames[static_cast<std::size_t>(f - 1)] = frame({outline(-grow, -grow, 200 + 2 * grow, 40 + 2 * grow, accent)});
        }
        lib.setArt("m13_762", clip(frames, true));
    }

    // shell buttons
    lib.setArt("setBtnArt", clip({frame({rect(0, 0, 90, 60, paper), outline(0, 0, 90, 60, ink), text(6, 10, 78, 40, "SET", ink)})}));
    lib.setArt("cmBtnArt", clip({frame({rect(0, 0, 90, 60, paper), outline(0, 0, 90, 60, ink), text(6, 10, 78, 40, "ADS", ink)})}));
    lib.setArt("m46_1278", offOn(90, 60, "SHARE", {{"langMc", "g2_mc_59", 30, 44}}));
    lib.setArt("hMcArt", clip({frame({})}));
    lib.setArt("m27_1276", offOn(90, 60, "PRIVACY", {{"hMc", "hMcArt"}}));
    lib.setArt("m44_1273", offOn(400, 80, "HOME PAGE"));
    lib.setArt("m45_1274", offOn(400, 80, "LANGUAGE"));
    lib.setArt("re51_729", offOn(400, 80, "REVIEW"));
    {
        const char* four[] = {"JA", "KO", "TW", "CN"};
        std::vector<FrameArt> frames;
        for (const char* t : four) frames.push_back(frame({text(0, 0, 30, 12, t, ink)}));
        lib.setArt("g2_mc_59", clip(frames));
        const char* five[] = {"JA", "KO", "ZH-TW", "ZH-CN", "EN"};
        frames.clear();
        for (const char* t : five) frames.push_back(frame({text(0, 0, 160, 14, t, ink)}));
        lib.setArt("g76_mc_1275", clip(frames));
    }

    // settings panel: closed on frame 1
    lib.setArt("closeBox", closeBox());
    lib.setArt("myuLook", clip({frame({rect(0, 0, 400, 90, paper), outline(0, 0, 400, 90, ink), text(10, 20, 380, 50, "SOUND ON", ink)}),
                                frame({rect(0, 0, 400, 90, 0xffd8d0e0), outline(0, 0, 400, 90, ink), text(10, 20, 380, 50, "MUTED", ink)})}));
    lib.setArt("m37_1270",
               clip({frame({}),
                     frame({rect(70, 240, 500, 580, panelFill), outline(70, 240, 500, 580, ink),
                            text(90, 250, 300, 40, "SETTINGS", ink)},
                           {{"hitMc", "closeBox", 500, 250},
                            {"myuBtn", "myuLook", 120, 320},
                            {"pBtn", "m44_1273", 120, 440},
                            {"lpBtn", "m45_1274", 120, 540},
                            {"rebBtn", "re51_729", 120, 640},
                            {"titleMc", "g76_mc_1275", 240, 770}})}));

    // web advertisement panel: the view lies over the rectangle; the close area above it
    eng::Rect v = stage::WebAdPanel::viewportRect();
    lib.setArt("m4_60", clip({frame({}),
                              frame({rect(v.x - 8, v.y - 70, v.w + 16, v.h + 78, panelFill), outline(v.x, v.y, v.w, v.h, ink),
                                     text(v.x + 10, v.y + v.h / 2 - 20, v.w - 20, 40, "WEB VIEW", 0xff8878a0)},
                                    {{"hitMc", "closeBox", v.right() - 60, v.y - 66}})}));

    // language page: sections from frame 2 on
    {
        std::vector<FrameArt> frames(40);
        struct Sec {
            int from;
            const char* label;
        };
        const Sec secs[] = {{2, "JA"}, {10, "KO"}, {20, "ZH-TW"}, {30, "ZH-CN"}, {40, "EN"}};
        for (int f = 2; f <= 40; ++f) {
            const char* label = "JA";
            for (const Sec& s : secs) {
                if (f >= s.from) label = s.label;
            }
            frames[static_cast<std::size_t>(f - 1)] =
                frame({rect(60, 200, 520, 640, paper), outline(60, 200, 520, 640, ink), text(80, 300, 480, 60, "LANGUAGE", ink),
                       text(80, 400, 480, 80, label, accent)},
                      {{"hitMc", "closeBox", 510, 210}});
        }
        lib.setArt("tyuPage", clip(frames));
    }

    // the picture that is shared
    lib.setArt("cgMc", clip({frame({rect(0, 0, 640, 1138, 0xfffff0f6), ellipse(170, 140, 300, 300, 0xffffd8e8),
                                    rect(220, 460, 200, 420, 0xffe890b8), text(60, 920, 520, 90, "DRESS UP", accent)})}));
}

}  // namespace

void registerStageArt(eng::Library& lib, const stage::Catalog& catalog) { stageClasses(lib, catalog); }

}  // namespace art
