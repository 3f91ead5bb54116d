/*
 * Builds a complete doll in code: a root with a sorting group and the Character, then one child
 * per part renderer with the layers it draws into. The helper templates cover three shapes: a
 * single layer, a layer plus an extra one, and a group filled later from a shared template. Create
 * only assembles and wires the objects; InitChar must still run, directly or through
 * SetUserCharacterState, before the renderers know their doll.
 */
#include "character/CharacterPrefab.h"

#include "character/Character.h"
#include "character/CharacterBag.h"
#include "character/CharacterChristmasOnePiece.h"
#include "character/CharacterCoat.h"
#include "character/CharacterEye.h"
#include "character/CharacterEyebrow.h"
#include "character/CharacterFacedeco.h"
#include "character/CharacterHair.h"
#include "character/CharacterLumioHair.h"
#include "character/CharacterLumioOnePiece.h"
#include "character/CharacterMouth.h"
#include "character/CharacterMyPetTop.h"
#include "character/CharacterOnBodyAccessory.h"
#include "character/CharacterOnePiece.h"
#include "character/CharacterOverAccessory.h"
#include "character/CharacterPant.h"
#include "character/CharacterShoes.h"
#include "character/CharacterSkin.h"
#include "character/CharacterTop.h"
#include "character/CharacterWing.h"
#include "character/PartsSprite.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderCache.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The skin's fixed pictures, drawn in this order.
constexpr const char* kSkinBody = "art/Custom/skin/skin_body";
constexpr const char* kSkinHead = "art/Custom/skin/skin_head";

// Adds the sprite renderer first and hands it to the PartsSprite, so the layer can take a picture
// before any InitSprite call here.
PartsSprite* MakeLayer(engine::GameObject* parent, const char* name) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayerName(Character::kSortingLayer);
    auto* layer = go->AddComponent<PartsSprite>();
    layer->spriteRdr = renderer;
    return layer;
}

// T must have a partsSprites list; the new layer becomes its first entry.
template <class T>
T* MakePart(engine::GameObject* root, const char* name) {
    auto* go = engine::GameObject::Create(name, root);
    T* parts = go->AddComponent<T>();
    parts->partsSprites.emplace_back(MakeLayer(go, "Layer"));
    return parts;
}

// The extra layer goes into skinRdr whatever it is for: the hair's shine and the coat's back use
// the same field as the skin-coloured layers.
template <class T>
T* MakeExtraPart(engine::GameObject* root, const char* name, const char* extraName) {
    T* parts = MakePart<T>(root, name);
    parts->skinRdr = MakeLayer(&parts->gameObject(), extraName);
    return parts;
}

// Starts without item layers. CharacterMultiParts clones the template under Items as items are
// worn, and its InitParts finds the sorting group there and gives it the part type's order.
template <class T>
void MakeMultiPart(engine::GameObject* root, const char* name, PartsSprite* layerTemplate) {
    auto* go = engine::GameObject::Create(name, root);
    T* parts = go->AddComponent<T>();
    auto* items = engine::GameObject::Create("Items", go);
    auto* group = items->AddComponent<engine::SortingGroup>();
    group->SetSortingLayerName(Character::kSortingLayer);
    parts->spriteParentTr = items;
    parts->partsSpriteTemplate = layerTemplate;
}

} // namespace

// Does nothing when the layer exists, so each Create can call it. Otherwise the present names are
// passed to Define again with the new one at the end, which keeps their order.
void CharacterPrefab::EnsureSortingLayer() {
    if (engine::SortingLayer::Exists(Character::kSortingLayer))
        return;
    std::vector<std::string> names = engine::SortingLayer::Names();
    names.emplace_back(Character::kSortingLayer);
    engine::SortingLayer::Define(names);
}

Character* CharacterPrefab::Create(engine::GameObject* parent,
                                   const CharacterPrefabSettings& settings) {
    // Comes first because the groups and renderers below refer to the sorting layer by name.
    EnsureSortingLayer();
    auto* root = engine::GameObject::Create(settings.name, parent);
    // Either way the doll sorts as one unit; the cached setting picks RenderCache, which is used
    // here as a kind of SortingGroup.
    engine::SortingGroup* group = settings.cached ? root->AddComponent<engine::RenderCache>()
                                                  : root->AddComponent<engine::SortingGroup>();
    group->SetSortingLayerName(Character::kSortingLayer);
    auto* character = root->AddComponent<Character>();

    // The layer template the accessories clone; never drawn itself.
    PartsSprite* layerTemplate = MakeLayer(root, "PartsSpriteTemplate");
    // Inactive, so it is not drawn. Its clones are switched on by UpdateParts when they are given
    // an item.
    layerTemplate->gameObject().SetActive(false);

    auto* skin = engine::GameObject::Create("Skin", root)->AddComponent<CharacterSkin>();
    for (const char* picture : {kSkinBody, kSkinHead}) {
        // Comparing pointers is enough here, because the loop copies the very constants it is
        // compared with.
        PartsSprite* layer = MakeLayer(&skin->gameObject(), picture == kSkinBody ? "Body" : "Head");
        // Marked as fixed before the picture is set; unlike the other parts, the skin gets its
        // pictures here rather than from a worn item.
        layer->isFixedSprite = true;
        layer->SetSprite(std::string_view(picture));
        skin->partsSprites.emplace_back(layer);
    }
    // The children are created in the order in which InitChar later lists them. It does not set
    // the drawing depth, which comes from each part type's orderLayer. A new part type needs a
    // renderer here, or the doll has nothing to show its record with.
    MakeExtraPart<CharacterHair>(root, "Hair", "Shine");
    MakePart<CharacterEye>(root, "Eye");
    MakePart<CharacterEyebrow>(root, "Eyebrow");
    MakePart<CharacterMouth>(root, "Mouth");
    MakeExtraPart<CharacterTop>(root, "Top", "SkinLayer");
    MakeExtraPart<CharacterCoat>(root, "Coat", "Back");
    MakePart<CharacterPant>(root, "Pant");
    MakeExtraPart<CharacterOnePiece>(root, "OnePiece", "SkinLayer");
    MakePart<CharacterShoes>(root, "Shoes");
    MakePart<CharacterFacedeco>(root, "Facedeco");
    MakeMultiPart<CharacterOnBodyAccessory>(root, "OnBodyAccessory", layerTemplate);
    MakeMultiPart<CharacterOverAccessory>(root, "OverAccessory", layerTemplate);
    MakePart<CharacterWing>(root, "Wing");
    MakePart<CharacterLumioHair>(root, "LumioHair");
    MakeExtraPart<CharacterLumioOnePiece>(root, "LumioOnePiece", "SkinLayer");
    MakePart<CharacterBag>(root, "Bag");
    MakeExtraPart<CharacterMyPetTop>(root, "MyPetTop", "SkinLayer");
    MakeExtraPart<CharacterChristmasOnePiece>(root, "ChristmasOnePiece", "SkinLayer");

    // Runs after all children exist so that each one is reached. Accessory layers made later copy
    // the object layer from their renderer.
    SetLayerRecursively(*root, settings.objectLayer);
    return character;
}

// Sets the object itself, then its children depth first; an object without children ends the
// recursion.
void CharacterPrefab::SetLayerRecursively(engine::GameObject& root, int objectLayer) {
    root.layer = objectLayer;
    for (int i = 0; i < root.childCount(); ++i)
        SetLayerRecursively(*root.GetChild(i), objectLayer);
}
