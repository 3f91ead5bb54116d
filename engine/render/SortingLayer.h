#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers, back to front. "Default" always exists; the game
// defines the rest once at start. A name that is not defined sorts as
// "Default" (and is logged once).
//
// The sorting rule: renderers are drawn by sorting layer (its place in this
// list), then by order in layer, then — on ties — in hierarchy order (a depth-
// first walk of the scene, parents before children, siblings in order), so
// equal keys never flicker. A sorting group (and a render cache) takes part
// as one unit with its own layer and order; inside it, its renderers sort by
// the same rule among themselves.
class SortingLayer {
public:
    // Replaces the list; "Default" is added first when missing.
    static void Define(const std::vector<std::string>& namesBackToFront);
    static int ValueOf(std::string_view name);
    static bool Exists(std::string_view name);
    static const std::vector<std::string>& Names();
};

} // namespace engine
