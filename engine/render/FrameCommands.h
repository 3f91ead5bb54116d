#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace engine {

// One drawing operation into the picture, as the painter would have sent it
// to SDL: a copy of a texture (flipped or not), a textured quad of geometry,
// a filled rectangle or a clear, with its clip and its texture's state.
struct DrawCommand {
    enum class Kind : uint8_t { Copy, CopyFlipped, Geometry, Fill, Clear };
    Kind kind = Kind::Copy;
    uint8_t flip = 0;
    bool clipped = false;
    uint8_t r = 255, g = 255, b = 255, a = 255; // colour and alpha mod, or fill colour
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = nullptr;
    uint64_t serial = 0; // the texture's content (RenderDevice::TextureSerial)
    SDL_Rect src{};
    SDL_FRect dst{};
    SDL_Vertex v[4]{};
    SDL_Rect clip{};
    // Whether it may be drawn from a kept copy at its size (DrawnCopies):
    // not for a picture drawn once, such as a capture.
    bool mayCopy = true;

    // Made by FrameCommands::Add: the target pixels it may touch, whether clipping
    // it to any rectangle draws the same pixels inside that rectangle as
    // drawing it whole (fills, clears, copies at their own size), what it is
    // (every field above) and what it is in its place (with the command it
    // is drawn over last).
    SDL_Rect bounds{};
    bool exact = false;
    uint64_t key = 0, placed = 0;
};

// A frame's drawing into the picture, kept so that the next frame redraws
// only the parts of the picture that differ: the cost of either renderer is
// the pixels it blends. The parts are rectangles around every command that
// is new, gone or drawn over something else; on the software renderer they
// grow until no command drawn scaled or turned crosses an edge (those come
// out a little different when clipped, so they are drawn whole); parts
// covering most of the picture are drawn as the whole picture instead.
class FrameCommands {
public:
    // `clipsExactly`: the renderer clips by dropping whole pixels and draws
    // the others as it would unclipped (GL's scissor test), so any command
    // may be cut at a part's edge.
    void Begin(SDL_Texture* target, int width, int height, bool clipsExactly = false);
    void Add(DrawCommand command);
    // Runs one command now: clipped to its own clip and, when given, to
    // `region`; with setClip false, in whatever clip the renderer has (a
    // painter drawing straight keeps its clip itself).
    static void Execute(SDL_Renderer* renderer, const DrawCommand& command, const SDL_Rect* region,
                        bool setClip = true);
    // Draws this list into its target, which shows `previous` (the last
    // list drawn into it, or none): everything, or only where they differ.
    // The pixels drawn: 0 when nothing differs.
    long long DrawOver(SDL_Renderer* renderer, const FrameCommands* previous);

    size_t size() const { return commands.size(); }
    // The parts drawn by the last DrawOver (all of the picture when whole).
    const std::vector<SDL_Rect>& lastParts() const { return parts; }

    // Parts of at least this share of the picture are drawn whole instead.
    static constexpr double kWholeShare = 0.6;
    // A copy blown up at least this much both ways is clipped like one at
    // its own size (see Add).
    static constexpr float kSmoothScale = 2.0f;
    // Parts far apart are drawn apart, up to this many.
    static constexpr size_t kMaxParts = 8;

private:
    void Place();
    std::vector<DrawCommand> commands;
    SDL_Texture* target = nullptr;
    int w = 0, h = 0;
    bool placed = false;
    bool clipsExactly = false;
    std::vector<SDL_Rect> parts;
};

} // namespace engine
