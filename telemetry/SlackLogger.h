#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Vantorra::Core {

// Development builds post every distinct logged error to the team's chat
// channel, with a screenshot threaded under the message. Each error (its
// message together with its stack trace) is reported once per run.
//
// What it may send is guarded here: it posts only over HTTPS (plain HTTP
// only to this machine, for tests), only with a token, never logs the token,
// and masks what is the player's own (texts they typed, such as doll names
// and bubble texts, and the paths of their home and data folders) in every
// text it sends. A failed post is not retried; after a few posts in a row
// got no answer (no network, time-outs) the run reports nothing more.
class SlackLogger {
public:
    // What the application hands the reporter when it makes it.
    struct Settings {
        std::string channel; // the chat channel; empty: nothing is posted
        std::string token;   // the bot token; empty: nothing is posted
        std::string host;    // "https://…" (or "http://127.0.0.1:…" for tests)
        std::string code;    // the game's short code, for the icon
        std::string product; // the app's product name
        std::string version; // the app's version
        // Runs the upload routine (the application's routine runner).
        std::function<void(engine::Routine)> run;
        // Where each report writes its own screenshot file (deleted after
        // the upload); the system's temporary folder when empty.
        std::filesystem::path tempFolder;
        // Texts that belong to the player, masked in what is sent; asked when
        // a report is built.
        std::function<std::vector<std::string>()> playerTexts;
        // Folders whose paths name the player (home, data folder), masked.
        std::vector<std::filesystem::path> privateFolders;
    };

    explicit SlackLogger(Settings settings);

    std::vector<uint32_t> reportHashValue;
    nlohmann::json additionalDataList = nlohmann::json::array();
    const std::string os = "aos";

    void SetupAdditionalData(const std::string& inTitle, const std::string& inContents);
    void SendToRemote(const std::string& inCondition, const std::string& inStackTrace);
    bool enabled();

    static uint32_t Hash(const std::string& text);
    // Whether reports may go to `host`: HTTPS, or plain HTTP to a loopback
    // address.
    static bool IsAllowedHost(const std::string& host);
    // `text` with every player text and private folder masked.
    std::string Masked(std::string text) const;

    // Posts that got no answer in a row before the run stops reporting.
    static constexpr int kMaxUnanswered = 3;
    // Reports at most this many errors in one run, and this many at once
    // (an error while both are in flight is not sent).
    static constexpr int kMaxReports = 20;
    static constexpr int kMaxInFlight = 2;
    // Reports being uploaded now.
    int InFlight() const { return *inFlight; }

private:
    // Counts a report as in flight while its routine exists (started or
    // not, it ends with its frame).
    struct InFlightToken {
        std::shared_ptr<int> count;
        explicit InFlightToken(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
        InFlightToken(InFlightToken&& other) noexcept = default;
        InFlightToken(const InFlightToken&) = delete;
        ~InFlightToken() {
            if (count)
                --*count;
        }
    };
    engine::Routine Upload(std::string condition, std::string stackTrace, InFlightToken token);
    std::filesystem::path NewShotFile() const;
    Settings settings;
    int enabledState = -1; // worked out on first use
    int unanswered = 0;
    int reports = 0;
    std::shared_ptr<int> inFlight = std::make_shared<int>(0);
    std::vector<std::string> maskedTexts;
};

} // namespace Vantorra::Core
