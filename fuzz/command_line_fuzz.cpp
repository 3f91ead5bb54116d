// The command line: any words (split at NUL bytes) either give settings or
// are refused with a sentence and exit code 2; a game option's value is then
// read by its own reader (the desktop ad settings, the device region).
#include "FuzzSupport.h"
#include "engine/host/CommandLine.h"
#include "platform/ads/DesktopAdSettings.h"
#include "platform/permission/DeviceRegion.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"wendle"};
    std::string word;
    for (size_t i = 0; i < size && words.size() < 24; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else
            word += static_cast<char>(data[i]);
    }
    words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    // The game's own options, as the game adds them.
    const std::vector<engine::GameOption> options = {{"--mute", "", true},
                                                     {"--language", "", false},
                                                     {"--region", "", false},
                                                     {"--ads", "", false},
                                                     {"--slot", "", false}};
    engine::HostSettings settings;
    engine::ParseResult result =
        engine::ParseCommandLine(static_cast<int>(words.size()), argv.data(), options, settings);
    if (!result.run) {
        FUZZ_CHECK(!result.output.empty());
        FUZZ_CHECK(result.exitCode == 0 || result.exitCode == 2);
        return 0;
    }
    FUZZ_CHECK(settings.width >= 16 && settings.height >= 16);
    FUZZ_CHECK(settings.width <= 8192 && settings.height <= 8192);
    std::string error;
    if (auto ads = platform::ParseDesktopAdSettings(settings.GameOption("--ads"), error))
        FUZZ_CHECK(ads->countdown >= 0 && ads->countdown <= 60);
    else
        FUZZ_CHECK(!error.empty());
    Kestro::Platform::Permission::DeviceRegion::SetRunOverride(settings.GameOption("--region"));
    Kestro::Platform::Permission::DeviceRegion::SetRunOverride("");
    return 0;
}
