// Reads back the PNG files the game writes (8-bit RGBA, one zlib stream), so
// tests can compare their pixels with the bitmap they came from.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/services.h"

namespace testpng {

inline std::uint32_t be32(const std::string& s, std::size_t at) {
    // Going through unsigned char keeps bytes of 0x80 and above from sign-extending over the
    // others; 00 00 01 02 gives 258.
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

// The bitmap in the file; width 0 when it is not a PNG of that kind.
inline eng::Bitmap decode(const std::string& png) {
    eng::Bitmap b;
    // 33 bytes is the signature (8) plus a whole IHDR chunk (12 of framing, 13 of data).
    if (png.size() < 33 || png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return b;
    std::string z;
    int w = 0, h = 0;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t len = be32(png, at);
        std::string type = png.substr(at + 4, 4);
        if (at + 12 + len > png.size()) return b;
        if (type == "IHDR") {
            w = static_cast<int>(be32(png, at + 8));
            h = static_cast<int>(be32(png, at + 12));
            if (png[at + 16] != 8 || png[at + 17] != 6) return b;
        } else if (type == "IDAT") {
            // The zlib stream may be split over several IDAT chunks, so they are joined in file
            // order before inflating.
            z += png.substr(at + 8, len);
        }
        at += 12 + len;
    }
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    // Each row has a filter byte before its pixels: 2 by 3 pixels need (8 + 1) * 3 = 27 bytes.
    std::vector<unsigned char> raw((stride + 1) * static_cast<std::size_t>(h));
    uLongf n = static_cast<uLongf>(raw.size());
    // A stream that inflates to fewer bytes is refused too; b still has width 0 here.
    if (w <= 0 || h <= 0 ||
        uncompress(raw.data(), &n, reinterpret_cast<const Bytef*>(z.data()), static_cast<uLong>(z.size())) != Z_OK ||
        n != raw.size()) {
        return b;
    }
    // The filters take the row above the first as zeros.
    std::vector<unsigned char> prev(stride, 0), cur(stride);
    b.width = w;
    b.height = h;
    b.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const unsigned char* in = &raw[static_cast<std::size_t>(y) * (stride + 1)];
        int f = in[0];
        for (std::size_t i = 0; i < stride; ++i) {
            int a = i >= 4 ? cur[i - 4] : 0, up = prev[i], c = i >= 4 ? prev[i - 4] : 0;
            int p = a + up - c, pa = std::abs(p - a), pb = std::abs(p - up), pc = std::abs(p - c);
            // Ties go to left, then up. With a=10, up=20, c=12: p=18, distances 8, 2 and 6, so up
            // is chosen.
            int paeth = (pa <= pb && pa <= pc) ? a : (pb <= pc ? up : c);
            int pred = f == 0 ? 0 : f == 1 ? a : f == 2 ? up : f == 3 ? (a + up) / 2 : paeth;
            // The sum wraps modulo 256, as the filters require: 200 + 100 is stored as 44.
            cur[i] = static_cast<unsigned char>(in[1 + i] + pred);
        }
        for (int x = 0; x < w; ++x) {
            const unsigned char* px = &cur[static_cast<std::size_t>(x) * 4];
            // File order R, G, B, A becomes 0xAARRGGBB: 11 22 33 FF gives 0xFF112233.
            b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                (static_cast<std::uint32_t>(px[3]) << 24) | (static_cast<std::uint32_t>(px[0]) << 16) |
                (static_cast<std::uint32_t>(px[1]) << 8) | px[2];
        }
        // The next row predicts from this one's unfiltered bytes; the old buffer is fully
        // overwritten.
        prev.swap(cur);
    }
    return b;
}

}  // namespace testpng
