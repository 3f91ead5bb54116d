// The error reporter: one report per distinct error (message and trace), the
// form parts the chat's web API takes, nothing of the player's in it, HTTPS
// only, and a network that fails or hangs costs nothing but the report.
#include "telemetry/SlackLogger.h"
#include "app/App.h"
#include "catalog/BuildSetting.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "platform/web/CurlWebClient.h"
#include "platform/web/FakeWebClient.h"
#include "support/GameTest.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserStudioLoader.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using Vantorra::BuildTools::BuildSetting;
using Vantorra::Core::App;
using Vantorra::Core::SlackLogger;

namespace {

// Runs upload routines on a plain behaviour of the test's own.
class Runner : public Behaviour {
    WENDLE_COMPONENT(Runner)
};

// Known values that the tests look for later: code wdl becomes the icon :wdl:, and version and
// product end up in the text as "v1.2.3 wendle".
SlackLogger::Settings BaseSettings(Runner* runner, const std::string& host) {
    SlackLogger::Settings s;
    s.channel = "#errors";
    s.token = "secret-token";
    s.host = host;
    s.code = "wdl";
    s.product = "wendle";
    s.version = "1.2.3";
    Ref<Runner> owner(runner);
    // The logger starts its coroutines through this function, so the test decides which object
    // runs them. A routine that arrives while the Ref is empty is dropped.
    s.run = [owner](Routine r) {
        if (owner)
            owner->StartCoroutine(std::move(r));
    };
    return s;
}

// Steps frames until every report has ended (the network answers on its own
// threads, so this waits on them, bounded by real time).
void RunUntilIdle(const SlackLogger& logger, double realSeconds = 20) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (logger.InFlight() > 0 && std::chrono::steady_clock::now() < until)
        FrameLoop::StepFrames(1);
    // A fatal failure here returns from this helper only; the calling test is marked failed but
    // runs on.
    ASSERT_EQ(logger.InFlight(), 0) << "a report did not end";
}

// The real web client, counting what is asked of it (a post to a closed
// port reaches no server to count it).
class CountingWebClient : public platform::WebClient {
public:
    explicit CountingWebClient(long timeoutMs) : inner(timeoutMs) {}
    std::shared_ptr<platform::WebRequest>
    PostForm(const std::string& url, const std::vector<platform::FormField>& fields,
             const std::vector<platform::FormFile>& files) override {
        ++posts;
        return inner.PostForm(url, fields, files);
    }
    int posts = 0;

private:
    platform::CurlWebClient inner;
};

} // namespace

class SlackLoggerTest : public testing_support::HeadlessUiTest {
protected:
    void SetUp() override {
        HeadlessUiTest::SetUp();
        shots = dataDir / "shots";
        std::filesystem::create_directories(shots);
        runner = GameObject::Create("Runner")->AddComponent<Runner>();
    }
    void TearDown() override {
        // The world with the runner's upload routines goes first, then the client they post
        // through, then the engine beneath both.
        FrameLoop::ResetWorld();
        platform::WebClient::SetInstance(nullptr);
        HeadlessUiTest::TearDown();
    }
    platform::FakeWebClient* UseFake() {
        auto w = std::make_unique<platform::FakeWebClient>();
        auto* fake = w.get();
        // The message's answer carries a ts, which the upload must send back as thread_ts to land
        // in the same thread; other addresses get a bare ok.
        fake->answer = [](const platform::FakeWebClient::Post& p) {
            if (p.url.find("chat.postMessage") != std::string::npos)
                return platform::WebResponse{true, 200, R"({"ok":true,"ts":"123.45"})", ""};
            return platform::WebResponse{true, 200, R"({"ok":true})", ""};
        };
        platform::WebClient::SetInstance(std::move(w));
        return fake;
    }
    SlackLogger::Settings Settings(const std::string& host = "https://chat.test") {
        auto s = BaseSettings(runner, host);
        // Screenshots go to a folder of their own, so that anything found in it afterwards is a
        // file the logger did not delete.
        s.tempFolder = shots;
        return s;
    }
    bool ShotsLeft() const { return !std::filesystem::is_empty(shots); }

