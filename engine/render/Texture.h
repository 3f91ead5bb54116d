#pragma once

#include "engine/render/PixelBuffer.h"
#include "engine/render/TextureSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DecodeJob;

// A picture loaded from a PNG (Resources::Load<Texture>) or made from pixels,
// shared by every sprite that shows it and freed when the last one lets go.
//
// Memory: the renderer's copy is the only copy. A PNG is decoded when it is
// first drawn (loading reads its size only); made pixels are held until
// their first upload. Pixels are kept beside the renderer's copy only after
// a read-back (AlphaAt), or while no device is open.
//
// Budget: the renderer's copies of PNG pictures count against a budget (the
// build setting WENDLE_TEXTURE_BUDGET_MB). After each drawn frame the least
// recently drawn pictures that were not drawn in that frame are released
// until the total fits; one that is needed again is decoded again from its
// file. Made pictures have no file and are never released this way.
//
// Half size: a PNG at least twice the picture's size both ways (a 1242×2208
// background on the 621×1104 picture) is kept at half size, all the picture
// can show of it; so is one never drawn larger than half its size so far (a
// doll's layers on the editor's picture, the items' icons in their cells),
// until a draw shows it larger and it is decoded again at full size.
// storageScale() is then 0.5 (an odd last row or column is its own
// neighbour).
//
// Ahead: DecodeAhead() hands the decode to the worker threads (DecodePool)
// before the picture is drawn; the texture is held alive until it is drawn.
// Its first draw takes the pixels (waiting for a worker still decoding them,
// or decoding them at once when no worker has started) and uploads them on
// the drawing thread, so a picture is never drawn missing. Pixels decoded
// ahead and not drawn yet count against the budget: at most half of it is
// asked ahead at a time, pictures not drawn lately are released first to
// make room for them, and ahead pictures left undrawn for kAheadFrames drawn
// frames (or when nothing else is left to release) are let go.
class Texture : public TextureSource, public std::enable_shared_from_this<Texture> {
public:
    static constexpr std::array<std::string_view, 1> kExtensions{".png"};
    // None (logged) when the file is not a readable PNG.
    static std::shared_ptr<Texture> LoadFromFile(const std::filesystem::path& file,
                                                 std::string_view resourcePath);
    static std::shared_ptr<Texture> FromPixels(const PixelBuffer& pixels, std::string name = {});

    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return textureName; }
    int width() const override { return w; }
    int height() const override { return h; }
    SDL_Texture* Handle() override;
    float storageScale() const override { return halved ? 0.5f : 1.0f; }
    void NoteDrawScale(float scale) override;
    // Starts decoding the file on a worker (at the size the next draw
    // would upload). False when there is nothing to decode (a made picture,
    // one the renderer holds, no device) or the ahead share of the budget
    // is taken: the first draw then decodes it as before.
    bool DecodeAhead() override;
    // Whether a decode asked ahead waits for this picture's first draw.
    bool decodingAhead() const { return ahead != nullptr; }
    // Alpha at a pixel (0..255), for alpha-tested hits; 0 outside. The first
    // call reads the pixels back (from the file or the renderer's copy) and
    // keeps them.
    uint8_t AlphaAt(int x, int y) const;
    // Replaces the pixels (same or new size).
    void SetPixels(const PixelBuffer& pixels);

    // Whether the renderer holds this picture now, and whether pixels are
    // held beside it (tests and the memory figures).
    bool resident() const;
    bool holdsPixels() const { return pixels.has_value(); }
    // Times the PNG was decoded (1 after the first draw; more after releases).
    int decodeCount() const { return decodes; }

    // The renderer's copies, in bytes: of every texture, and of the pictures
    // counted against the budget.
    static size_t residentBytes();
    static size_t budgetedBytes();
    static size_t budgetBytes();
    // Pixels decoded (or being decoded) ahead and not drawn yet.
    static size_t aheadBytes();
    static constexpr uint64_t kAheadFrames = 300;
    static constexpr uint64_t kSparePagesFrames = 30;
    // Sets the budget for this run (tests); 0 returns to the build setting.
    static void SetBudgetBytes(size_t bytes);
    // Called by the renderer: a drawn frame starts; and one ended, when
    // pictures over the budget are released.
    static void BeginDrawnFrame();
    static void TrimToBudget();
    // Called by the device before it closes: made pictures read their
    // renderer's copy back so the next device can show them; the rest let go.
    static void DeviceClosing();

private:
    Texture(int width, int height, std::string name);
    bool LoadPixels() const; // from the file or the renderer's copy
    bool KeptAtHalf() const; // whether the next upload is at half size
    void Release();          // drops the renderer's copy
    // Gives up the ahead decode; returns the registry's hold on this
    // texture, for the caller to let go when it is done with it.
    std::shared_ptr<Texture> DropAhead();
    size_t Bytes() const { return static_cast<size_t>(storedW) * storedH * 4; }

    std::filesystem::path file; // empty for made pictures
    mutable std::optional<PixelBuffer> pixels;
    SDL_Texture* handle = nullptr;
    uint64_t handleGeneration = 0;
    uint64_t lastDrawn = 0;
    int w = 0, h = 0;
    int storedW = 0, storedH = 0; // the renderer's copy
    bool halved = false;
    float drawnScale = 0; // the largest draw so far, target pixels per pixel
    // Drawn at most this scale, a picture of at least this many pixels is
    // kept at half size (a little over half: the doll's 0.5 is computed).
    static constexpr float kHalfScale = 0.51f;
    static constexpr int kMinHalvedPixels = 64 * 64;
    int decodes = 0;
    std::shared_ptr<DecodeJob> ahead;
    uint64_t aheadSince = 0; // the drawn frame it was asked in
    std::string textureName;
    friend struct TextureRegistry;
};

} // namespace engine
