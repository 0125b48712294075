// The worker pool: threads that run the jobs of one task side by side with the
// thread that asks (what is drawn is the same whichever thread draws it).
//
// Who owns what. Each BitmapCache owns one Pool (drawers sharing a cache share
// it); the Pool owns the calling thread's Rasteriser and, once started, the
// Workers, which own their threads, each with a Rasteriser of its own.
//
// When they start. No thread exists until threadsFor() is first asked about
// two jobs or more: a picture lacking two bitmaps or more that it shows, or a
// picture of two bands or more being composed (any picture taller than one
// band, so the first frame of the stage). It then starts min(8, the cores) - 1
// workers, none on a single core, and they stay until the cache goes.
//
// When they wake. Once started, every side() of two jobs or more wakes every
// worker: the paint and the complete task of a picture lacking bitmaps, and
// the compose of every picture of two bands or more (of a picture drawn again
// in part, the bands of its parts), so each frame of the stage drawn whole
// wakes them, a steady one too; a window's frame in which nothing changed
// composes nothing. Between tasks they sleep on wake_.
//
// Locks. Workers::m_ guards the hand-over of a task: job_, count_, the
// generation, left_ (workers still on the task) and quit_ are written under
// it, and a worker reads the task only once it has seen the new generation
// under it. The job numbers come from an atomic counter, without the lock.
// run() returns only once every worker has left the task (done_), so what a
// task uses may live on the calling thread's stack.
//
// Who writes what. Between tasks everything is the calling thread's: it looks
// the layers' bitmaps up, measures and makes the new ones' blocks ready
// (Rasteriser::prepare), records the layers, cuts the slices and the bands,
// and alone touches the cache's map, its list of the least recently used, its
// byte count and its budget: a cache is used from one thread. During a task a
// job writes only what is its own: in the paint task, its slice of rows of one
// bitmap's block; in the complete task, one bitmap's entry (its runs, its core,
// its block fitted) and its job's result; in the compose task, its band of
// rows of the picture, reading the entries, layers and covers. Each thread
// measures and paints with its own Rasteriser; the font, loaded once for the
// process, is shared (Cairo allows that).
//
// Shutting down. The Workers go first when their cache is destroyed (before
// its blocks are given back): quit_ is set under the lock, every worker woken
// and joined. That happens between tasks, so no worker is inside a job then.
//
// Exceptions. Jobs are not meant to throw: Cairo reports by status and a block
// the system cannot give is a null block. One that throws anyway (a vector
// that cannot grow) ends the process on a worker (the exception leaves the
// thread's function: std::terminate), and on the calling thread leaves run()
// while the workers may still be on the task: the pool is not exception safe.
// A thread that cannot be started ends the process as well (the threads
// already started are still joinable when the half-made Workers goes).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

    // job(i, rasteriser) for every i below count, on the workers and on this
    // thread (with `mine`); returns when every one is done.
    void run(std::size_t count, const Task& job, Rasteriser& mine);

private:
    void take(Rasteriser& r);
    void loop();

    std::vector<std::thread> threads_;
    std::mutex m_;
    std::condition_variable wake_, done_;
    const Task* job_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    std::size_t left_ = 0;  // workers still on this generation
    std::uint64_t generation_ = 0;
    bool quit_ = false;
};

// The calling thread with its rasteriser, and the workers once started.
class Pool {
public:
    // The most threads side by side, the calling one included.
    static constexpr unsigned kMaxThreads = 8;

    // How many threads a task of n jobs runs on, the calling one included
    // (the workers are started when first needed).
    unsigned threadsFor(std::size_t n);
    // job(i) for every i below n, side by side when there are workers.
    void side(std::size_t n, const Task& job);
    // The calling thread's rasteriser.
    Rasteriser& mine() { return mine_; }
    // The workers' threads ended (none is started again unless asked for).
    void stop() { workers_.reset(); }

private:
    Rasteriser mine_;
    std::unique_ptr<Workers> workers_;
};

}  // namespace platform::draw
