#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Vantorra::Core {

// Development builds post every distinct logged error to the team's chat
// channel, with a screenshot threaded under the message. Each stack trace is
// reported once per run. The bot token is a setting from the environment or
// a local file, never shipped; it goes only into the request, never into the
// log.
class SlackLogger {
public:
    std::vector<uint32_t> reportHashValue;
    nlohmann::json additionalDataList = nlohmann::json::array();
    const std::string os = "aos";

    void SetupAdditionalData(const std::string& inTitle, const std::string& inContents);
    void SendToRemote(const std::string& inCondition, const std::string& inStackTrace);
    bool enabled();

    static uint32_t Hash(const std::string& text);

private:
    engine::Routine Upload(std::string condition, std::string stackTrace);
    int enabledState = -1; // worked out on first use
};

} // namespace Vantorra::Core
