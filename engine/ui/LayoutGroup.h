#pragma once

// The layout components in one include: linear (row or column) and grid
// groups, and the content size fitter.
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LinearLayoutGroup.h"
