#pragma once

#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Shared set-up of the fuzz targets: quiet logs (readers log every bad
// member), and a check that stops the run when a property is broken.
inline void FuzzQuietLogs() {
    engine::Log::SetConsole(false);
}

#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond))                                                                               \
            __builtin_trap();                                                                      \
    } while (0)

inline std::string_view FuzzText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
