// The "Studio" scene: the stage (the background, then the placed dolls,
// stickers and speech bubbles), the studio screen over it, the game's
// popups and the camera that makes missing doll thumbnails.
#include "ads/WatchAdForItemPopUpCanvas.h"
#include "app/InGameInfo.h"
#include "app/SettingContent.h"
#include "capture/CaptureMgr.h"
#include "capture/CaptureScreenContent.h"
#include "capture/CharCaptureMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCache.h"
#include "studio/LocalPathImage.h"
#include "studio/StudioCanvas.h"
#include "studio/StudioDisplayCanvas.h"
#include "studio/StudioDisplayMgr.h"
#include "studio/StudioEnterCanvas.h"
#include "studio/StudioLayout.h"
#include "studio/StudioMgr.h"
#include "studio/StudioObjMoveMgr.h"
#include "studio/StudioObjRemoveMgr.h"
#include "studio/StudioObject.h"
#include "studio/StudioObjectMgr.h"
#include "studio/StudioPhotoContent.h"
#include "studio/StudioPhotoDrop.h"
#include "studio/StudioScene.h"
#include "studio/StudioScreenContent.h"
#include "ui/HoverUIMgr.h"
#include "ui/PopUpContent.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"
#include "userdata/PictureMemory.h"
#include "userdata/User.h"

using namespace engine;
using namespace StudioLayout;

namespace {

// An object template: a 1×1 rectangle (the frame size a record restores)
// holding the picture that is pressed and dragged.
template <class T>
T* MakeTemplate(GameObject* parent, const std::string& name, StudioObjectType type,
                Vector2 pictureSize) {
    RectTransform* rect = UiFactory::MakeRect(parent, name, {0, 0}, {1, 1});
    auto* object = rect->gameObject().AddComponent<T>();
    object->type = type;
    Image* picture = UiFactory::MakeImage(&rect->gameObject(), "ObjImg", "", {0, 0}, pictureSize);
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(true);
    object->objImg = picture;
    return object;
}

StudioObjectSpeechbubble* MakeBubbleTemplate(GameObject* parent) {
    auto* bubble = MakeTemplate<StudioObjectSpeechbubble>(
        parent, "SpeechbubbleTemplate", StudioObjectType::speechbubble, kBubblePictureSize);
    GameObject* picture = &bubble->objImg->gameObject();
    // The text line: its own press focuses it (typing); the rim drags.
    Image* field = UiFactory::MakeImage(picture, "InputField", "", kBubbleTextPos, kBubbleTextSize,
                                        Color(1, 1, 1, 0));
    field->SetRaycastTarget(true);
    auto* input = field->gameObject().AddComponent<InputField>();
    Text* label = UiFactory::MakeText(&field->gameObject(), "Text", "", {0, 0}, kBubbleTextSize,
                                      kBubbleFontSize, UiFactory::kInk);
    label->SetBestFit(true, 20, kBubbleFontSize);
    input->SetTextComponent(label);
    // Shown while the bubble is empty, so the player knows where to type.
    Text* hint = UiFactory::MakeText(&field->gameObject(), "Placeholder", "", {0, 0},
                                     kBubbleTextSize, kBubbleFontSize, kBubbleHintColour);
    hint->SetBestFit(true, 20, kBubbleFontSize);
    auto* translate = hint->gameObject().AddComponent<TranslateLabel>();
    translate->text = hint;
    translate->key = "word_bubble_placeholder";
    // Translated now, so a bubble made from the template shows its hint
    // from its first frame (its own label would only start a frame later).
    translate->Translate();
    input->SetPlaceholder(hint);
    input->characterLimit = kBubbleCharacterLimit;
    bubble->inputField = input;
    return bubble;
}

StudioObjectMgr* MakeStage(GameObject* root, StudioPhotoParts& photo, StudioMgr& mgr) {
    GameObject* stage = &UiFactory::MakeFullRect(root, "Stage")->gameObject();
    auto* objects = stage->AddComponent<StudioObjectMgr>();
    objects->studioObjMoveMgr = stage->AddComponent<StudioObjMoveMgr>();
    objects->removeMgr = stage->AddComponent<StudioObjRemoveMgr>();

    // The background first, so everything placed is drawn over it.
    GameObject* bgDisplay = &UiFactory::MakeFullRect(stage, "BgDisplay")->gameObject();
    auto* bgMgr = bgDisplay->AddComponent<StudioBgDisplayMgr>();
    auto* bgCanvas = bgDisplay->AddComponent<StudioBgDisplayCanvas>();
    bgMgr->studioObjectTypes = {StudioObjectType::bg};
    bgMgr->displayCanvas = bgCanvas;
    RectTransform* surface = UiFactory::MakeRect(bgDisplay, "Surface", {0, 0}, kStageSize);
    RectTransform* bgRect =
        UiFactory::MakeRect(&surface->gameObject(), "Background", {0, 0}, {1, 1});
    auto* bg = bgRect->gameObject().AddComponent<StudioObjectBg>();
    Image* bgPicture =
        UiFactory::MakeImage(&bgRect->gameObject(), "ObjImg", "", {0, 0}, kStageSize);
    bgPicture->SetRaycastTarget(false);
    bg->objImg = bgPicture;
    bg->canvanRectTr = surface;
    bgCanvas->studioObjectBg = bg;

    // The player's own photo over the background, under the placed objects.
    photo = BuildStudioPhoto(stage);

    GameObject* objectDisplay = &UiFactory::MakeFullRect(stage, "ObjectDisplay")->gameObject();
    auto* objectMgr = objectDisplay->AddComponent<StudioObjectDisplayMgr>();
    auto* objectCanvas = objectDisplay->AddComponent<StudioObjectDisplayCanvas>();
    objectMgr->studioObjectTypes = {StudioObjectType::character, StudioObjectType::sticker,
                                    StudioObjectType::speechbubble};
    objectMgr->displayCanvas = objectCanvas;
    RectTransform* spawn = UiFactory::MakeRect(objectDisplay, "Spawn", kSpawnCentre, kStageSize);
    objectCanvas->spawnRectTr = spawn;
    objects->studioObjMoveMgr->stageRectTr = spawn;
    // Still, the placed objects are one kept picture (a dragged one is
    // lifted out into the layer above, so the stage under it stays still).
    // A change (the first picture, a placement, a drop) is built into the
    // picture in its own frame rather than drawn twice.
    spawn->gameObject().AddComponent<UiCache>()->SetBuildsAtOnce(true);
    objects->studioObjMoveMgr->dragLayerRectTr =
        UiFactory::MakeRect(objectDisplay, "DragLayer", kSpawnCentre, kStageSize);

    GameObject* templates =
        &UiFactory::MakeRect(objectDisplay, "Templates", {0, 0}, {1, 1})->gameObject();
    templates->SetActive(false);
    objectCanvas->studioObjects = {
        MakeTemplate<StudioObjectCharacter>(templates, "CharacterTemplate",
                                            StudioObjectType::character, kCharacterPictureSize),
        MakeTemplate<StudioObjectSticker>(templates, "StickerTemplate", StudioObjectType::sticker,
                                          {256, 256}),
        MakeBubbleTemplate(templates)};
    // A press on any placed object and the end of a bubble's edit go to the
    // studio's commands (the pooled objects are copies of these templates).
    Ref<StudioMgr> studio(&mgr);
    for (auto& object : objectCanvas->studioObjects) {
        object->onPressed = [studio](StudioObject& pressed) {
            if (studio)
                studio->PressObject(pressed);
        };
        if (auto* bubble = dynamic_cast<StudioObjectSpeechbubble*>(object.Get())) {
            bubble->onTextEdited = [studio](StudioObjectSpeechbubble& edited,
                                            const std::string& text) {
                if (studio)
                    studio->SetBubbleText(edited, text);
            };
            bubble->onTextFocused = [studio](StudioObjectSpeechbubble& focused) {
                if (studio)
                    studio->TouchObject(focused);
            };
        }
    }
    return objects;
}

} // namespace

