/*
 * Follows the player profile between memory and its file: defaults, saving, repair and unreadable
 * input, and then the User component's ad behaviour. CoreUser keeps static state, so it is reset
 * around each test, and the clock is set to a known time. The profile tests prepare the file, call
 * Init and compare the members with what is on disk. The component tests attach a User to a
 * GameObject and count the calls that arrive through its hooks.
 */
#include "catalog/FileSaveUtil.h"
#include "catalog/LocalLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "support/EngineTest.h"
#include "userdata/User.h"
#include "userdata/core/User.h"

#include <fstream>
#include <nlohmann/json.hpp>

using Vantorra::Core::FileSaveUtil;
using Vantorra::Core::UserData;
using CoreUser = Vantorra::Core::User;

namespace {

// Name on disk of what FileSaveUtil saves as "UserData". The tests need it to reach the raw file
// and its ".tmp" and ".bad" neighbours.
const char* kProfileFile = "VQBzAGUAcgBEAGEAdABhAA==";

class UserDataTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CoreUser::Reset();
        LocalLoader::Instance().Reload();
        // A fixed time makes createTime predictable: 14:07:09 is expected in the profile as
        // "2:07:09 PM".
        engine::WallClock::Set(engine::DateTime::FromParts(2026, 3, 5, 14, 7, 9));
    }
    void TearDown() override {
        CoreUser::Reset();
        EngineTest::TearDown();
    }
    nlohmann::json StoredProfile() {
        return nlohmann::json::parse(FileSaveUtil::Load("UserData", true, true));
    }
};

TEST_F(UserDataTest, FirstStartWritesADefaultProfile) {
    CoreUser::Init();
    ASSERT_TRUE(std::filesystem::exists(dataDir / kProfileFile));
    nlohmann::json j = StoredProfile();
    EXPECT_EQ(j["stage"], 1);
    EXPECT_EQ(j["country"], "US");
    EXPECT_EQ(j["color"], -1);
    EXPECT_EQ(j["skin"], -1);
    EXPECT_EQ(j["item"], -1);
    // These sizes make 0 to 100 the valid skin indices and 0 to 10 the valid banner indices.
    EXPECT_EQ(j["skin_piece_cnt"].size(), 101u);
    EXPECT_EQ(j["skin_unlock"].size(), 101u);
    EXPECT_EQ(j["banner_total_cnt"].size(), 11u);
    EXPECT_EQ(j["createTime"], "3/5/2026 2:07:09 PM");
}

TEST_F(UserDataTest, MembersAreWrittenInRecordOrder) {
    CoreUser::Init();
    std::string text = FileSaveUtil::Load("UserData", true, true);
    // Compares raw text because a parsed nlohmann::json object sorts its keys and would hide the
    // order. Searching backwards from position 0 can match only at the start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("{\"score\":0,\"last_ranking\":0,\"fb_id\":\"\",\"color\":-1,", 0), 0u)
        << text;
    EXPECT_NE(text.find("\"no_ads\":false,\"roundCoin\":0}"), std::string::npos);
}

TEST_F(UserDataTest, SaveWritesOnlyAfterAChangeAndKeepsTheFlagOnFailure) {
    CoreUser::Init();
    auto before = std::filesystem::last_write_time(dataDir / kProfileFile);
    // no change: nothing is written
    EXPECT_TRUE(CoreUser::Save());
    EXPECT_EQ(std::filesystem::last_write_time(dataDir / kProfileFile), before);
    // a change that cannot be written stays pending
    CoreUser::coin(42);
    // A directory occupying the temporary file's name makes the save fail; once it is removed, the
    // still pending change can be written by the next Save.
    std::filesystem::create_directory(dataDir / (std::string(kProfileFile) + ".tmp"));
    EXPECT_FALSE(CoreUser::Save());
    EXPECT_TRUE(CoreUser::IsDirty());
    std::filesystem::remove(dataDir / (std::string(kProfileFile) + ".tmp"));
    EXPECT_TRUE(CoreUser::Save());
    EXPECT_FALSE(CoreUser::IsDirty());
    // Reset drops the value in memory, so 42 has to come from the file. Init is not called again:
    // reading a member is enough to load the profile.
    CoreUser::Reset();
    EXPECT_EQ(CoreUser::coin(), 42);
}

