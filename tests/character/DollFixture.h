#pragma once

#include "catalog/ColorLoader.h"
#include "catalog/CustomLoader.h"
#include "character/Character.h"
#include "character/CharacterMultiParts.h"
#include "character/CharacterParts.h"
#include "character/CharacterPrefab.h"
#include "character/PartsSprite.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Dolls.h"
#include "support/GameTest.h"
#include "userdata/UserCharacterLoader.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Dolls made from the shipped catalogue and art, on a 621×1104 headless
// picture seen by a camera of the 1242×2208 reference (one unit is 100
// reference pixels, 50 picture pixels).
namespace doll_fixture {

// One layer of a doll as the renderer sorts it: a layer of a multi-item part
// sorts at its group's order first, then at its own order inside the group.
struct DrawnLayer {
    CustomPartsType partsType = CustomPartsType::none;
    std::string object;
    std::string sprite;
    int order = 0;      // the order among the doll's layers (the group's for a multi part)
    int innerOrder = 0; // inside a multi part's group
    engine::Color color;
    const PartsSprite* layer = nullptr;
};

inline std::vector<DrawnLayer> DrawnLayers(const Character& doll) {
    std::vector<DrawnLayer> out;
    for (const auto& parts : doll.characterParts) {
        for (PartsSprite* layer : parts->gameObject().GetComponentsInChildren<PartsSprite>()) {
            if (!layer->isShown())
                continue;
            DrawnLayer d;
            d.partsType = parts->partsType;
            d.object = layer->gameObject().name;
            d.sprite = layer->spritePath();
            d.color = layer->color();
            d.layer = layer;
            auto* group = layer->gameObject().GetComponentInParent<engine::SortingGroup>();
            if (group && &group->gameObject() != &doll.gameObject()) {
                d.order = group->sortingOrder();
                d.innerOrder = layer->sortingOrder();
            } else {
                d.order = layer->sortingOrder();
            }
            out.push_back(d);
        }
    }
    return out;
}

// The shown layers of one part type.
inline std::vector<DrawnLayer> LayersOf(const Character& doll, CustomPartsType type) {
    std::vector<DrawnLayer> out;
    for (auto& d : DrawnLayers(doll))
        if (d.partsType == type)
            out.push_back(d);
    return out;
}

inline bool SameColor(engine::Color a, engine::Color b, float tol = 1e-4f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol &&
           std::abs(a.a - b.a) < tol;
}

inline ::testing::AssertionResult NearPixel(engine::Color32 actual, engine::Color32 expected,
                                            int tolerance = 4) {
    return testing_support::PixelsNear(actual, expected, tolerance);
}

// Where evidence pictures go: <build>/contact.
inline std::filesystem::path ContactDir() {
    std::filesystem::path dir = std::filesystem::path(WENDLE_BINARY_DIR) / "contact";
    std::filesystem::create_directories(dir);
    return dir;
}

class DollTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::RenderDevice::EnsureHeadless(621, 1104));
        engine::RenderSystem::Install();
        engine::RenderSystem::Invalidate();
        CustomLoader::Instance().Load();
        ColorLoader::Instance().Load();
        ASSERT_FALSE(CustomLoader::Instance().GetCustomItemDatas().empty())
            << "the shipped catalogue did not load";
        cameraObject = engine::GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(11.04f);
        camera->SetBackgroundColor(kBackdrop);
    }

    // A doll made and initialised, at `position` (world units) and `scale`.
    Character* MakeDoll(engine::Vector3 position = {}, float scale = 1,
                        CharacterPrefabSettings settings = {}) {
        Character* doll = CharacterPrefab::Create(nullptr, settings);
        doll->transform().SetLocalPosition(position);
        doll->transform().SetLocalScale({scale, scale, 1});
        doll->InitChar();
        return doll;
    }

    static const CustomItemData& Item(CustomPartsType type, const char* key) {
        const CustomItemData* item = CustomLoader::Instance().GetCustomItemData(type, key);
        EXPECT_NE(item, nullptr) << key;
        static CustomItemData none;
        return item ? *item : none;
    }

    // The editor's tap on an item: into the record, then drawn.
    static void Choose(Character& doll, CustomPartsType type, const char* key) {
        const CustomItemData& item = Item(type, key);
        UserCharacterState::WearItem(doll.userCharState, item);
        doll.SelectItem(item);
    }

    static std::vector<std::string> Keys(Character& doll, CustomPartsType type) {
        return doll.userCharState.GetUserCustomCharacterState(type).keys;
    }

    static UserCharacterState FullyDressed() { return testing_support::FullyDressed(); }

    engine::PixelBuffer Frame() {
        engine::RenderSystem::Invalidate();
        engine::FrameLoop::Step(1.0 / 60);
        auto pixels = engine::ReadScreenPixels();
        EXPECT_TRUE(pixels.has_value());
        return pixels ? *pixels : engine::PixelBuffer();
    }

    static constexpr engine::Color kBackdrop{1.0f, 0xf0 / 255.0f, 0xf5 / 255.0f, 1};

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

} // namespace doll_fixture
