/*
 * Gives each object, copies included, its own id and a life block that its destructor clears.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : life(std::make_shared<ObjectLife>()), instanceId(nextInstanceId++) {
    life->object = this;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    life->object = nullptr;
}

} // namespace engine