    std::filesystem::path shots;
    Runner* runner = nullptr;
};

TEST_F(SlackLoggerTest, TheSameErrorTwiceIsPostedOnceWithItsAttachmentsInOrder) {
    auto* web = UseFake();
    SlackLogger logger(Settings());
    logger.SetupAdditionalData("Device Model", "desktop");
    logger.SetupAdditionalData("Operating System", "Linux");
    // Both calls come before a frame is stepped, so the repeat has to be recognised while the
    // first report is still under way. Without that there would be four posts instead of two.
    logger.SendToRemote("[X] broke", "trace one");
    logger.SendToRemote("[X] broke", "trace one");
    RunUntilIdle(logger);
    ASSERT_EQ(web->posts.size(), 2u) << "one message and its screenshot";
    const auto& post = web->posts[0];
    EXPECT_EQ(post.url, "https://chat.test/api/chat.postMessage");
    EXPECT_EQ(post.Field("token"), "secret-token");
    EXPECT_EQ(post.Field("channel"), "#errors");
    EXPECT_EQ(post.Field("icon_emoji"), ":wdl:");
    EXPECT_EQ(post.Field("username"), "wendle");
    EXPECT_EQ(post.Field("text"), "Exception Occured : aos v1.2.3 wendle");
    auto attachments = nlohmann::json::parse(post.Field("attachments"));
    // Two fixed entries, the error and its trace, then one for each SetupAdditionalData call in
    // the order they were made.
    ASSERT_EQ(attachments.size(), 4u);
    EXPECT_EQ(attachments[0]["title"], "Exception type");
    EXPECT_EQ(attachments[0]["text"], "[X] broke");
    EXPECT_EQ(attachments[0]["color"], "ff5040");
    EXPECT_EQ(attachments[1]["title"], "Callstack");
    EXPECT_EQ(attachments[1]["text"], "trace one");
    EXPECT_EQ(attachments[1]["color"], "50ff40");
    EXPECT_EQ(attachments[2]["title"], "Device Model");
    EXPECT_EQ(attachments[3]["title"], "Operating System");
    EXPECT_EQ(attachments[3]["color"], "5040ff");

    const auto& file = web->posts[1];
    EXPECT_EQ(file.url, "https://chat.test/api/files.upload");
    EXPECT_EQ(file.Field("thread_ts"), "123.45");
    EXPECT_EQ(file.Field("channels"), "#errors");
    ASSERT_EQ(file.files.size(), 1u);
    EXPECT_EQ(file.files[0].field, "file");
    EXPECT_EQ(file.files[0].fileName, "screenshot.png");
    EXPECT_EQ(file.files[0].contentType, "image/png");
    // A PNG signature alone is 8 bytes, so more than that means there is content behind it.
    EXPECT_GT(file.files[0].bytes.size(), 8u);
    EXPECT_FALSE(ShotsLeft()) << "the report's screenshot file is deleted after the upload";
    for (const auto& m : logged)
        EXPECT_EQ(m.condition.find("secret-token"), std::string::npos)
            << "the token is never logged";
}

TEST_F(SlackLoggerTest, DifferentErrorsWithTheSameOrNoTraceAreEachReported) {
    auto* web = UseFake();
    SlackLogger logger(Settings());
    // An error is known by its message and trace together. The first four sends are four different
    // pairs, although each message and each trace comes up twice among them; the fifth repeats a
    // pair and adds nothing.
    logger.SendToRemote("[A] one thing broke", "");
    logger.SendToRemote("[B] another thing broke", "");
    RunUntilIdle(logger);
    logger.SendToRemote("[A] one thing broke", "at Shared()");
    logger.SendToRemote("[B] another thing broke", "at Shared()");
    RunUntilIdle(logger);
    // Sent after the first report of this pair has ended, so the logger must remember pairs beyond
    // the time they are in flight.
    logger.SendToRemote("[B] another thing broke", "at Shared()");
    RunUntilIdle(logger);
    std::vector<std::string> reported;
    for (const auto& p : web->posts)
        if (p.url.find("chat.postMessage") != std::string::npos)
            reported.push_back(nlohmann::json::parse(p.Field("attachments"))[0]["text"]);
    EXPECT_EQ(reported,
              (std::vector<std::string>{"[A] one thing broke", "[B] another thing broke",
                                        "[A] one thing broke", "[B] another thing broke"}));
}

