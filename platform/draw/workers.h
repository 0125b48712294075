// The worker pool: threads that run the jobs of one task side by side with the
// thread that asks (what is drawn is the same whichever thread draws it).
//
// Who owns what. Each BitmapCache owns one Pool (drawers sharing a cache share
// it); the Pool owns the calling thread's Rasteriser and, once started, the
// Workers, which own their threads, each with a Rasteriser of its own.
//
// How many. threads() is fixed when the Pool is made: the count asked for, or
// else DRESSUP_THREADS from the environment (a whole number from 1 to
// kMostThreads; anything else is said once on stderr and ignored), or else the
// cores this process may run on (its affinity mask, so `taskset -c 0` gives
// one), at most kMaxThreads. 1 means no worker at all.
//
// When they start. No thread exists until side() is first given a task that
// pays for a second thread; then threads() - 1 workers start, and they stay
// until stop() or the cache goes.
//
// When they wake. side(n, job, shares) wakes min(n, shares) - 1 workers, no
// more: none for one job, none when the caller says the work pays for one
// thread only (a job too small to pay for a wake-up runs on the calling
// thread). The callers measure their work and say how much a thread must get
// to be woken for it: a picture's rasterising by the pixels and shapes it
// paints (bitmap_cache.h), its compose by the pixels laid on in the parts
// being drawn, with more to a thread, as memory rather than the processor
// bounds it (compositor.h): a window's frame that changed a little composes on
// the calling thread alone. A wake-up costs a worker 1 to 20 us of CPU on a
// shared 15-core machine (bench: BM_PoolWakeUp); the least share either gives
// is a few hundred microseconds of work. Between tasks the workers sleep on a
// semaphore; each wake-up is one token. Tokens no
// worker took by the time the calling thread has run out of jobs are taken
// back, so a late riser does not hold the caller up.
//
// Synchronisation. The task (job_, count_) is written by the calling thread
// before it releases the tokens and read by a worker only after it acquired
// one (release, then acquire: the worker sees the task). The job numbers come
// from an atomic counter. left_ counts the tokens given out and not yet
// returned, by a worker when it leaves the task or by the caller when it takes
// one back; run() returns only once it is 0, so what a task uses may live on
// the calling thread's stack, and no worker is inside a job between tasks.
//
// Who writes what. Between tasks everything is the calling thread's: it looks
// the layers' bitmaps up, measures and makes the new ones' blocks ready
// (Rasteriser::prepare), records the layers, cuts the slices and the bands,
// and alone touches the cache's map, its list of the least recently used, its
// byte count and its budget: a cache is used from one thread. During a task a
// job writes only what is its own: in the paint task, its slice of rows of one
// bitmap's block; in the complete task, one bitmap's entry (its runs, its
// core, or its colour and frame) and its job's result; in the compose task,
// its band of rows of the picture, reading the entries, layers and covers.
// The free blocks alone are shared, behind a lock of their own: a complete job
// takes a block for a flat bitmap's frame or for runs that outgrow their room,
// and gives back the one it painted in when it keeps other pixels.
// Each thread measures and paints with its own Rasteriser; the font, loaded
// once for the process, is shared (Cairo allows that).
//
// Exceptions. A job that throws (std::bad_alloc from a vector that cannot
// grow) stops the task: the jobs not begun yet are skipped, every thread
// leaves the task, and the first exception is thrown from side() on the
// calling thread. The pool is then as before the task and takes the next one.
// What the skipped jobs were to do is the caller's to undo (the cache lets the
// bitmaps of such a picture go). A worker thread that cannot be started throws
// std::system_error from side(), the workers started before it ended.
//
// Never from inside a job. A job may not call side() of its own pool (nor
// may two threads call it at once): the inner task would take over the job
// counter, and the outer task would return with most of its jobs never run.
// Such a call is refused loudly: in debug and sanitizer builds the program
// stops at once with a message, in a release build side() throws
// std::logic_error (from inside a job, that fails the outer task). A task
// that calls side() of another pool is no concern of this one.
//
// Shutting down. The Workers go first when their cache is destroyed (before
// its blocks are given back): quit_ is set, one token given to every worker,
// every one joined. That happens between tasks.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "platform/draw/rasteriser.h"

namespace platform::draw {

// A task of n jobs: task(i, rasteriser) runs job i with the rasteriser of the
// thread it runs on.
using Task = std::function<void(std::size_t, Rasteriser&)>;

// The threads, started at once, that run a task with the calling thread.
class Workers {
public:
    explicit Workers(unsigned count);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    unsigned size() const { return static_cast<unsigned>(threads_.size()); }

    // job(i, rasteriser) for every i below count, on this thread (with `mine`)
    // and on at most `helpers` workers; returns when every one has left the task.
    void run(std::size_t count, unsigned helpers, const Task& job, Rasteriser& mine);

private:
    void take(Rasteriser& r);
    void loop();
    void quit();

    std::vector<std::thread> threads_;
    std::counting_semaphore<> wake_{0};
    std::atomic<unsigned> left_{0};  // tokens out: workers on the task, or about to be
    std::atomic<bool> quit_{false};
    const Task* job_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    std::mutex errorLock_;
    std::exception_ptr error_;  // the first job that threw
};

// The calling thread with its rasteriser, and the workers once started.
class Pool {
public:
    // The most threads the cores give, the calling one included, and the most
    // DRESSUP_THREADS may ask for.
    static constexpr unsigned kMaxThreads = 8;
    static constexpr unsigned kMostThreads = 64;

    // The threads a task may run on: that many (0: as the environment and the
    // cores say, see above).
    explicit Pool(unsigned threads = 0);
    // Threads for a pool made without a count: DRESSUP_THREADS, else the cores.
    static unsigned defaultThreads();
    // The same from the setting's text (null: not set) and the usable cores;
    // a setting that is not a count from 1 to kMostThreads is ignored, and
    // `complaint` says so.
    static unsigned threadsFrom(const char* setting, unsigned cores, std::string& complaint);
    // The cores this process may run on.
    static unsigned usableCores();

    // The most threads a task runs on, the calling one included.
    unsigned threads() const { return threads_; }
    // How many threads `work` pays for, at `perThread` a thread (both in the
    // caller's unit), at most threads().
    unsigned sharesFor(double work, double perThread) const;
    // job(i) for every i below n, side by side on at most min(n, shares)
    // threads, this one included. Never from inside one of its jobs (above).
    void side(std::size_t n, const Task& job, unsigned shares = std::numeric_limits<unsigned>::max());
    // The calling thread's rasteriser.
    Rasteriser& mine() { return mine_; }
    // The workers' threads ended (they start again when a task needs them).
    void stop() { workers_.reset(); }
    // The workers' threads running now (0 until a task first needs them).
    unsigned running() const { return workers_ ? workers_->size() : 0; }

private:
    unsigned threads_;
    // Set while a task runs: a second side() meanwhile is a misuse.
    std::atomic<bool> busy_{false};
    Rasteriser mine_;
    std::unique_ptr<Workers> workers_;
};

}  // namespace platform::draw
