#pragma once

#include "audio/SoundManager.h"
#include "capture/CharCaptureMgr.h"
#include "catalog/CustomLoader.h"
#include "catalog/LocalLoader.h"
#include "catalog/StudioLoader.h"
#include "character/UserCharacterState.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "studio/StudioCanvas.h"
#include "studio/StudioDisplayCanvas.h"
#include "studio/StudioDisplayMgr.h"
#include "studio/StudioMgr.h"
#include "studio/StudioObjMoveMgr.h"
#include "studio/StudioObjRemoveMgr.h"
#include "studio/StudioObject.h"
#include "studio/StudioObjectMgr.h"
#include "studio/StudioObjectTrashPanel.h"
#include "studio/StudioScene.h"
#include "support/GameTest.h"
#include "ui/HoverUIMgr.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "ui/TextDataContainer.h"
#include "userdata/User.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserStudioLoader.h"

#include <filesystem>
#include <string>
#include <vector>

// The real "Studio" scene, loaded by name as the game loads it, on the
// 621×1104 headless picture with the shipped studio catalogue and art.
// Stored data is written before the scene opens (Open) and read back from
// the store; pointer events go through the input queue in picture pixels.
class StudioSceneTest : public testing_support::HeadlessUiTest {
protected:
    void SetUp() override {
        HeadlessUiTest::SetUp();
        engine::RenderSystem::Invalidate();
        LocalLoader::Instance().Reload();
        // Made now, on the empty store, so each Reread loads once.
        UserCharacterLoader::Instance();
        UserStudioLoader::Instance();
        StudioLoader::Instance().Load();
        CustomLoader::Instance().Load();
        LanguageManager::SetLanguageOverride(LanguageType::english);
        SoundManager::Create({});
        engine::SceneManager::RegisterScene("Studio", 5, BuildStudioScene);
    }
    void TearDown() override {
        engine::FrameLoop::ResetWorld();
        HeadlessUiTest::TearDown();
    }

    // Writes stored texts (empty: nothing stored) and reads every store again.
    static void Store(const std::string& composition, const std::string& dolls = {}) {
        LocalLoader& store = LocalLoader::Instance();
        if (!composition.empty())
            store.SetStr(UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX, composition);
        if (!dolls.empty())
            store.SetStr(UserCharacterLoader::USER_CHARACTER_STATE_IDX, dolls);
        Reread();
    }
    static void Reread() {
        UserCharacterLoader::Instance().GetUserCharacterStates().clear();
        UserCharacterLoader::Instance().LoadCharState();
        UserStudioLoader::Instance().Load();
    }

    // Opens the studio as the title does (the per-run User kept alive).
    // By a player who has put the entry notice away, unless a test looks at it.
    void Open() {
        if (noticeSeen)
            LocalLoader::Instance().SetBool("isNeverSee", true);
        if (!User::Instance()) {
            engine::GameObject* app = engine::GameObject::Create("App");
            engine::SceneManager::DontDestroyOnLoad(app);
            app->AddComponent<User>();
        }
        ASSERT_TRUE(engine::SceneManager::LoadScene("Studio"));
        engine::FrameLoop::StepFrames(3);
        mgr = StudioMgr::Instance();
        stage = StudioObjectMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        ASSERT_NE(stage, nullptr);
    }
    // Quits and starts again: the scene and the loaders' memory go, the
    // store stays.
    void Restart() {
        engine::FrameLoop::ResetWorld();
        // what a new process starts without; it plays in the same language
        engine::ResetRegistry::ResetAll();
        LanguageManager::SetLanguageOverride(LanguageType::english);
        engine::SceneManager::RegisterScene("Studio", 5, BuildStudioScene);
        LocalLoader::Instance().Reload();
        Reread();
        Open();
    }

    static std::string StoredComposition() {
        return LocalLoader::Instance().GetStr(UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX);
    }
    static std::vector<std::shared_ptr<UserStudioObjectData>>& Records() {
        return UserStudioLoader::Instance().GetStudioObjectDatas();
    }
    static const StudioItemData& Item(const std::string& key) {
        const StudioItemData* item = StudioLoader::Instance().GetStudioItemData(key);
        EXPECT_NE(item, nullptr) << key;
        return *item;
    }
    StudioObjectDisplayCanvas& objects() {
        return *dynamic_cast<StudioObjectDisplayCanvas*>(
            stage->GetDisplayMgr(StudioObjectType::sticker)->displayCanvas.Get());
    }
    StudioObjectBg& background() {
        return *dynamic_cast<StudioBgDisplayCanvas*>(
                    stage->GetDisplayMgr(StudioObjectType::bg)->displayCanvas.Get())
                    ->studioObjectBg;
    }
    StudioObjMoveMgr& move() { return *stage->studioObjMoveMgr; }
    StudioObjectTrashPanel& trash() { return *stage->removeMgr->Trash(); }
    std::vector<StudioObject*> Shown() { return stage->ShownObjects(); }

    // The picture pixel at the centre of an object's picture.
    static engine::Vector2 CentreOf(const StudioObject& object) {
        engine::Rect r = object.objImg->rectTransform().ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Where a finger picks the object up: a bubble's text line types, so a
    // bubble is held by its lower rim.
    static engine::Vector2 GripOf(const StudioObject& object) {
        engine::Rect r = object.objImg->rectTransform().ScreenRect();
        if (object.type == StudioObjectType::speechbubble)
            return {r.x + r.width / 2, r.y + r.height * 0.8f};
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    static void Frame() { engine::FrameLoop::Step(1.0 / 60); }
    static void Press(engine::Vector2 at) {
        engine::Input::InjectPointerDown(at);
        Frame();
    }
    static void MoveTo(engine::Vector2 at) {
        engine::Input::InjectPointerMove(at);
        Frame();
    }
    static void Release(engine::Vector2 at) {
        engine::Input::InjectPointerUp(at);
        Frame();
        Frame();
    }
    // Press, move in steps, release.
    static void DragBy(engine::Vector2 from, engine::Vector2 by, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo({from.x + by.x * i / steps, from.y + by.y * i / steps});
        Release({from.x + by.x, from.y + by.y});
    }
    static void Key(SDL_Keycode key, int mods = KMOD_NONE) {
        engine::Input::InjectKey(key, static_cast<SDL_Keymod>(mods));
        Frame();
    }

    static void Shot(const std::string& name) {
        engine::RenderSystem::Invalidate();
        engine::FrameLoop::StepFrames(2);
        std::filesystem::path dir = std::filesystem::path(WENDLE_BINARY_DIR) / "studio-shots";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::SaveScreenshot(dir / (name + ".png")));
    }

    StudioMgr* mgr = nullptr;
    StudioObjectMgr* stage = nullptr;
    bool noticeSeen = true;
};
