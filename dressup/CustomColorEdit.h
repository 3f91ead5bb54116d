#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Math.h"

// The one way a colour reaches the edited doll, used by every colour tool:
// into the doll's record (stored only when the doll is saved), through the
// screen's hook, then onto the drawn doll.
namespace CustomColorEdit {
void Apply(CustomPartsType _pType, const engine::Color& _color);
}
