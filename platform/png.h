// PNG files of bitmaps, compressed with zlib: what shares and screenshots write.
#pragma once

#include <string>

#include "engine/services.h"

namespace platform {

// 8-bit RGBA, each row filtered the way that packs best. Empty for a bitmap
// whose size and pixels disagree.
std::string encodePng(const eng::Bitmap& b);
// false when the file cannot be written, or when a stop request
// (platform/stop_signals.h) cut its opening or writing short
bool writePng(const std::string& path, const eng::Bitmap& b);

}  // namespace platform
