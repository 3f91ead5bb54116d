/*
 * Turns a logged error into a chat message followed by a screenshot. SendToRemote drops repeats
 * and applies the limits, then hands an Upload routine to the application's runner; Upload builds
 * the masked message, waits for the answer and then sends the picture. The counters and the list
 * of masked texts are shared by all reports in flight, and nothing here locks them, so the calls
 * and the routines must run on one thread.
 */
#include "telemetry/SlackLogger.h"

#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "platform/web/WebClient.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace Vantorra::Core {
namespace {

constexpr const char* kMask = "<player text>";

// Deletes a report's screenshot file however the report ends.
struct ShotFile {
    std::filesystem::path path;
    ~ShotFile() {
        if (!path.empty()) {
            // The error code overload keeps a failed delete from throwing out of the destructor.
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    }
};

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty())
        return;
    // The search resumes behind the inserted text, so a replacement that contains `what` is not
    // replaced again without end: a player text "player" also occurs in the mask itself.
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string Lower(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values, which
    // bytes above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

SlackLogger::SlackLogger(Settings s) : settings(std::move(s)) {}

uint32_t SlackLogger::Hash(const std::string& text) {
    uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

bool SlackLogger::IsAllowedHost(const std::string& host) {
    std::string h = Lower(host);
    if (h.rfind("https://", 0) == 0)
        return h.size() > 8;
    if (h.rfind("http://", 0) != 0)
        return false;
    // Plain HTTP only to this machine: the address up to the port or path.
    std::string rest = h.substr(7);
    if (rest.find('@') != std::string::npos)
        return false; // no user part that could hide another host
    std::string name;
    // An IPv6 address has colons of its own, so it is cut at the bracket and not at the first
    // colon: "[::1]:8080" gives the name "[::1]" and the rest ":8080".
    if (!rest.empty() && rest[0] == '[') {
        size_t close = rest.find(']');
        if (close == std::string::npos)
            return false;
        name = rest.substr(0, close + 1);
        rest = rest.substr(close + 1);
    } else {
        size_t end = rest.find_first_of(":/?#");
        name = rest.substr(0, end);
        rest = end == std::string::npos ? "" : rest.substr(end);
    }
    // Only a port, a path or nothing may follow the name, so "[::1]x" is refused here.
    if (!rest.empty() && rest[0] != ':' && rest[0] != '/')
        return false;
    if (name == "localhost" || name == "[::1]")
        return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (name.rfind("127.", 0) != 0)
        return false;
    // The name has to be four numbers from 0 to 255. "127.1" stops at two parts, and
    // "127.0.0.1.example.com" fails at "example", which is longer than three characters. The
    // length and digit checks come before stoi, so it can neither throw nor overflow. The loop
    // runs while `at` equals the size so that a trailing dot shows up as an empty part and is
    // refused.
    int parts = 0;
    size_t at = 0;
    while (at <= name.size()) {
        size_t dot = name.find('.', at);
        std::string part = name.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        if (dot == std::string::npos)
            break;
        at = dot + 1;
    }
    return parts == 4;
}

bool SlackLogger::enabled() {
    if (enabledState < 0) {
        // The answer is settled before anything is logged, so the reason is written at most once
        // and a call made from within the logging finds reporting off. An empty channel turns it
        // off without a message.
        enabledState = 0;
        if (settings.channel.empty())
            return false;
        if (settings.token.empty())
            engine::Log::Info("[SlackLogger] no bot token is set (WENDLE_SLACK_TOKEN or the local "
                              "build settings); errors are not reported");
        else if (!IsAllowedHost(settings.host))
            engine::Log::Info("[SlackLogger] the chat host '{}' is not HTTPS; errors are not "
                              "reported",
                              settings.host);
        else
            enabledState = 1;
    }
    return enabledState == 1;
}

void SlackLogger::SetupAdditionalData(const std::string& inTitle, const std::string& inContents) {
    // Upload does not empty this list, so an entry added here goes out with each later report.
    additionalDataList.push_back({{"color", "5040ff"}, {"title", inTitle}, {"text", inContents}});
}

std::string SlackLogger::Masked(std::string text) const {
    for (const auto& folder : settings.privateFolders) {
        std::string path = folder.lexically_normal().string();
        // Trailing slashes are dropped so that the folder is also found where the text has none
        // after it. A path of one character, such as "/", is skipped, or every slash in the text
        // would be masked.
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        if (path.size() > 1)
            ReplaceAll(text, path, "<private folder>");
    }
    // This list is filled by Upload; before the first report only the folders are masked.
    for (const std::string& secret : maskedTexts)
        ReplaceAll(text, secret, kMask);
    return text;
}

void SlackLogger::SendToRemote(const std::string& inCondition, const std::string& inStackTrace) {
    if (!enabled())
        return;
    // The message and the trace together: two different errors with the
    // same trace (or none) are two reports.
    uint32_t h = Hash(inCondition + '\n' + inStackTrace);
    for (uint32_t seen : reportHashValue)
        if (seen == h)
            return;
    // The hash is stored before the limits are checked, so an error dropped by a limit is not sent
    // when it comes again.
    reportHashValue.push_back(h);
    if (unanswered >= kMaxUnanswered || reports >= kMaxReports || *inFlight >= kMaxInFlight ||
        !settings.run)
        return;
    ++reports;
    // The token is made before the runner gets the routine, so a second error in the same frame
    // already sees this report counted.
    settings.run(Upload(inCondition, inStackTrace, InFlightToken(inFlight)));
}

std::filesystem::path SlackLogger::NewShotFile() const {
    std::error_code ec;
    std::filesystem::path folder = settings.tempFolder.empty()
                                       ? std::filesystem::temp_directory_path(ec)
                                       : settings.tempFolder;
    std::string pattern = (folder / "wendle-report-XXXXXX.png").string();
    // mkstemps fills in the six X's in place and leaves the four characters of ".png" alone. It
    // also creates the file, which reserves the name; the descriptor is not needed, because the
    // screenshot is written by path.
    int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0)
        return {};
    ::close(fd);
    return pattern;
}

// The arguments are taken by value because they live on in the routine's frame after SendToRemote
// has returned; references would dangle at the first wait. The logger itself must outlive the
// routine.
engine::Routine SlackLogger::Upload(std::string condition, std::string stackTrace,
                                    InFlightToken token) {
    (void)token; // held for the routine's life

    // The player's own texts as they are now, longest first, so a longer
    // text is masked whole before a shorter one inside it.
    maskedTexts.clear();
    if (settings.playerTexts)
        for (std::string& t : settings.playerTexts())
            if (!t.empty())
                maskedTexts.push_back(std::move(t));
    std::sort(maskedTexts.begin(), maskedTexts.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });

    const std::string icon = ":" + settings.code + ":";
    nlohmann::json attachments = nlohmann::json::array();
    attachments.push_back(
        {{"color", "ff5040"}, {"title", "Exception type"}, {"text", Masked(condition)}});
    attachments.push_back(
        {{"color", "50ff40"}, {"title", "Callstack"}, {"text", Masked(stackTrace)}});
    // Each entry is copied before masking, so the stored original is masked afresh with the player
    // texts of the next report.
    for (auto extra : additionalDataList) {
        if (extra.contains("text") && extra["text"].is_string())
            extra["text"] = Masked(extra["text"].get<std::string>());
        attachments.push_back(extra);
    }
    std::string headline =
        "Exception Occured : " + os + " v" + settings.version + " " + settings.product;
    // Logged text may hold broken UTF-8, on which dump would throw by default; the replace handler
    // puts a substitute character there instead.
    auto message = platform::WebClient::Instance().PostForm(
        settings.host + "/api/chat.postMessage",
        {{"token", settings.token},
         {"channel", settings.channel},
         {"text", headline},
         {"attachments",
          attachments.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)},
         {"icon_emoji", icon},
         {"username", settings.product}});
    co_await engine::Until([&message] { return message->isDone(); });

