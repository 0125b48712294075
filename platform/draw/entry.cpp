// A cached bitmap's key, and the blocks of memory bitmaps are kept in, reused by size.
#include "platform/draw/entry.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>

namespace platform::draw {

namespace {

// Turns a drawing's shapes into a 64-bit identity, and hands out page-backed memory by size class.
// The hash folds in one byte at a time, so the order of the fields counts. Blocks pass from get to
// their holder and back through put, which lists them as free and trims the list to the reserve.
// The free list and its counters are shared under one mutex.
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
        // Fields go in one by one rather than as the whole struct, which would bring in padding
        // bytes and the addresses held by the text and path.
        h.add(static_cast<int>(s.kind));
        h.add(s.r.x), h.add(s.r.y), h.add(s.r.w), h.add(s.r.h);
        h.add(s.argb), h.add(s.argb2), h.add(s.line);
        h.add(s.lineWidth), h.add(s.radius), h.add(s.shade), h.add(s.shade2), h.add(s.lineShade), h.add(s.size);
        h.add(static_cast<int>(s.tinted) | (static_cast<int>(s.bold) << 1) | (static_cast<int>(s.align) << 2));
        // The length goes in before the bytes, so that text and what follows it cannot run
        // together into the same stream.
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

std::size_t Blocks::classOf(std::size_t n) {
    const std::size_t page = pageSize();
    std::size_t p = (n + page - 1) / page;
    if (p <= 16) return std::max<std::size_t>(1, p) * page;
    // eight classes to a doubling: the top four bits kept, the rest rounded up
    const auto shift = static_cast<int>(std::bit_width(p)) - 4;
    // For 100 pages bit_width is 7 and shift 3, so (100 + 7) >> 3 << 3 gives 104 pages.
    p = ((p + (std::size_t{1} << shift) - 1) >> shift) << shift;
    return p * page;
}

Blocks::~Blocks() {
    // Only free blocks are unmapped here; one still held stays mapped.
    for (const Free& f : free_) unmap(f.p, f.bytes);
}

void Blocks::unmap(void* p, std::size_t bytes) {
    if (p) munmap(p, bytes);
}

Blocks::Block Blocks::get(std::size_t n) {
    const std::size_t bytes = classOf(n);
    {
        std::lock_guard<std::mutex> l(m_);
        // Searched from the newest end, while trimming takes from the oldest.
        for (std::size_t i = free_.size(); i-- > 0;) {
            if (free_[i].bytes != bytes) continue;
            void* p = free_[i].p;
            free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(i));
            freeBytes_ -= bytes;
            ++reused_;
            // A reused block still holds its former contents, hence zero is false.
            return {p, bytes, false};
        }
        ++mapped_;
    }
    // faulted in here, in one go, rather than page by page by whoever paints it
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) return {};
    return {p, bytes, true};
}

// `bytes` must be the class size get returned: later matches compare it exactly, and it is the
// length unmapped.
void Blocks::put(void* p, std::size_t bytes) {
    if (!p) return;
    std::lock_guard<std::mutex> l(m_);
    free_.push_back({p, bytes});
    freeBytes_ += bytes;
    trimLocked();
}

// The caller holds m_. Blocks are unmapped from the front, then erased together in one move.
void Blocks::trimLocked() {
    std::size_t gone = 0;
    while (freeBytes_ > reserve_ && gone < free_.size()) {
        unmap(free_[gone].p, free_[gone].bytes);
        freeBytes_ -= free_[gone].bytes;
        ++gone;
    }
    free_.erase(free_.begin(), free_.begin() + static_cast<std::ptrdiff_t>(gone));
}

void Blocks::setReserve(std::size_t bytes) {
    std::lock_guard<std::mutex> l(m_);
    reserve_ = bytes;
    trimLocked();
}

std::size_t Blocks::reserve() const {
    std::lock_guard<std::mutex> l(m_);
    return reserve_;
}

std::size_t Blocks::freeBytes() const {
    std::lock_guard<std::mutex> l(m_);
    return freeBytes_;
}

// Each call of get raises either mapped_ or reused_, not both.
std::size_t Blocks::mapped() const {
    std::lock_guard<std::mutex> l(m_);
    return mapped_;
}

std::size_t Blocks::reused() const {
    std::lock_guard<std::mutex> l(m_);
    return reused_;
}

}  // namespace platform::draw
