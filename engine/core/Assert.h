#pragma once

// Programmer errors stop the program with a sentence; bad data at run time is
// logged and answered with a safe value instead (see Log.h).
namespace engine::detail {
[[noreturn]] void AssertFailed(const char* expr, const char* message, const char* file, int line);
} // namespace engine::detail

#define WENDLE_ASSERT(cond, message)                                                               \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::engine::detail::AssertFailed(#cond, message, __FILE__, __LINE__);                    \
    } while (0)