TEST_F(UserDataTest, AnEmptyBannerTableIsRepaired) {
    UserData d;
    d.banner_total_cnt.clear();
    d.banner_daily_cnt.clear();
    FileSaveUtil::Save("UserData", d.ToJson(), true, true);
    CoreUser::Init();
    EXPECT_EQ(CoreUser::Data().banner_total_cnt.size(), 11u);
    EXPECT_EQ(CoreUser::Data().banner_daily_cnt.size(), 11u);
    // Index 10 is the last entry of a repaired table of 11.
    EXPECT_EQ(CoreUser::GetBannerDailyTime(10), 0);
    // out-of-range indices read 0 and writes to them are refused
    EXPECT_EQ(CoreUser::GetSkinPieceCnt(500), 0);
    CoreUser::SetSkinPieceCnt(-1, 3);
    EXPECT_TRUE(LoggedError("index -1"));
}

TEST_F(UserDataTest, AnUnreadableProfileIsMovedAsideNotOverwritten) {
    struct Case {
        const char* name;
        std::string raw;
    };
    const Case cases[] = {
        {"bad Base64", "%%%not base64%%%"},
        {"not JSON", FileSaveUtil::EncodeText("{\"score\": ")},
        {"not an object", FileSaveUtil::EncodeText("[1,2,3]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreUser::Reset();
        // Matching by prefix also removes the ".bad" copy of the previous case, so the copy read
        // below belongs to this one.
        for (auto& e : std::filesystem::directory_iterator(dataDir))
            if (e.path().filename().string().rfind(kProfileFile, 0) == 0)
                std::filesystem::remove(e.path());
        ClearLog();
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before Init reads it.
        std::ofstream(dataDir / kProfileFile, std::ios::binary) << c.raw;
        CoreUser::Init();
        EXPECT_EQ(CoreUser::stage(), 1);
        EXPECT_TRUE(LoggedError("the profile file is unreadable"));
        std::ifstream kept(dataDir / (std::string(kProfileFile) + ".bad"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.raw);
        // A default profile now stands under the original name, while the unreadable bytes were
        // kept beside it.
        EXPECT_EQ(StoredProfile()["country"], "US");
    }
}

TEST_F(UserDataTest, WrongMemberTypesKeepTheirDefaults) {
    // Each member is judged alone: the text score and the stage of 1e20, too large even for a
    // 64-bit integer, fall back to 0 and 1, while coin and no_ads are still read.
    FileSaveUtil::Save("UserData", R"({"score":"many","coin":7,"stage":1e20,"no_ads":true})", true,
                       true);
    CoreUser::Init();
    EXPECT_EQ(CoreUser::score(), 0);
    EXPECT_EQ(CoreUser::coin(), 7);
    EXPECT_EQ(CoreUser::stage(), 1);
    EXPECT_TRUE(CoreUser::no_ads());
    EXPECT_TRUE(LoggedError("\"score\""));
}

TEST_F(UserDataTest, TheNoAdsFlagIsStoredAndStopsTheBanner) {
    engine::GameObject* holder = engine::GameObject::Create("User");
    User* user = holder->AddComponent<User>();
    ASSERT_EQ(User::Instance(), user);
    int stopped = 0, heightCalls = 0;
    // The hook is static and captures a local by reference, so it has to be cleared before the
    // test returns.
    User::stopBannerHook = [&] { ++stopped; };
    user->bnHeightHandler = [&] { ++heightCalls; };
    EXPECT_FALSE(user->isNoAd());
    user->isNoAd(true);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(heightCalls, 1);
    LocalLoader::Instance().Reload();
    EXPECT_TRUE(user->isNoAd());
    User::stopBannerHook = nullptr;
    // a second User does not replace the first
    engine::GameObject* other = engine::GameObject::Create("User2");
    other->AddComponent<User>();
    EXPECT_EQ(User::Instance(), user);
}

TEST_F(UserDataTest, ReturningAfterThirtySecondsRequestsAnInterstitial) {
    engine::GameObject* holder = engine::GameObject::Create("User");
    User* user = holder->AddComponent<User>();
    int requests = 0;
    User::focusInterstitialHook = [&] { ++requests; };
    // the first focus of the run follows no recorded loss
    user->OnApplicationFocus(true);
    EXPECT_EQ(requests, 1);
    // The limit is inclusive: 29 seconds away requests nothing, 30 requests one, and a longer
    // absence still requests just one.
    const struct {
        int away;
        int expected;
    } cases[] = {{29, 0}, {30, 1}, {120, 1}};
    for (auto c : cases) {
        requests = 0;
        // Both ends of the absence are set on the clock, so nothing waits and no case depends on
        // the time left by another.
        engine::WallClock::Set(engine::DateTime::FromParts(2026, 3, 5, 10, 0, 0));
        user->OnApplicationFocus(false);
        engine::WallClock::Set(
            engine::DateTime::FromParts(2026, 3, 5, 10, 0, 0).AddSeconds(c.away));
        user->OnApplicationFocus(true);
        EXPECT_EQ(requests, c.expected) << c.away;
    }
    User::focusInterstitialHook = nullptr;
}

} // namespace
