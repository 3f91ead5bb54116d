#include "DollFixture.h"

#include "engine/render/Sprite.h"

#include <optional>

using namespace doll_fixture;

namespace {

using P = CustomPartsType;

// Finds places on the doll's canvas where one layer alone decides the
// colour: its picture is opaque there (and pure white when asked, so a tint
// shows as itself) and no layer sorting at or above it covers the spot.
class CharacterColorTest : public DollTest {
protected:
    struct Picture {
        engine::PixelBuffer pixels;
        engine::Rect trim;
    };

    Picture Load(const DrawnLayer& d) {
        Picture p;
        auto file = engine::Resources::FindFile(d.sprite, {".png"});
        EXPECT_TRUE(file.has_value()) << d.sprite;
        if (!file)
            return p;
        p.pixels = engine::PixelBuffer::LoadPng(*file).value_or(engine::PixelBuffer());
        p.trim = d.layer->spriteRdr->sprite()->trimRect();
        return p;
    }

    static engine::Color32 At(const Picture& p, int cx, int cy) {
        return p.pixels.At(cx - static_cast<int>(p.trim.x), cy - static_cast<int>(p.trim.y));
    }

    // `translucent`: the layer is partly see-through there (a shine) over an
    // opaque layer of the same part type, every texel of the spot alike.
    std::optional<engine::Vector2> FindPoint(Character& doll, P type, const char* object,
                                             bool white, bool translucent = false) {
        std::vector<DrawnLayer> drawn = DrawnLayers(doll);
        const DrawnLayer* target = nullptr;
        for (const auto& d : drawn)
            if (d.partsType == type && d.object == object)
                target = &d;
        EXPECT_NE(target, nullptr) << object;
        if (!target)
            return std::nullopt;
        Picture mine = Load(*target);
        Picture under;
        if (translucent)
            under = Load(LayersOf(doll, type)[0]);
        std::vector<Picture> above;
        for (const auto& d : drawn)
            if (&d != target && (d.order > target->order ||
                                 (d.order == target->order && d.innerOrder >= target->innerOrder)))
                above.push_back(Load(d));
        const int r = 2;
        for (int cy = static_cast<int>(mine.trim.y) + r; cy < mine.trim.yMax() - r; cy += 3)
            for (int cx = static_cast<int>(mine.trim.x) + r; cx < mine.trim.xMax() - r; cx += 3) {
                bool ok = true;
                for (int dy = -r; dy <= r && ok; ++dy)
                    for (int dx = -r; dx <= r && ok; ++dx) {
                        engine::Color32 c = At(mine, cx + dx, cy + dy);
                        if (translucent)
                            ok = c.a >= 64 && c.a <= 250 && c == At(mine, cx, cy) &&
                                 At(under, cx + dx, cy + dy) == At(under, cx, cy) &&
                                 At(under, cx, cy).a == 255;
                        else
                            ok = c.a == 255 && (!white || (c.r == 255 && c.g == 255 && c.b == 255));
                        for (const auto& a : above)
                            ok = ok && At(a, cx + dx, cy + dy).a == 0;
                    }
                if (ok)
                    return engine::Vector2{static_cast<float>(cx), static_cast<float>(cy)};
            }
        ADD_FAILURE() << "no spot where " << EnumName(type) << "/" << object << " shows alone";
        return std::nullopt;
    }

    // The drawn colour at canvas pixels of a doll standing at the origin,
    // unscaled: the camera looks at each spot in turn at one picture pixel
    // per canvas pixel.
    std::vector<engine::Color32> Sample(const std::vector<engine::Vector2>& canvasPx) {
        camera->SetOrthographicSize(5.52f);
        std::vector<engine::Color32> out;
        for (engine::Vector2 p : canvasPx) {
            cameraObject->transform().SetLocalPosition({(p.x - 512) / 100, (1024 - p.y) / 100, 0});
            out.push_back(Frame().At(310, 552));
        }
        return out;
    }

