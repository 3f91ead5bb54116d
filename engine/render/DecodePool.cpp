#include "engine/render/DecodePool.h"

#include "engine/render/PngDecode.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

size_t DecodeJob::Bytes() const {
    const size_t sw = half ? (w + 1) / 2 : w, sh = half ? (h + 1) / 2 : h;
    return sw * sh * 4;
}

void DecodeJob::Run() {
    pixels = DecodePng(file, w, h, half, error);
}

namespace {

class Pool {
public:
    ~Pool() { Stop(true); }

    void Submit(const std::shared_ptr<DecodeJob>& job) {
        std::unique_lock lock(mutex);
        if (runInline || exiting) {
            lock.unlock();
            DecodePool::Finish(*job);
            return;
        }
        if (workers.empty()) {
            stopped = false;
            Start();
        }
        queue.push_back(job);
        lock.unlock();
        wake.notify_one();
    }

    // Waits until the worker running the job marks it done.
    void WaitDone(const DecodeJob& job) {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return job.done(); });
    }

    void MarkDone(std::atomic<int>& state, int value) {
        {
            std::lock_guard lock(mutex);
            state.store(value, std::memory_order_release);
        }
        done.notify_all();
    }

    // Stops the workers; the next job starts them again, unless the
    // program is ending.
    void Stop(bool ending) {
        std::vector<std::thread> stopping;
        {
            std::lock_guard lock(mutex);
            exiting = exiting || ending;
            stopped = true;
            stopping.swap(workers);
        }
        wake.notify_all();
        for (std::thread& t : stopping)
            t.join();
    }

    std::mutex mutex;
    std::condition_variable wake, done;
    std::deque<std::shared_ptr<DecodeJob>> queue;
    std::vector<std::thread> workers;
    bool stopped = false, exiting = false;
    std::atomic<bool> runInline{false};
    std::atomic<long long> byWorkers{0};

    static int Count() {
        const unsigned cores = std::thread::hardware_concurrency();
        const int spare = cores > 1 ? static_cast<int>(cores) - 1 : 1;
        return std::clamp(spare, 1, DecodePool::kMaxWorkers);
    }

private:
    void Start() {
        const int n = Count();
        for (int i = 0; i < n; ++i)
            workers.emplace_back([this] { Work(); });
    }

    void Work() {
        while (true) {
            std::shared_ptr<DecodeJob> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopped || !queue.empty(); });
                if (stopped)
                    return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            int expected = DecodeJob::kQueued;
            // Taken by the main thread meanwhile, or given up: not ours.
            if (!job->state.compare_exchange_strong(expected, DecodeJob::kRunning,
                                                    std::memory_order_acq_rel))
                continue;
            job->Run();
            ++byWorkers;
            MarkDone(job->state, DecodeJob::kDone);
        }
    }
};

// Destroyed at exit, which stops and joins the workers: a worker never
// outlives the program's statics. Jobs themselves are shared with their
// textures and outlive the pool if need be.
Pool& P() {
    static Pool pool;
    return pool;
}

} // namespace

void DecodePool::Submit(const std::shared_ptr<DecodeJob>& job) {
    P().Submit(job);
}

void DecodePool::Finish(DecodeJob& job) {
    // Not started by a worker yet (or given up earlier and now wanted after
    // all): decoded here. Taken meanwhile by a worker: waited for.
    int state = job.state.load(std::memory_order_acquire);
    while (state == DecodeJob::kQueued || state == DecodeJob::kCancelled) {
        if (job.state.compare_exchange_weak(state, DecodeJob::kRunning,
                                            std::memory_order_acq_rel)) {
            job.Run();
            P().MarkDone(job.state, DecodeJob::kDone);
            return;
        }
    }
    if (state == DecodeJob::kRunning)
        P().WaitDone(job);
}

bool DecodePool::Cancel(DecodeJob& job) {
    int expected = DecodeJob::kQueued;
    return job.state.compare_exchange_strong(expected, DecodeJob::kCancelled,
                                             std::memory_order_acq_rel);
}

void DecodePool::SetInline(bool value) {
    P().runInline = value;
}

bool DecodePool::IsInline() {
    return P().runInline;
}

int DecodePool::workerCount() {
    return Pool::Count();
}

long long DecodePool::decodedByWorkers() {
    return P().byWorkers;
}

void DecodePool::Shutdown() {
    P().Stop(false);
    PageBuffer::TrimCache();
}

} // namespace engine
