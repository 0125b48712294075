#include "platform/draw/workers.h"

#include <algorithm>

namespace platform::draw {

Workers::Workers(unsigned count) {
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { loop(); });
}

Workers::~Workers() {
    {
        std::lock_guard<std::mutex> l(m_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void Workers::run(std::size_t count, const Task& job, Rasteriser& mine) {
    {
        std::lock_guard<std::mutex> l(m_);
        job_ = &job;
        count_ = count;
        next_ = 0;
        left_ = threads_.size();
        ++generation_;
    }
    wake_.notify_all();
    take(mine);
    std::unique_lock<std::mutex> l(m_);
    done_.wait(l, [this] { return left_ == 0; });
    job_ = nullptr;
}

void Workers::take(Rasteriser& r) {
    for (std::size_t i; (i = next_.fetch_add(1)) < count_;) (*job_)(i, r);
}

void Workers::loop() {
    Rasteriser r;
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> l(m_);
            wake_.wait(l, [&] { return quit_ || generation_ != seen; });
            if (quit_) return;
            seen = generation_;
        }
        take(r);
        std::lock_guard<std::mutex> l(m_);
        if (--left_ == 0) done_.notify_all();
    }
}

unsigned Pool::threadsFor(std::size_t n) {
    if (n < 2) return 1;
    if (!workers_) {
        const unsigned hw = std::min(kMaxThreads, std::max(1u, std::thread::hardware_concurrency()));
        if (hw < 2) return 1;
        workers_ = std::make_unique<Workers>(hw - 1);
    }
    return workers_->size() + 1;
}

void Pool::side(std::size_t n, const Task& job) {
    if (n > 1 && workers_) {
        workers_->run(n, job, mine_);
    } else {
        for (std::size_t i = 0; i < n; ++i) job(i, mine_);
    }
}

}  // namespace platform::draw