    static engine::Color SkinToneWithOrder(int order) {
        return ColorLoader::Instance().GetSkinColor(order);
    }
};

TEST_F(CharacterColorTest, ANewSkinToneReachesTheSkinAndEveryGarmentsSkinLayerInOneCall) {
    Character* doll = MakeDoll();
    doll->SetUserCharacterState(FullyDressed());
    // the player picks the skin item whose tone is number 3
    const CustomItemData* tone3 = nullptr;
    for (const CustomItemData* item : CustomLoader::Instance().GetCustomItemDatas(P::skin))
        if (item->order == 3)
            tone3 = item;
    ASSERT_NE(tone3, nullptr);
    UserCharacterState::WearItem(doll->userCharState, *tone3);
    doll->SelectItem(*tone3);
    engine::Color tone = SkinToneWithOrder(3);
    EXPECT_TRUE(SameColor(doll->userCharState.GetUserCustomCharacterState(P::skin).color, tone));
    int skinColoured = 0;
    for (const auto& d : DrawnLayers(*doll)) {
        if (d.partsType == P::skin || d.object == "SkinLayer") {
            SCOPED_TRACE(std::string(EnumName(d.partsType)) + "/" + d.object);
            EXPECT_TRUE(SameColor(d.color, tone));
            ++skinColoured;
        }
    }
    EXPECT_EQ(skinColoured, 2 + 5) << "body, head and the five garments' skin layers";
    // the skin keeps its fixed pictures
    auto skin = LayersOf(*doll, P::skin);
    ASSERT_EQ(skin.size(), 2u);
    EXPECT_EQ(skin[0].sprite, "art/Custom/skin/skin_body");
    EXPECT_EQ(skin[1].sprite, "art/Custom/skin/skin_head");

    // a tone set directly through ChangeColor reaches them in the same call too
    engine::Color direct{0.5f, 0.3f, 0.2f, 1};
    doll->ChangeColor(P::skin, direct);
    for (const auto& d : DrawnLayers(*doll)) {
        if (d.partsType == P::skin || d.object == "SkinLayer") {
            EXPECT_TRUE(SameColor(d.color, direct)) << d.object;
        }
    }
}

TEST_F(CharacterColorTest, RealPixelsFollowTheSkinToneTheHairDyeAndTheTopDye) {
    Character* doll = MakeDoll();
    doll->SetUserCharacterState(UserCharacterState());
    Choose(*doll, P::top, "top_03");
    auto face = FindPoint(*doll, P::skin, "Head", true);
    auto hand = FindPoint(*doll, P::top, "SkinLayer", true);
    auto hair = FindPoint(*doll, P::hair, "Layer", false);
    auto shine = FindPoint(*doll, P::hair, "Shine", false, true);
    auto shirt = FindPoint(*doll, P::top, "Layer", false);
    ASSERT_TRUE(face && hand && hair && shine && shirt);
    const std::vector<engine::Vector2> spots{*face, *hand, *hair, *shine, *shirt};
    enum { Face, Hand, Hair, Shine, Shirt };
    std::vector<engine::Color32> before = Sample(spots);

    // a new skin tone: the face and the hand below the sleeve take it
    engine::Color tone = SkinToneWithOrder(3);
    doll->ChangeColor(P::skin, tone);
    std::vector<engine::Color32> toned = Sample(spots);
    EXPECT_TRUE(NearPixel(toned[Face], engine::Color32::From(tone)));
    EXPECT_TRUE(NearPixel(toned[Hand], engine::Color32::From(tone)));
    EXPECT_TRUE(NearPixel(toned[Hair], before[Hair]));
    EXPECT_TRUE(NearPixel(toned[Shirt], before[Shirt]));

    // dyeing the hair red: the hair turns red, its shine keeps its colours
    engine::Color red{1, 0, 0, 1};
    doll->ChangeColor(P::hair, red);
    std::vector<engine::Color32> dyed = Sample(spots);
    EXPECT_TRUE(NearPixel(dyed[Hair], {before[Hair].r, 0, 0, 255}));
    // over red hair an untinted shine still brings its own green and blue
    ASSERT_TRUE(shine);
    engine::Color32 light = At(Load(LayersOf(*doll, P::hair)[1]), int(shine->x), int(shine->y));
    int shineGreen = light.g * light.a / 255;
    EXPECT_NEAR(dyed[Shine].g, shineGreen, 6);
    EXPECT_GT(shineGreen, 30);
    EXPECT_TRUE(SameColor(doll->userCharState.GetUserCustomCharacterState(P::hair).color, red));
    EXPECT_TRUE(SameColor(doll->userCharState.GetUserCustomCharacterState(P::top).color,
                          engine::Color::White()));
    auto hairLayers = LayersOf(*doll, P::hair);
    EXPECT_TRUE(SameColor(hairLayers[0].color, red));
    EXPECT_TRUE(SameColor(hairLayers[1].color, engine::Color::White()));

    // a dye for the top tints the shirt, not the hand
    engine::Color blue{0, 0, 1, 1};
    doll->ChangeColor(P::top, blue);
    std::vector<engine::Color32> blued = Sample(spots);
    EXPECT_TRUE(NearPixel(blued[Shirt], {0, 0, before[Shirt].b, 255}));
    EXPECT_TRUE(NearPixel(blued[Hand], engine::Color32::From(tone)));

    // the whole tinted doll, for the eye
    camera->SetOrthographicSize(11.04f);
    cameraObject->transform().SetLocalPosition({0, 0, 0});
    Frame();
    EXPECT_TRUE(engine::SaveScreenshot(ContactDir() / "doll_tinted.png"));
}

} // namespace