TEST_F(SlackLoggerTest, PostsOnlyOverHttpsOrToThisMachine) {
    struct Case {
        const char* host;
        bool allowed;
    };
    const Case cases[] = {
        {"https://chat.test", true},
        {"HTTPS://chat.test", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.3.2.1", true},
        {"http://localhost:9/", true},
        {"http://[::1]:4000", true},
        {"http://chat.test", false},
        {"http://127.0.0.1.chat.test", false},
        {"http://127.0.0.1@chat.test", false},
        {"http://127.0.0.300", false},
        {"http://localhost.chat.test", false},
        {"ftp://chat.test", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlackLogger::IsAllowedHost(c.host), c.allowed) << c.host;

    // A logger with a plain HTTP host elsewhere, or without a token or a
    // channel, posts nothing.
    auto* web = UseFake();
    auto plain = Settings("http://chat.test");
    auto noToken = Settings();
    noToken.token.clear();
    auto noChannel = Settings();
    noChannel.channel.clear();
    // Each of the three breaks one condition and keeps the others, so each condition has to
    // disable the logger by itself.
    for (auto* s : {&plain, &noToken, &noChannel}) {
        SlackLogger logger(*s);
        logger.SendToRemote("[X] broke", "trace");
        EXPECT_FALSE(logger.enabled());
        RunUntilIdle(logger);
    }
    EXPECT_TRUE(web->posts.empty());
}

TEST_F(SlackLoggerTest, ThePlayersTextsAndFoldersAreMaskedInEveryPart) {
    auto* web = UseFake();
    auto s = Settings();
    // One text begins with another on purpose. Replacing Mina first would leave Rose standing
    // after the mask; the text expected below has a single mask for the whole name.
    s.playerTexts = [] { return std::vector<std::string>{"Mina", "Mina Rose", "hello there"}; };
    // Only the folder itself is masked. The rest of the path, /.local/share/wendle/wendle.db,
    // stays, so a report still shows which file was meant.
    s.privateFolders = {"/home/alice"};
    SlackLogger logger(s);
    logger.SetupAdditionalData("Where", "/home/alice/.local/share/wendle");
    logger.SendToRemote("[Studio] bubble 'hello there' of Mina Rose failed in "
                        "/home/alice/.local/share/wendle/wendle.db",
                        "at Save(Mina)");
    RunUntilIdle(logger);
    ASSERT_FALSE(web->posts.empty());
    // The fields of all posts are searched together, so the extra Where entry and the upload's
    // fields are covered along with the error.
    std::string everything;
    for (const auto& p : web->posts)
        for (const auto& f : p.fields)
            everything += f.value + "\n";
    for (const char* secret : {"Mina", "hello there", "alice"})
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret << " in " << everything;
    auto attachments = nlohmann::json::parse(web->posts[0].Field("attachments"));
    EXPECT_EQ(attachments[0]["text"], "[Studio] bubble '<player text>' of <player text> failed in "
                                      "<private folder>/.local/share/wendle/wendle.db");
    EXPECT_EQ(attachments[1]["text"], "at Save(<player text>)");
}

// The application's own reporter: made only in a development build with a
// token from the local settings, it sends no device name and masks the
// player's doll names and bubble texts.
TEST_F(SlackLoggerTest, TheAppsReporterSendsNoDeviceNameAndNoPlayerText) {
    auto* web = UseFake();
    testing_support::TestAssets assets(dataDir / "assets");
    // Both files hold a token, so the expected local-token shows which of them counts.
    assets.Write("Vantorra/BuildSetting.json",
                 R"({"_dev": true, "_slack": "#errors", "_code": "wdl",
                     "_slack_host": "https://chat.test", "_slack_token": "shipped-token"})");
    assets.Write("Vantorra/BuildSetting.local.json", R"({"_slack_token": "local-token"})");
    BuildSetting::Reload();
    EXPECT_EQ(BuildSetting::SLACK_TOKEN(), "local-token") << "a shipped token is never used";

    UserCharacterLoader::Instance().LoadCharState();
    auto doll = std::make_shared<UserCharacterState>();
    doll->name = "Pippa";
    ASSERT_TRUE(UserCharacterLoader::Instance().AddUserCharState(doll));
    App::ResetStatics();
    GameObject::Create("App")->AddComponent<App>();
    // Goes through the ordinary log, not SendToRemote, so it also tests that App passes logged
    // errors on to its reporter.
    Log::Error("[Test] could not keep Pippa");
    // The test has no logger object to ask for InFlight. The loop stops at two posts, the message
    // and its upload, or after 400 frames; only the message is required below.
    for (int i = 0; i < 400 && web->posts.size() < 2; ++i)
        FrameLoop::StepFrames(1);
    ASSERT_GE(web->posts.size(), 1u);
    const auto& post = web->posts[0];
    EXPECT_EQ(post.Field("token"), "local-token");
    auto attachments = nlohmann::json::parse(post.Field("attachments"));
    EXPECT_EQ(attachments[0]["text"], "[Test] could not keep <player text>");
    for (const auto& a : attachments)
        EXPECT_NE(a["title"], "Device Name");

    FrameLoop::ResetWorld();
    App::ResetStatics();
    UserCharacterLoader::Instance().GetUserCharacterStates().clear();
    BuildSetting::Reload();
}

// Against a real web server on this machine (a script the test starts on a
// free port), through the real web client.
class SlackLoggerServerTest : public SlackLoggerTest {
protected:
    void TearDown() override {
        // Stopped here as well, in case a failed assertion left the test before its own
        // StopServer; a second call does nothing.
        StopServer();
        SlackLoggerTest::TearDown();
    }
    // Starts chat_server.py in `mode`; answers its address.
    std::string StartServer(const std::string& mode) {
        record = dataDir / "requests.jsonl";
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        std::string script = std::string(WENDLE_SOURCE_DIR) + "/tests/telemetry/chat_server.py";
        server = fork();
        if (server == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // Were the child to keep a copy of this end, closing the parent's would not give it an
            // end of input, and StopServer would go on waiting.
            close(in[1]);
            close(out[0]);
            execlp("python3", "python3", script.c_str(), mode.c_str(), record.c_str(), nullptr);
            // Reached only when python3 cannot be started. Without the exit, the child would carry
            // on as a second copy of the test program.
            _exit(127);
        }
        close(in[0]);
        // With this copy closed, the read loop below ends if the script dies without printing a
        // port; otherwise it would block.
        close(out[1]);
        serverStdin = in[1];
        std::string port;
        char c;
        // The script's first line of output is its port, so this also waits until it is running:
        // "8123" and a newline give an address ending in :8123.
        while (read(out[0], &c, 1) == 1 && c != '\n')
            port += c;
        close(out[0]);
        EXPECT_FALSE(port.empty()) << "the server did not start";
        return "http://127.0.0.1:" + port;
    }
    void StopServer() {
        if (server <= 0)
            return;
        // No signal is sent: the end of its input tells the script to stop. waitpid returns once
        // it has exited, so nothing more is added to the record when a test reads it.
        close(serverStdin);
        int status = 0;
        waitpid(server, &status, 0);
        server = -1;
    }
    std::vector<nlohmann::json> Requests() const {
        std::vector<nlohmann::json> out;
        // A record that was never created gives an empty list, which is what the case without a
        // network expects.
        std::ifstream in(record);
        std::string line;
        while (std::getline(in, line))
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // A port on this machine that nothing listens on.
    static int ClosedPort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, which getsockname reads back. The socket is
        // closed without ever listening, so a connection to the port is refused.
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        close(fd);
        return ntohs(addr.sin_port);
    }
    CountingWebClient* UseCurl(long timeoutMs) {
        auto client = std::make_unique<CountingWebClient>(timeoutMs);
        auto* raw = client.get();
        platform::WebClient::SetInstance(std::move(client));
        return raw;
    }

    pid_t server = -1;
    int serverStdin = -1;
    std::filesystem::path record;
};

TEST_F(SlackLoggerServerTest, ASuccessfulReportPostsTheMessageThenItsScreenshot) {
    UseCurl(5000);
    SlackLogger logger(Settings(StartServer("ok")));
    logger.SetupAdditionalData("Device Model", "desktop");
    logger.SendToRemote("[X] broke", "at Frame()");
    RunUntilIdle(logger);
    StopServer();
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["path"], "/api/chat.postMessage");
    const auto& fields = requests[0]["fields"];
    for (const char* name : {"token", "channel", "text", "attachments", "icon_emoji", "username"})
        EXPECT_TRUE(fields.contains(name)) << name;
    EXPECT_EQ(fields["token"], "secret-token");
    EXPECT_EQ(fields["icon_emoji"], ":wdl:");
    EXPECT_EQ(nlohmann::json::parse(fields["attachments"].get<std::string>()).size(), 3u);
    EXPECT_TRUE(requests[0]["files"].empty());

    EXPECT_EQ(requests[1]["path"], "/api/files.upload");
    const auto& upload = requests[1]["fields"];
    EXPECT_EQ(upload["thread_ts"], "1700000000.000100");
    EXPECT_EQ(upload["channels"], "#errors");
    for (const char* name : {"token", "icon_emoji", "username"})
        EXPECT_TRUE(upload.contains(name)) << name;
    ASSERT_EQ(requests[1]["files"].size(), 1u);
    const auto& file = requests[1]["files"][0];
    EXPECT_EQ(file["field"], "file");
    EXPECT_EQ(file["filename"], "screenshot.png");
    EXPECT_EQ(file["type"], "image/png");
    EXPECT_TRUE(file["png"].get<bool>());
    EXPECT_FALSE(ShotsLeft());
}

