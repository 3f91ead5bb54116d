// The title's random doll: each rule picks an item (from its own pictures or
// the catalogue) and wears it with its chance out of 100; with a fixed seed
// the draws can be followed one by one.
#include "title/TitleCharMgr.h"
#include "../character/DollFixture.h"
#include "character/CharacterParts.h"
#include "engine/core/Random.h"

using namespace doll_fixture;
using P = CustomPartsType;

namespace {

struct ChanceCase {
    const char* name;
    float defaultChance;
};

std::string Name(const ::testing::TestParamInfo<ChanceCase>& info) {
    return info.param.name;
}

class TitleCharMgrTest : public DollTest {
protected:
    TitleCharMgr* MakeTitleDoll(std::vector<RandomCharCustom> rules) {
        Character* doll = MakeDoll();
        auto* mgr =
            engine::GameObject::Create("TitleCharRandomPanel")->AddComponent<TitleCharMgr>();
        mgr->character = doll;
        mgr->randomCharCustoms = std::move(rules);
        return mgr;
    }
    static std::vector<std::string> Worn(TitleCharMgr& mgr, P type) {
        return mgr.character->userCharState.GetUserCustomCharacterState(type).keys;
    }
};

class TitleDollChance : public TitleCharMgrTest,
                        public ::testing::WithParamInterface<ChanceCase> {};

// The rule's item is worn when the draw r of 0..99 is at most the chance;
// 0 or less means always. The draws are followed with the same seed: first
// the item, then r.
TEST_P(TitleDollChance, APartIsWornExactlyWhenTheDrawIsAtMostItsChance) {
    const float chance = GetParam().defaultChance;
    const auto& coats = CustomLoader::Instance().GetCustomItemDatas(P::coat);
    engine::Random::InitState(11);
    std::vector<std::pair<std::string, bool>> expected;
    for (int i = 0; i < 200; ++i) {
        const CustomItemData* item =
            coats[engine::Random::Range(0, static_cast<int>(coats.size()))];
        bool wear = true;
        if (chance > 0)
            wear = engine::Random::Range(0, 100) <= chance;
        // the catalogue's take-off entry, when drawn, leaves the part bare too
        expected.push_back({item->key, wear && !item->isReset});
    }

    engine::Random::InitState(11);
    TitleCharMgr* mgr = MakeTitleDoll({{P::coat, {}, chance, {}}});
    int worn = 0;
    for (int i = 0; i < 200; ++i) {
        mgr->Dress();
        std::vector<std::string> keys = Worn(*mgr, P::coat);
        if (expected[i].second) {
            ++worn;
            EXPECT_EQ(keys, std::vector<std::string>{expected[i].first}) << "dressing " << i;
        } else {
            // bare: nothing but a take-off entry is worn
            for (const std::string& key : keys) {
                const CustomItemData* item =
                    CustomLoader::Instance().GetCustomItemData(P::coat, key);
                EXPECT_TRUE(item && item->isReset) << "dressing " << i << " wears " << key;
            }
        }
    }
    // about one coat in ten drawn is the take-off entry
    const float wornShare = (chance <= 0 || chance >= 99 ? 1.0f : (chance + 1) / 100) * 0.9f;
    if (chance > 0 && chance < 1)
        EXPECT_LT(worn, 10); // only draws of 0: about 2 in 200
    else
        EXPECT_NEAR(worn, 200 * wornShare, 25);
}

INSTANTIATE_TEST_SUITE_P(Chances, TitleDollChance,
                         ::testing::Values(ChanceCase{"Hundred", 100}, ChanceCase{"Zero", 0},
                                           ChanceCase{"Negative", -5}, ChanceCase{"Half", 0.5f},
                                           ChanceCase{"Thirty", 30}),
                         Name);

TEST_F(TitleCharMgrTest, OwnPicturesAreWornAsMadeUpItemsAndTheDollStartsBareEachCycle) {
    engine::Random::InitState(3);
    const std::vector<std::string> stickers = {"art/Title/deco/face_hearts",
                                               "art/Title/deco/face_stars"};
    TitleCharMgr* mgr = MakeTitleDoll({{P::facedeco, stickers, 0, {}},
                                       {P::wing, {}, 0, {}},
                                       {P::hair, {}, 0, {engine::Color(1, 0, 0, 1)}}});
    mgr->Dress();
    std::vector<std::string> deco = Worn(*mgr, P::facedeco);
    ASSERT_EQ(deco.size(), 1u);
    EXPECT_TRUE(deco[0] == "title_0_0" || deco[0] == "title_0_1") << deco[0];
    // the hair is dyed the rule's colour
    EXPECT_EQ(mgr->character->userCharState.GetUserCustomCharacterState(P::hair).color,
              engine::Color(1, 0, 0, 1));
    // a dressing without the wing rule leaves no wings of the last one
    mgr->randomCharCustoms.erase(mgr->randomCharCustoms.begin() + 1);
    mgr->Dress();
    EXPECT_TRUE(Worn(*mgr, P::wing).empty());
    // both pictures come up over a few dressings, each its own item
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        mgr->Dress();
        seen.insert(Worn(*mgr, P::facedeco)[0]);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"title_0_0", "title_0_1"}));
    // the doll draws what it wears: a picture of the face is on screen
    EXPECT_TRUE(engine::SaveScreenshot(ContactDir() / "title_doll.png"));
}

TEST_F(TitleCharMgrTest, TheDollIsDressedAtOnceThenEveryOneAndAHalfSeconds) {
    TitleCharMgr* mgr = MakeTitleDoll({{P::hair, {}, 0, {}}});
    engine::FrameLoop::Step(1.0 / 60); // Start: the first dressing at once
    EXPECT_EQ(mgr->dressCount(), 1);
    engine::FrameLoop::StepSeconds(1.4);
    EXPECT_EQ(mgr->dressCount(), 1);
    engine::FrameLoop::StepSeconds(0.2);
    EXPECT_EQ(mgr->dressCount(), 2);
    engine::FrameLoop::StepSeconds(1.5);
    EXPECT_EQ(mgr->dressCount(), 3);
}

} // namespace
