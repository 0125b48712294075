// What a run of the game on the desktop may be told: the device it plays,
// where its files go and how its simulated ads behave.
#pragma once

#include <string>

namespace app {

struct DesktopOptions {
    std::string lang;          // empty: from the locale
    std::string manufacturer;  // empty: the system's name
    std::string shareDir;      // empty: the user's pictures folder
    std::string storeDir;      // empty: the user's data folder for the application
    bool adsFailLoad = false;
    bool adsFailShow = false;
};

}  // namespace app
