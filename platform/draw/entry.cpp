#include "platform/draw/entry.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform::draw {

namespace {

struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
};

}  // namespace

std::uint64_t contentId(const std::vector<eng::Shape>& shapes) {
    Hash h;
    for (const eng::Shape& s : shapes) {
        h.add(static_cast<int>(s.kind));
        h.add(s.r.x), h.add(s.r.y), h.add(s.r.w), h.add(s.r.h);
        h.add(s.argb), h.add(s.argb2), h.add(s.line);
        h.add(s.lineWidth), h.add(s.radius), h.add(s.shade), h.add(s.shade2), h.add(s.lineShade), h.add(s.size);
        h.add(static_cast<int>(s.tinted) | (static_cast<int>(s.bold) << 1) | (static_cast<int>(s.align) << 2));
        h.add(s.text.size());
        h.bytes(s.text.data(), s.text.size());
        h.add(s.path.size());
        for (const eng::PathOp& op : s.path) {
            h.add(static_cast<int>(op.verb));
            h.add(op.x1), h.add(op.y1), h.add(op.x2), h.add(op.y2), h.add(op.x), h.add(op.y);
        }
    }
    return h.h | (std::uint64_t{1} << 63);
}

std::size_t pageSize() {
    static const auto p = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return p;
}

void* mapBlock(std::size_t n) {
    void* p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

}  // namespace platform::draw
