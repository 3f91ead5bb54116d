#pragma once

#include <string>

namespace engine {
class GameObject;
}
class Character;

// How an authored doll is made.
struct CharacterPrefabSettings {
    std::string name = "Character";
    // Keep the still doll drawn from one cached picture (dolls on screen);
    // off-screen dolls rendered once per capture do without.
    bool cached = true;
    // Object layer of every object of the doll (camera culling masks).
    int objectLayer = 0;
};

// The authored doll: a `Character` root with one child per part type in
// part-type order, each with its renderer and layer objects. Every layer
// sits at the rig's pivot (the art is drawn on one 1024 x 2048 canvas with
// the pivot at its centre, 100 pixels a unit), so the doll is 10.24 x 20.48
// units with its middle at the root's position. The skin's body and head are
// fixed pictures; the layer template is an inactive child that the
// accessory renderers clone. InitChar has not run yet.
class CharacterPrefab {
public:
    static Character* Create(engine::GameObject* parent,
                             const CharacterPrefabSettings& settings = {});
    // Sets the object layer of an object and everything under it.
    static void SetLayerRecursively(engine::GameObject& root, int objectLayer);
    // Defines the doll's sorting layer after the existing ones when missing.
    static void EnsureSortingLayer();
};