    // The answer is masked before it is cut to 300 characters: cutting first could split a player
    // text, and the remaining half would no longer match.
    const auto& answer = message->response();
    // Informational only: an error here would be reported again.
    engine::Log::Info("[SlackLogger.Upload] {}",
                      answer.body.empty() ? "ERROR" : Masked(answer.body).substr(0, 300));
    if (answer.status == 0)
        ++unanswered; // no network or no answer in time
    else
        unanswered = 0;
    if (!answer.ok || answer.body.empty())
        co_return;
    nlohmann::json reply = nlohmann::json::parse(answer.body, nullptr, false);
    // The message's stamp ties the picture to its thread; the type checks keep an answer of
    // another shape from throwing.
    std::string threadStamp = reply.is_object() && reply.contains("ts") && reply["ts"].is_string()
                                  ? reply["ts"].get<std::string>()
                                  : "";
    co_await engine::EndOfFrame();

    // Each report has a file of its own, so reports in flight together
    // never read each other's picture.
    ShotFile shot{NewShotFile()};
    bool saved = !shot.path.empty() && engine::SaveScreenshot(shot.path);
    co_await engine::EndOfFrame();
    co_await engine::Seconds(2.0f);
    if (!saved)
        co_return;
    std::ifstream in(shot.path, std::ios::binary);
    if (!in)
        co_return;
    platform::FormFile file{"file", "screenshot.png", "image/png",
                            std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})};
    in.close();
    auto upload = platform::WebClient::Instance().PostForm(settings.host + "/api/files.upload",
                                                           {{"token", settings.token},
                                                            {"thread_ts", threadStamp},
                                                            {"channels", settings.channel},
                                                            {"icon_emoji", icon},
                                                            {"username", settings.product}},
                                                           {file});
    co_await engine::Until([&upload] { return upload->isDone(); });
    // A picture without an answer counts as well, but the next answered message sets the count
    // back to 0.
    if (upload->response().status == 0)
        ++unanswered;
}

} // namespace Vantorra::Core
