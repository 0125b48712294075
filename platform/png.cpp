// Writing bitmaps as PNG files.
#include "platform/png.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/stop_signals.h"

namespace platform {

namespace {

// Builds a complete PNG in memory from 32-bit pixels, then writes it out. encodePng() turns each
// row into RGBA bytes, tries five filters on it and feeds the chosen result to one running
// deflate; chunk() then frames the compressed data, with put32() giving the big-endian numbers.
// writePng() opens the file after encoding has succeeded, so a refused bitmap leaves an existing
// file untouched.
void put32(std::string& s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written: the CRC covers the type and the data, but not the length.
    std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

// Picks the neighbour closest to a + b - c: for 10, 20 and 12 that is 18, so b wins. Ties go to a,
// then b; a decoder repeats this choice, so the order must stay.
int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

std::string encodePng(const eng::Bitmap& b) {
    if (b.width <= 0 || b.height <= 0 ||
        b.pixels.size() != static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height)) {
        return {};
    }
    // deflated row by row as the rows are filtered: no copy of the whole picture is made
    z_stream zs{};
    if (deflateInit(&zs, 6) != Z_OK) return {};
    std::string z;
    unsigned char buf[16384];
    bool ok = true;
    auto feed = [&](const unsigned char* data, std::size_t n, int flush) {
        zs.next_in = const_cast<Bytef*>(data);
        zs.avail_in = static_cast<uInt>(n);
        do {
            zs.next_out = buf;
            zs.avail_out = sizeof buf;
            int r = deflate(&zs, flush);
            // Z_BUF_ERROR is no failure here: it comes when the last call filled buf exactly and
            // nothing more was pending.
            if (r == Z_STREAM_ERROR) {
                ok = false;
                return;
            }
            z.append(reinterpret_cast<const char*>(buf), sizeof buf - zs.avail_out);
        } while (zs.avail_out == 0 || (flush == Z_FINISH && zs.avail_in > 0));
    };
    const std::size_t stride = static_cast<std::size_t>(b.width) * 4;
    // The row above the first counts as zeros, and out has one more byte for the filter's number.
    std::vector<unsigned char> prev(stride, 0), cur(stride), out(stride + 1);
    std::vector<unsigned char> trial[5];
    for (auto& t : trial) t.resize(stride);
    for (int y = 0; y < b.height && ok; ++y) {
        const std::uint32_t* row = &b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width)];
        for (int x = 0; x < b.width; ++x) {
            std::uint32_t p = row[x];
            unsigned char* o = &cur[static_cast<std::size_t>(x) * 4];
            // Pixels hold alpha in the top byte: 0x80FF2010 becomes FF 20 10 80.
            o[0] = static_cast<unsigned char>(p >> 16);
            o[1] = static_cast<unsigned char>(p >> 8);
            o[2] = static_cast<unsigned char>(p);
            o[3] = static_cast<unsigned char>(p >> 24);
        }
        // the filter whose bytes sum smallest as signed values, as libpng chooses
        int best = 0;
        long bestSum = -1;
        for (int f = 0; f < 5; ++f) {
            long sum = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                // Four bytes back is the same channel of the pixel to the left, or 0 at the row's
                // start.
                int a = i >= 4 ? cur[i - 4] : 0, up = prev[i], c = i >= 4 ? prev[i - 4] : 0;
                int pred = f == 0 ? 0 : f == 1 ? a : f == 2 ? up : f == 3 ? (a + up) / 2 : paeth(a, up, c);
                // The difference wraps modulo 256: 5 - 10 is stored as 251, which the sum below
                // counts as 5.
                auto v = static_cast<unsigned char>(cur[i] - pred);
                trial[f][i] = v;
                sum += v < 128 ? v : 256 - v;
            }
            // A strict comparison, so on a tie the lower filter number stays.
            if (bestSum < 0 || sum < bestSum) {
                bestSum = sum;
                best = f;
            }
        }
        out[0] = static_cast<unsigned char>(best);
        std::copy(trial[best].begin(), trial[best].end(), out.begin() + 1);
        feed(out.data(), out.size(), Z_NO_FLUSH);
        // The next row is predicted from this row's unfiltered bytes, so cur is kept and not the
        // filtered copy.
        prev.swap(cur);
    }
    if (ok) feed(nullptr, 0, Z_FINISH);
    deflateEnd(&zs);
    if (!ok) return {};
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    put32(ihdr, static_cast<std::uint32_t>(b.width));
    put32(ihdr, static_cast<std::uint32_t>(b.height));
    // The length is given because the text holds zero bytes, which would otherwise end it early.
    // The values say 8 bits a channel, RGBA, and no interlacing.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", std::string());
    return png;
}

bool writePng(const std::string& path, const eng::Bitmap& b) {
    std::string data = encodePng(b);
    if (data.empty()) return false;
    // A call cut short by a stop request gives up at once (the caller sees the
    // stop): trying again would wait on a FIFO's reader for ever, and a
    // buffered stream would try again as it closed.
    auto again = [] { return errno == EINTR && stopSignal() == 0; };
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && again());
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < data.size()) {
        // A write may take part of the data, so each round starts at done. again() reads errno, so
        // no other call may come between.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            // a signal that cut a write short after some bytes does not say so
            if (done < data.size() && stopSignal() != 0) break;
        } else if (n == 0 || !again()) {
            break;
        }
    }
    // close() can report a write error that write() did not, so its result counts too.
    const bool closed = ::close(fd) == 0;
    return done == data.size() && closed;
}

}  // namespace platform
