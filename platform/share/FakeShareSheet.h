/*
 * Keeps each accepted picture in memory in place of a real share, under a mutex that guards the
 * list.
 */
#pragma once

#include "platform/share/ShareSheet.h"

#include <mutex>

namespace platform {

// Records what was shared, for tests.
class FakeShareSheet : public ShareSheet {
public:
    struct Shared {
        std::string fileName, subject, text;
        std::vector<uint8_t> png;
    };
    bool writes = true;

    ShareResult SharePicture(const std::vector<uint8_t>& png, const std::string& fileName,
                             const std::string& subject, const std::string& text) override {
        std::lock_guard lock(mutex);
        // While `writes` is false nothing is recorded, and the default result goes back with both
        // flags false and an empty path.
        if (!writes)
            return {};
        shared.push_back({fileName, subject, text, png});
        return {true, true, "/fake/share/" + fileName, {}};
    }
    // Hands out a copy made under the lock, so a test can read it while other threads share.
    std::vector<Shared> Taken() {
        std::lock_guard lock(mutex);
        return shared;
    }

private:
    std::mutex mutex;
    std::vector<Shared> shared;
};

} // namespace platform
