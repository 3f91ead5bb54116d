#include "DollFixture.h"

#include "engine/core/Resources.h"

#include <map>
#include <nlohmann/json.hpp>

using namespace doll_fixture;

namespace {

using CharacterSelectItemTest = DollTest;
using Keys_t = std::vector<std::string>;
using P = CustomPartsType;

TEST_F(CharacterSelectItemTest, ExclusionsAndTakeOffEntries) {
    struct Worn {
        P type;
        const char* key;
    };
    const struct {
        const char* name;
        std::vector<Worn> before;
        Worn chosen;
        std::map<P, Keys_t> after;
    } cases[] = {
        {"a top over a one-piece puts the one-piece away",
         {{P::onepiece, "onepiece_02"}},
         {P::top, "top_03"},
         {{P::onepiece, {}}, {P::top, {"top_03"}}}},
        {"a coat over a one-piece puts the one-piece away",
         {{P::onepiece, "onepiece_02"}},
         {P::coat, "coat_02"},
         {{P::onepiece, {}}, {P::coat, {"coat_02"}}}},
        {"pants over a one-piece put the one-piece away",
         {{P::onepiece, "onepiece_02"}},
         {P::pant, "pant_04"},
         {{P::onepiece, {}}, {P::pant, {"pant_04"}}}},
        {"a one-piece takes off coat, top and pants (back to their defaults)",
         {{P::top, "top_03"}, {P::coat, "coat_01"}, {P::pant, "pant_03"}},
         {P::onepiece, "onepiece_01"},
         {{P::onepiece, {"onepiece_01"}},
          {P::coat, {}},
          {P::top, {"top_01"}},
          {P::pant, {"pant_01"}}}},
        {"the one-piece take-off entry takes nothing else off",
         {{P::onepiece, "onepiece_01"}, {P::coat, "coat_01"}},
         {P::onepiece, "onepiece_off"},
         {{P::onepiece, {}}, {P::coat, {"coat_01"}}, {P::top, {"top_01"}}}},
        {"the coat take-off entry keeps the one-piece",
         {{P::onepiece, "onepiece_01"}},
         {P::coat, "coat_off"},
         {{P::coat, {}}, {P::onepiece, {"onepiece_01"}}}},
        {"the lumio take-off entry clears the lumio hair too",
         {{P::lumio_onepiece, "lumio_onepiece_01"}, {P::lumio_hair, "lumio_hair_02"}},
         {P::lumio_onepiece, "lumio_off"},
         {{P::lumio_onepiece, {}}, {P::lumio_hair, {}}}},
        {"a lumio outfit, a christmas outfit and a pet top exclude nothing",
         {{P::top, "top_03"}, {P::lumio_onepiece, "lumio_onepiece_01"}},
         {P::christmas_onepiece, "christmas_onepiece_01"},
         {{P::top, {"top_03"}},
          {P::lumio_onepiece, {"lumio_onepiece_01"}},
          {P::christmas_onepiece, {"christmas_onepiece_01"}}}},
        {"a pet top keeps the one-piece",
         {{P::onepiece, "onepiece_02"}},
         {P::mypet_top, "mypet_top_01"},
         {{P::onepiece, {"onepiece_02"}}, {P::mypet_top, {"mypet_top_01"}}}},
        {"the accessory take-off entry clears both accessory part types",
         {{P::on_body_accessory, "onbody_01"},
          {P::on_body_accessory, "onbody_02"},
          {P::over_accessory, "over_01"}},
         {P::on_body_accessory, "accessory_off"},
         {{P::on_body_accessory, {}}, {P::over_accessory, {}}}},
        {"accessories pile up in wearing order",
         {{P::over_accessory, "over_02"}},
         {P::over_accessory, "over_01"},
         {{P::over_accessory, {"over_02", "over_01"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Character* doll = MakeDoll();
        doll->SetUserCharacterState(UserCharacterState());
        for (const Worn& w : c.before)
            Choose(*doll, w.type, w.key);
        Choose(*doll, c.chosen.type, c.chosen.key);
        for (const auto& [type, keys] : c.after) {
            SCOPED_TRACE(std::string(EnumName(type)));
            EXPECT_EQ(Keys(*doll, type), keys);
            // what is drawn follows the record
            std::vector<DrawnLayer> shown = LayersOf(*doll, type);
            std::vector<std::string> drawn;
            for (const auto& d : shown)
                if (d.object == "Layer" || d.object.rfind("PartsSprite", 0) == 0)
                    drawn.push_back(d.sprite);
            std::vector<std::string> wanted;
            for (const auto& k : keys)
                wanted.push_back(Item(type, k.c_str()).sprite);
            EXPECT_EQ(drawn, wanted);
        }
        engine::Destroy(&doll->gameObject());
        engine::FrameLoop::Step(1.0 / 60);
    }
}

TEST_F(CharacterSelectItemTest, AccessoryLayersArePooledAndDrawInWearingOrder) {
    Character* doll = MakeDoll();
    doll->SetUserCharacterState(UserCharacterState());
    // A, B, C worn in this order: A lowest, C highest
    for (const char* key : {"onbody_01", "onbody_02", "onbody_03"})
        Choose(*doll, P::on_body_accessory, key);
    auto* parts = static_cast<CharacterMultiParts*>(doll->GetParts(P::on_body_accessory));
    auto order = [&] {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& d : LayersOf(*doll, P::on_body_accessory))
            out.emplace_back(d.innerOrder, d.sprite);
        std::sort(out.begin(), out.end());
        std::vector<std::string> sprites;
        for (auto& [o, s] : out)
            sprites.push_back(s);
        return sprites;
    };
    auto sprite = [&](const char* key) { return Item(P::on_body_accessory, key).sprite; };
    EXPECT_EQ(order(), (Keys_t{sprite("onbody_01"), sprite("onbody_02"), sprite("onbody_03")}));
    ASSERT_EQ(parts->partsSpritePoolings.size(), 3u);
    // the player taps B again (it comes off) and wears D: A, C, D, no new layer
    UserCharacterState::RemoveItem(doll->userCharState, Item(P::on_body_accessory, "onbody_02"));
    doll->UpdateChar();
    Choose(*doll, P::on_body_accessory, "onbody_04");
    EXPECT_EQ(order(), (Keys_t{sprite("onbody_01"), sprite("onbody_03"), sprite("onbody_04")}));
    EXPECT_EQ(parts->partsSpritePoolings.size(), 3u);
}

TEST_F(CharacterSelectItemTest, LoadingAnotherDollShowsExactlyThatDoll) {
    Character* doll = MakeDoll();
    doll->SetUserCharacterState(FullyDressed());
    // doll Y has a record for every part type
    UserCharacterState y;
    for (int t = 0; t < static_cast<int>(P::count); ++t)
        y.GetUserCustomCharacterState(static_cast<P>(t));
    y.GetUserCustomCharacterState(P::hair).keys = {"hair_05"};
    doll->SetUserCharacterState(y);
    for (int t = 0; t < static_cast<int>(P::count); ++t) {
        auto type = static_cast<P>(t);
        SCOPED_TRACE(std::string(EnumName(type)));
        EXPECT_EQ(Keys(*doll, type), y.GetUserCustomCharacterState(type).keys);
    }
    EXPECT_EQ(LayersOf(*doll, P::coat).size(), 0u);
    EXPECT_EQ(LayersOf(*doll, P::wing).size(), 0u);
    EXPECT_EQ(LayersOf(*doll, P::hair)[0].sprite, Item(P::hair, "hair_05").sprite);

    // a doll lacking records keeps the previous doll's items in a plain copy,
    // but not when it is shown fresh
    doll->SetUserCharacterState(FullyDressed());
    UserCharacterState onlyHair;
    onlyHair.AddUserCustomCharacterState({P::hair, {"hair_03"}, engine::Color::White()});
    doll->SetFreshUserCharacterState(onlyHair);
    EXPECT_EQ(Keys(*doll, P::coat), Keys_t{});
    EXPECT_EQ(Keys(*doll, P::top), Keys_t{"top_01"});
    EXPECT_EQ(Keys(*doll, P::hair), Keys_t{"hair_03"});
    EXPECT_TRUE(LayersOf(*doll, P::coat).empty());
}

TEST_F(CharacterSelectItemTest, ATakenOffItemFallsBackToTheDefaultWithItsExtraLayer) {
    Character* doll = MakeDoll();
    doll->SetUserCharacterState(UserCharacterState());
    Choose(*doll, P::top, "top_05");
    Choose(*doll, P::hair, "hair_04");
    // the player taps the worn top and hair again: they come off
    UserCharacterState::RemoveItem(doll->userCharState, Item(P::top, "top_05"));
    UserCharacterState::RemoveItem(doll->userCharState, Item(P::hair, "hair_04"));
    doll->UpdateChar();
    // the defaults come back with their second pictures
    auto top = LayersOf(*doll, P::top);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].sprite, Item(P::top, "top_01").sprite);
    EXPECT_EQ(top[1].sprite, Item(P::top, "top_01").subSprite);
    auto hair = LayersOf(*doll, P::hair);
    ASSERT_EQ(hair.size(), 2u);
    EXPECT_EQ(hair[1].sprite, Item(P::hair, "hair_01").subSprite);
    EXPECT_EQ(Keys(*doll, P::top), Keys_t{"top_01"});

    // a loaded doll with an empty hair record gets the default hair and its shine
    UserCharacterState bald;
    bald.AddUserCustomCharacterState({P::hair, {}, engine::Color::White()});
    doll->SetFreshUserCharacterState(bald);
    hair = LayersOf(*doll, P::hair);
    ASSERT_EQ(hair.size(), 2u);
    EXPECT_EQ(hair[0].sprite, Item(P::hair, "hair_01").sprite);
    EXPECT_EQ(hair[1].sprite, Item(P::hair, "hair_01").subSprite);
}

TEST_F(CharacterSelectItemTest, AWornCoatShowsItsBackWhenLoaded) {
    Character* doll = MakeDoll();
    UserCharacterState state;
    state.GetUserCustomCharacterState(P::coat).keys = {"coat_03"};
    doll->SetUserCharacterState(state);
    auto coat = LayersOf(*doll, P::coat);
    ASSERT_EQ(coat.size(), 2u);
    EXPECT_EQ(coat[1].sprite, Item(P::coat, "coat_03").subSprite);
    EXPECT_EQ(coat[1].order, 15);
}

TEST_F(CharacterSelectItemTest, UnknownKeysAndMissingRecordsStillDrawADoll) {
    Character* doll = MakeDoll();
    UserCharacterState odd;
    odd.AddUserCustomCharacterState({P::hair, {"hair_from_the_future"}, {1, 0, 0, 1}});
    odd.AddUserCustomCharacterState({P::top, {"top_gone"}, engine::Color::White()});
    odd.AddUserCustomCharacterState(
        {P::over_accessory, {"over_01", "over_lost", "over_02"}, engine::Color::White()});
    odd.AddUserCustomCharacterState({P::shoes, {"shoes_02"}, {1, 1, 1, 0}});
    // a take-off entry stored as if worn
    odd.AddUserCustomCharacterState({P::coat, {"coat_off"}, engine::Color::White()});
    // no skin record at all
    doll->SetUserCharacterState(odd);

    // unknown single-item keys become the default, and the record says so
    EXPECT_EQ(Keys(*doll, P::hair), Keys_t{"hair_01"});
    EXPECT_EQ(Keys(*doll, P::top), Keys_t{"top_01"});
    EXPECT_EQ(LayersOf(*doll, P::hair).size(), 2u);
    // hair the catalogue could not draw loses its dye for the first dye colour
    EXPECT_TRUE(SameColor(doll->userCharState.GetUserCustomCharacterState(P::hair).color,
                          ColorLoader::Instance().GetColor(0)));
    EXPECT_EQ(LayersOf(*doll, P::top).size(), 2u);
    // an unknown accessory key stays in the record and draws nothing
    EXPECT_EQ(Keys(*doll, P::over_accessory), (Keys_t{"over_01", "over_lost", "over_02"}));
    auto over = LayersOf(*doll, P::over_accessory);
    ASSERT_EQ(over.size(), 2u);
    // a stored take-off entry takes the part off instead of drawing its picture
    EXPECT_EQ(Keys(*doll, P::coat), Keys_t{});
    EXPECT_TRUE(LayersOf(*doll, P::coat).empty());
    // the skin takes the first tone
    for (const auto& d : LayersOf(*doll, P::skin))
        EXPECT_TRUE(SameColor(d.color, ColorLoader::Instance().GetSkinColor(0)));
    // a see-through dye is kept: the shoes are drawn fully transparent
    EXPECT_TRUE(SameColor(LayersOf(*doll, P::shoes)[0].color, {1, 1, 1, 0}));
    engine::PixelBuffer frame = Frame();
    EXPECT_FALSE(frame.empty());

    // a skin key the catalogue does not know is like no skin
    UserCharacterState oddSkin;
    oddSkin.AddUserCustomCharacterState({P::skin, {"skin_99"}, {0, 0, 1, 1}});
    doll->SetFreshUserCharacterState(oddSkin);
    for (const auto& d : LayersOf(*doll, P::skin))
        EXPECT_TRUE(SameColor(d.color, ColorLoader::Instance().GetSkinColor(0)));
}

} // namespace

namespace {

TEST_F(CharacterSelectItemTest, ACloneOfADollDrawsOnItsOwn) {
    Character* original = MakeDoll();
    original->SetUserCharacterState(FullyDressed());
    // a scene clones its authored doll and initialises the copy
    engine::GameObject* copyObject = original->gameObject().Clone();
    auto* copy = copyObject->GetComponent<Character>();
    ASSERT_NE(copy, nullptr);
    copy->InitChar();
    UserCharacterState plain;
    plain.GetUserCustomCharacterState(P::hair).keys = {"hair_06"};
    copy->SetFreshUserCharacterState(plain);
    // the copy's layers are its own: the original keeps its look
    EXPECT_EQ(LayersOf(*copy, P::hair)[0].sprite, Item(P::hair, "hair_06").sprite);
    EXPECT_NE(LayersOf(*original, P::hair)[0].sprite, Item(P::hair, "hair_06").sprite);
    EXPECT_TRUE(LayersOf(*copy, P::over_accessory).empty());
    EXPECT_EQ(LayersOf(*original, P::over_accessory).size(), 2u);
    for (const auto& d : DrawnLayers(*copy))
        EXPECT_EQ(d.layer->gameObject().GetComponentInParent<Character>(), copy) << d.object;
    Choose(*copy, P::over_accessory, "over_03");
    EXPECT_EQ(LayersOf(*copy, P::over_accessory).size(), 1u);
    EXPECT_EQ(LayersOf(*original, P::over_accessory).size(), 2u);
}

} // namespace

namespace {

// The shipped catalogue has take-off entries only for part types without a
// default item; with one added for the hair (a single-item type with a
// default), taking the hair off must put the default hair back, in the
// record and on the doll.
TEST_F(CharacterSelectItemTest, ASinglePartTakeOffEntryPutsTheDefaultItemBack) {
    const engine::TextAsset* shipped = engine::Resources::LoadText("Setting/CustomSetting");
    ASSERT_NE(shipped, nullptr);
    nlohmann::ordered_json catalogue = nlohmann::ordered_json::parse(shipped->text);
    catalogue["customItemDatas"].push_back({{"key", "hair_off"},
                                            {"menuCategory", "hair"},
                                            {"partsType", "hair"},
                                            {"sprite", "art/Custom/coat/coat_off"},
                                            {"subSprite", ""},
                                            {"thumSprite", "art/Custom/coat/coat_off_thum"},
                                            {"order", 0},
                                            {"isDefault", false},
                                            {"currency", "none"},
                                            {"isReset", true}});
    CustomLoader::Instance().SetCustomSetting(CustomSetting::FromAssetJson(catalogue.dump()));
    const CustomItemData* hairDefault = CustomLoader::Instance().GetDefaultCustomItemData(P::hair);
    ASSERT_NE(hairDefault, nullptr);

    Character* doll = MakeDoll();
    doll->SetUserCharacterState(UserCharacterState());
    Choose(*doll, P::hair, "hair_05");
    ASSERT_EQ(Keys(*doll, P::hair), Keys_t{"hair_05"});
    // the player taps the hair's take-off entry
    Choose(*doll, P::hair, "hair_off");
    EXPECT_EQ(Keys(*doll, P::hair), Keys_t{hairDefault->key});
    std::vector<std::string> drawn;
    for (const auto& d : LayersOf(*doll, P::hair))
        if (d.object == "Layer" || d.object.rfind("PartsSprite", 0) == 0)
            drawn.push_back(d.sprite);
    EXPECT_EQ(drawn, std::vector<std::string>{hairDefault->sprite});
    // and the doll loaded again from that record still wears the default
    UserCharacterState saved = doll->userCharState;
    doll->SetUserCharacterState(saved);
    EXPECT_EQ(Keys(*doll, P::hair), Keys_t{hairDefault->key});
    CustomLoader::Instance().Load();
}

} // namespace
