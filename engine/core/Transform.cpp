/*
 * Keeps position, rotation and scale relative to the parent and works out world values on request
 * by walking up the parent chain. World values are not stored; changes raise a version counter
 * instead, so others can tell that something moved. The hierarchy itself belongs to the
 * GameObject, to which the parent and child calls are passed on.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {
namespace {
uint64_t globalVersion = 1;
}

uint64_t Transform::GlobalVersion() {
    return globalVersion;
}
void Transform::MarkChanged() {
    ++globalVersion;
}
// Gives this transform a number no earlier change had, while MarkChanged raises only the shared
// counter.
void Transform::Touch() {
    changeVersion = ++globalVersion;
}

Transform* Transform::parent() const {
    GameObject* p = owner->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vector3 p) {
    if (p == localPos)
        return;
    localPos = p;
    Touch();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
    if (e == localEuler)
        return;
    localEuler = e;
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    if (s == localScl)
        return;
    localScl = s;
    Touch();
}

Matrix2D Transform::localMatrix() const {
    return Matrix2D::TRS(localPos.xy(), localEuler.z, {localScl.x, localScl.y});
}

Matrix2D Transform::localToWorldMatrix() const {
    Matrix2D m = localMatrix();
    // Each parent matrix goes on the left, so a point passes through the local matrix first.
    for (Transform* p = parent(); p != nullptr; p = p->parent())
        m = p->localMatrix() * m;
    return m;
}

Vector3 Transform::position() const {
    Vector2 p = localToWorldMatrix().MultiplyPoint({0, 0});
    // Depth is a plain sum along the chain; parent scale and rotation do not affect it.
    float z = localPos.z;
    for (Transform* t = parent(); t != nullptr; t = t->parent())
        z += t->localPos.z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vector3 p) {
    Transform* par = parent();
    if (par == nullptr) {
        SetLocalPosition(p);
        return;
    }
    Vector2 local = par->worldToLocalMatrix().MultiplyPoint(p.xy());
    SetLocalPosition({local.x, local.y, p.z - par->position().z});
}

// Degrees are summed up the chain and not wrapped: 200 under 200 gives 400.
float Transform::rotationZ() const {
    float r = localEuler.z;
    for (Transform* t = parent(); t != nullptr; t = t->parent())
        r += t->localEuler.z;
    return r;
}

Vector2 Transform::lossyScale() const {
    Matrix2D m = localToWorldMatrix();
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    // The sign of the determinant ends up in y, as sx is a length: sx 2 and determinant -6 give
    // -3. The zero test avoids a division by zero.
    float sy = sx == 0 ? 0 : m.Determinant() / sx;
    return {sx, sy};
}

// Splits the matrix, taken into the parent's space, into position, z rotation and scale. Shear has
// no field to go to and is lost. The fields are written directly, so Touch runs once, even when
// nothing changed.
void Transform::SetWorldMatrix(const Matrix2D& world, float worldZ) {
    Transform* par = parent();
    Matrix2D local = par ? par->worldToLocalMatrix() * world : world;
    float sx = std::sqrt(local.a * local.a + local.b * local.b);
    float sy = sx == 0 ? 0 : local.Determinant() / sx;
    float rot = std::atan2(local.b, local.a) / kDeg2Rad;
    // Keep values that are exact in the common case free of rounding noise.
    if (std::fabs(rot) < 1e-4f)
        rot = 0;
    float z = worldZ - (par ? par->position().z : 0.0f);
    localPos = {local.tx, local.ty, z};
    localEuler = {localEuler.x, localEuler.y, rot};
    localScl = {sx, sy, localScl.z};
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner->SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}
int Transform::GetSiblingIndex() const {
    return owner->GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    owner->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    owner->SetAsLastSibling();
}
void Transform::SetAsFirstSibling() {
    owner->SetAsFirstSibling();
}
int Transform::childCount() const {
    return owner->childCount();
}
Transform* Transform::GetChild(int index) const {
    GameObject* c = owner->GetChild(index);
    return c ? &c->transform() : nullptr;
}
Transform* Transform::Find(std::string_view path) const {
    GameObject* g = owner->Find(path);
    return g ? &g->transform() : nullptr;
}

} // namespace engine
