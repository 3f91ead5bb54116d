#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <thread>
#include <utility>

// Runs heavy picture work (encoding, decoding a large photo) on a thread of
// its own, so no frame waits for it; the routine that started it polls
// Ready() once a frame and takes the result on the main thread. The work
// must touch nothing but what it was given (no log, no engine state).
// Tests run the work at once on the calling thread (SetInline), so results
// come in a known frame.
class PictureWorker {
public:
    static void SetInline(bool runInline);
    static bool IsInline();

    template <class Result>
    static std::future<Result> Run(std::function<Result()> work) {
        if (IsInline()) {
            std::promise<Result> done;
            done.set_value(work());
            return done.get_future();
        }
        // A thread of its own, let go: a routine that ends early (its
        // screen closed) drops the future without waiting for the work.
        std::promise<Result> done;
        std::future<Result> future = done.get_future();
        std::thread([work = std::move(work), done = std::move(done)]() mutable {
            try {
                done.set_value(work());
            } catch (...) {
                done.set_exception(std::current_exception());
            }
        }).detach();
        return future;
    }

    // The work's result; `fallback` when it threw (out of memory on a
    // picture that was too much after all).
    template <class Result>
    static Result Take(std::future<Result>& job, Result fallback) {
        try {
            return job.get();
        } catch (...) {
            return fallback;
        }
    }

    template <class Result>
    static bool Ready(const std::future<Result>& job) {
        return !job.valid() || job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
};
