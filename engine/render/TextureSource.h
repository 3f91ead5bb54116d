#pragma once

struct SDL_Texture;

namespace engine {

// Anything a sprite can show: a loaded texture or a render texture.
class TextureSource {
public:
    virtual ~TextureSource() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The texture on the open device (made or remade as needed); none when
    // no device is open.
    virtual SDL_Texture* Handle() = 0;
    // Whether colours are stored premultiplied by alpha (drawn pictures are).
    virtual bool premultiplied() const { return false; }
    // The renderer's copy's pixels per picture pixel (below 1 when the copy
    // is kept smaller than the picture): source rectangles are scaled by it.
    virtual float storageScale() const { return 1.0f; }
    // Told before each draw: target pixels per picture pixel (the larger
    // axis). A texture may keep a smaller copy while it is only drawn small.
    virtual void NoteDrawScale(float) {}
    // Told when the picture will be drawn soon: a texture may start making
    // its pixels off the drawing thread. True when it did (or is).
    virtual bool DecodeAhead() { return false; }
};

} // namespace engine