TEST_F(SlackLoggerServerTest, FailuresEndTheReportWithoutRetriesOrScreenshot) {
    struct Case {
        const char* mode; // nullptr: nothing listens (no network)
        int requestsPerError;
        bool stopsReporting; // posts that get no answer stop the run's reports
    };
    // Each case sends seven different errors. With answers, even failing ones, all seven are
    // posted. Without answers, posting stops at kMaxUnanswered: the hanging server still records
    // those requests, while with nothing listening the posts are counted but no request arrives.
    const Case cases[] = {
        {"fail", 1, false},
        {"hang", 1, true},
        {nullptr, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode ? c.mode : "no network");
        CountingWebClient* web = UseCurl(400);
        // The cases share one record path, so the last case's requests must go before this one
        // counts its own.
        std::filesystem::remove(dataDir / "requests.jsonl");
        std::string host =
            c.mode ? StartServer(c.mode) : "http://127.0.0.1:" + std::to_string(ClosedPort());
        SlackLogger logger(Settings(host));
        // The same error again, then more errors one after another.
        logger.SendToRemote("[X] broke", "at Frame()");
        RunUntilIdle(logger);
        // The first report has failed by now, yet the error counts as reported, so this one adds
        // no post.
        logger.SendToRemote("[X] broke", "at Frame()");
        RunUntilIdle(logger);
        // Each report ends before the next is sent, so the number of unanswered posts is settled
        // when the logger decides on the next.
        for (int i = 0; i < 6; ++i) {
            logger.SendToRemote("[Y] broke " + std::to_string(i), "at Frame()");
            RunUntilIdle(logger);
        }
        StopServer();
        size_t expected = c.stopsReporting ? SlackLogger::kMaxUnanswered : 7;
        EXPECT_EQ(web->posts, static_cast<int>(expected)) << "one post per error, no retries";
        EXPECT_EQ(Requests().size(), static_cast<size_t>(c.requestsPerError) * expected);
        for (const auto& r : Requests())
            EXPECT_EQ(r["path"], "/api/chat.postMessage") << "no screenshot after a failed post";
        EXPECT_FALSE(ShotsLeft());
        platform::WebClient::SetInstance(nullptr);
    }
    EXPECT_EQ(CountLogged(LogType::Error), 0) << "a failed report logs no error (it would be "
                                                 "reported again)";
}