void BuildStudioScene(Scene&) {
    // The per-run User normally lives on the application object; a start
    // straight into the studio still needs one that outlives this scene.
    if (!User::Instance()) {
        GameObject* holder = GameObject::Create("User");
        SceneManager::DontDestroyOnLoad(holder);
        holder->AddComponent<User>();
    }
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(11.04f);
    camera->SetBackgroundColor(UiFactory::kBlush);

    Canvas* canvas = UiFactory::MakeCanvas("StudioStageCanvas", kStageSortOrder);
    GameObject* root = &canvas->gameObject();
    auto* mgr = root->AddComponent<StudioMgr>();
    root->AddComponent<HoverUIMgr>();
    StudioPhotoParts photo;
    StudioObjectMgr* objects = MakeStage(root, photo, *mgr);

    StudioScreenParts screen = BuildStudioScreen(*mgr);
    if (screen.photoBtn)
        screen.photoBtn->photo = photo.photo;
    mgr->studioCanvas = screen.studioCanvas;
    objects->removeMgr->studioCanvas = screen.studioCanvas;
    mgr->studioEnterCanvas = screen.studioEnterCanvas;
    // The camera's screen covers the studio screen while it is up.
    CaptureMgr* capture = BuildCaptureScreen();
    capture->gameName = InGameInfo::GameName;
    // Every studio picture remembers its composition, so dropping it back
    // brings the composition back.
    capture->memoryForCapture = [] { return PictureMemory::ForComposition(); };
    capture->activeCoveredScreen = [studioScreen = Ref<StudioCanvas>(screen.studioCanvas)](bool b) {
        if (studioScreen)
            studioScreen->ActiveCanvas(b);
    };
    CharCaptureMgr::Create();
    // The popups, the offer of an ad item among them.
    WatchAdForItemPopUpCanvas::AddTo(*BuildPopUps());
    BuildSettingScreen();
}
