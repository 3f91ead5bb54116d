#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

// The attribution service: where installs and in-game events are credited.
// The game starts it once with its app token and reports events by token.
namespace platform {

struct AttributionConfig {
    std::string appToken;
    bool sandbox = false; // the test environment, for development builds
    int logLevel = 5;
    bool manualStart = false;
    // The app secret: a secret id and four info words.
    std::optional<std::array<int64_t, 5>> appSecret;
};

class AttributionClient {
public:
    virtual ~AttributionClient() = default;
    static AttributionClient& Instance();
    static void SetInstance(std::unique_ptr<AttributionClient> client);

    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    virtual void TrackEvent(const std::string& eventToken,
                            const std::map<std::string, std::string>& parameters = {}) = 0;
    // Whether the player allows the service to track them (the answer to the
    // optional privacy clause where the law asks for it). A client that
    // cannot track ignores it.
    virtual void SetTrackingEnabled(bool enabled) { (void)enabled; }
};

} // namespace platform
