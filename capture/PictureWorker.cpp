/*
 * Keeps the inline switch, atomic so threads can read it without a lock.
 */
#include "capture/PictureWorker.h"

#include <atomic>

namespace {
std::atomic<bool> runInline{false};
}

void PictureWorker::SetInline(bool value) {
    runInline = value;
}

bool PictureWorker::IsInline() {
    return runInline;
}
