#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>

namespace engine {

class GameObject;

// Position, rotation (Euler degrees) and scale of a game object relative to
// its parent. The hierarchy itself (parent, children, sibling order) lives on
// GameObject; the transform forwards to it. Every change bumps a counter so
// the renderer can tell a still frame from a moving one.
class Transform {
public:
    explicit Transform(GameObject& ownerObject) : owner(&ownerObject) {}

    GameObject& gameObject() const { return *owner; }
    Transform* parent() const;

    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vector3 e);
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    // World rotation about z, in degrees.
    float rotationZ() const;
    Vector2 lossyScale() const;

    Matrix2D localMatrix() const;
    Matrix2D localToWorldMatrix() const;
    Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector2 TransformPoint(Vector2 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector2 InverseTransformPoint(Vector2 p) const { return worldToLocalMatrix().MultiplyPoint(p); }

    // Hierarchy shortcuts.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;

    // Sets local values so the world matrix becomes `world` under the current
    // parent (used when reparenting with the world position kept).
    void SetWorldMatrix(const Matrix2D& world, float worldZ);

    uint64_t version() const { return changeVersion; }
    // Bumped on any change of any transform or hierarchy.
    static uint64_t GlobalVersion();
    static void MarkChanged();
    void Touch();

private:
    GameObject* owner;
    Vector3 localPos{};
    Vector3 localEuler{};
    Vector3 localScl{1, 1, 1};
    uint64_t changeVersion = 0;
};

} // namespace engine
