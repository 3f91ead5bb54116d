#pragma once

#include "engine/render/PngDecode.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// One PNG to decode: what to read, and what came of it. A worker touches
// nothing but this (no log, no renderer, no texture); the main thread takes
// the pixels and uploads them.
class DecodeJob {
public:
    DecodeJob(std::filesystem::path picture, int width, int height, bool halfSize)
        : file(std::move(picture)), w(width), h(height), half(halfSize) {}

    const std::filesystem::path file;
    const int w, h;  // the picture's size as its header told at load
    const bool half; // decoded at half the size each way

    // Set once the job is done (see DecodePool::Finish): the pixels, or none
    // with the reason.
    std::optional<DecodedPixels> pixels;
    std::string error;

    // The bytes the decoded pixels take.
    size_t Bytes() const;
    bool done() const { return state.load(std::memory_order_acquire) == kDone; }
    // Runs the decode here, on any thread: the same pixels whoever runs it.
    void Run();

    // Who has the job: kept by the pool (DecodePool.cpp), read by done().
    enum : int { kQueued, kRunning, kDone, kCancelled };
    std::atomic<int> state{kQueued};
};

// A few worker threads that decode pictures ahead of their first draw, so a
// frame that shows several new pictures decodes them side by side instead of
// one after another. The number of workers comes from the machine (one less
// than its cores, at least one, at most kMaxWorkers). A job that is needed
// before a worker took it is decoded at once by the caller; one a worker is
// decoding is waited for. Tests can run every job at once as it is submitted
// (SetInline), so a decode happens in a known call.
class DecodePool {
public:
    static constexpr int kMaxWorkers = 4;

    // Queues the job (or decodes it now when inline or after Shutdown).
    static void Submit(const std::shared_ptr<DecodeJob>& job);
    // Makes sure the job is done when this returns: decodes it here when no
    // worker has started it, or waits for the worker that has.
    static void Finish(DecodeJob& job);
    // A job no longer wanted: a worker that has not started it skips it.
    // False when it is already running or done.
    static bool Cancel(DecodeJob& job);

    static void SetInline(bool runInline);
    static bool IsInline();
    // Workers the pool runs (started with the first job).
    static int workerCount();
    // Jobs decoded by a worker thread since start (tests, benchmarks).
    static long long decodedByWorkers();
    // Stops the workers after the job each is decoding; jobs still queued
    // stay queued, and Finish decodes them on the caller's thread. The next
    // job starts the workers again. Safe to call more than once; it also
    // runs when the program exits, and jobs after that are decoded as they
    // are submitted.
    static void Shutdown();
};

} // namespace engine
