// The worker pool: starting, waking and stopping the drawing threads.
#include "platform/draw/workers.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/stop_signals.h"

namespace platform::draw {

// Spreads the numbered jobs of a task over the calling thread and some helpers. Pool::side()
// settles how many threads take part and starts the workers when first needed; Workers::run()
// publishes the job, hands out semaphore tokens and joins in through take(), where the threads
// draw job numbers from one shared counter. It waits for left_ to reach 0 before it clears the job
// and rethrows a stored exception.
Workers::Workers(unsigned count) {
    // a stop signal is the game's thread's to take (platform/stop_signals.h)
    const StopSignalsBlocked quiet;
    try {
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { loop(); });
    } catch (...) {
        // A constructor that throws gets no destructor call, so the threads already started are
        // joined here; destroying a joinable std::thread would end the process.
        quit();
        throw;
    }
}

Workers::~Workers() { quit(); }

void Workers::quit() {
    // Set before the tokens go out: a worker that woke to a false flag would spend its token in
    // take() and sleep again, and join() would wait for ever.
    quit_.store(true, std::memory_order_release);
    wake_.release(static_cast<std::ptrdiff_t>(threads_.size()));
    for (std::thread& t : threads_) t.join();
    threads_.clear();
}

void Workers::run(std::size_t count, unsigned helpers, const Task& job, Rasteriser& mine) {
    helpers = std::min(helpers, size());
    job_ = &job;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    // Set before the tokens go out, since a fast worker may lower it at once.
    left_.store(helpers, std::memory_order_relaxed);
    if (helpers > 0) wake_.release(static_cast<std::ptrdiff_t>(helpers));
    take(mine);
    // the jobs are all taken: a token no worker has taken yet is taken back
    while (left_.load(std::memory_order_acquire) > 0 && wake_.try_acquire()) left_.fetch_sub(1, std::memory_order_acq_rel);
    // wait(n) sleeps while the value is still n. With 3 helpers and one token taken back, left_ is
    // at most 2 here.
    for (unsigned n; (n = left_.load(std::memory_order_acquire)) != 0;) left_.wait(n, std::memory_order_acquire);
    job_ = nullptr;
    if (error_) {
        std::exception_ptr e = std::move(error_);
        error_ = nullptr;
        std::rethrow_exception(e);
    }
}

void Workers::take(Rasteriser& r) {
    for (std::size_t i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count_;) {
        try {
            (*job_)(i, r);
        } catch (...) {
            std::lock_guard<std::mutex> l(errorLock_);
            if (!error_) error_ = std::current_exception();
            // the jobs not begun are skipped
            next_.store(count_, std::memory_order_relaxed);
        }
    }
}

void Workers::loop() {
    Rasteriser r;
    for (;;) {
        wake_.acquire();
        if (quit_.load(std::memory_order_acquire)) return;
        take(r);
        // fetch_sub gives the value before, so 1 means this worker was the last one out.
        if (left_.fetch_sub(1, std::memory_order_acq_rel) == 1) left_.notify_all();
    }
}

unsigned Pool::usableCores() {
    // as many as the affinity mask allows, however large the machine
    for (int n = 1024; n <= (1 << 16); n *= 4) {
        cpu_set_t* set = CPU_ALLOC(static_cast<unsigned>(n));
        if (!set) break;
        const std::size_t bytes = CPU_ALLOC_SIZE(static_cast<unsigned>(n));
        CPU_ZERO_S(bytes, set);
        const bool got = sched_getaffinity(0, bytes, set) == 0;
        const int cores = got ? CPU_COUNT_S(bytes, set) : 0;
        CPU_FREE(set);
        if (got) return static_cast<unsigned>(std::max(1, cores));
        // EINVAL means the mask is smaller than the kernel's, so 4096, 16384 and 65536 bits are
        // tried in turn; another error would not go away with size.
        if (errno != EINVAL) break;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned Pool::threadsFrom(const char* setting, unsigned cores, std::string& complaint) {
    complaint.clear();
    if (setting && *setting) {
        const std::string_view s(setting);
        unsigned n = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // The end check turns away "4x"; a number too large for an unsigned fails through ec.
        if (ec == std::errc{} && end == s.data() + s.size() && n >= 1 && n <= kMostThreads) return n;
        complaint = "DRESSUP_THREADS=" + std::string(s) + " is not a number of threads from 1 to " + std::to_string(kMostThreads) +
                    ": ignored";
    }
    return std::clamp(cores, 1u, kMaxThreads);
}

unsigned Pool::defaultThreads() {
    static const unsigned threads = [] {
        std::string complaint;
        const unsigned n = threadsFrom(std::getenv("DRESSUP_THREADS"), usableCores(), complaint);
        if (!complaint.empty()) std::fprintf(stderr, "%s\n", complaint.c_str());
        return n;
    }();
    return threads;
}

Pool::Pool(unsigned threads) : threads_(threads ? std::min(threads, kMostThreads) : defaultThreads()) {}

unsigned Pool::sharesFor(double work, double perThread) const {
    // Negated so that a NaN gives 1 too. Work of 2500 at 1000 a thread gives 2; the minimum is
    // taken as a double, so a huge ratio cannot overflow the cast.
    if (!(work > perThread)) return 1;
    return static_cast<unsigned>(std::min(static_cast<double>(threads_), work / perThread));
}

namespace {

// A call the pool cannot honour without losing jobs silently.
[[noreturn]] void refuse(const char* what) {
#if !defined(NDEBUG) || defined(DRESSUP_CHECKED_BUILD)
    std::fprintf(stderr, "worker pool: %s\n", what);
    std::abort();
#else
    throw std::logic_error(std::string("worker pool: ") + what);
#endif
}

}  // namespace

void Pool::side(std::size_t n, const Task& job, unsigned shares) {
    if (busy_.exchange(true, std::memory_order_acquire)) refuse("side() was called while a task runs (never from inside a job)");
    // Made after the busy check, so a refused call leaves the running task's flag set; it clears
    // the flag on a throw too.
    struct Done {
        std::atomic<bool>& busy;
        ~Done() { busy.store(false, std::memory_order_release); }
    } done{busy_};
    const std::size_t most = std::min<std::size_t>({n, shares, threads_});
    // If starting them throws, workers_ stays null and the next task tries again.
    if (most > 1 && !workers_) workers_ = std::make_unique<Workers>(threads_ - 1);
    if (most > 1) {
        workers_->run(n, static_cast<unsigned>(most - 1), job, mine_);
    } else {
        for (std::size_t i = 0; i < n; ++i) job(i, mine_);
    }
}

}  // namespace platform::draw
