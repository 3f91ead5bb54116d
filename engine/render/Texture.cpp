/*
 * Loads pictures lazily and keeps their device copies within a memory budget. Loading a file reads
 * just its header; Handle decodes and uploads at the first draw, taking over a decode that
 * DecodeAhead started if there is one. A shared registry holds the live textures, the byte totals
 * and the frame number. Each frame needs BeginDrawnFrame, then the draws, then TrimToBudget, since
 * trimming compares the frame stamped by Handle with the current one. DeviceClosing must run while
 * the device is still open.
 */
#include "engine/render/Texture.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/render/DecodePool.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/PngDecode.h"
#include "engine/render/RenderChanges.h"
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <algorithm>
#include <fstream>
#include <vector>

#ifndef WENDLE_TEXTURE_BUDGET_MB
#define WENDLE_TEXTURE_BUDGET_MB 40
#endif

namespace engine {

// Every live texture, for the budget and for a device change.
struct TextureRegistry {
    // Plain pointers that own nothing: the constructor adds each texture and the destructor takes
    // it out.
    std::vector<Texture*> all;
    // Textures decoding ahead, held until drawn (oldest first).
    std::vector<std::shared_ptr<Texture>> ahead;
    // resident counts device copies of every kind, budgeted just those with a file to decode
    // again, and aheadBytes the decodes not yet drawn.
    size_t resident = 0, budgeted = 0, aheadBytes = 0;
    uint64_t decodesSeen = 0, decodesAtTrim = 0, lastDecodeFrame = 0;
    size_t budgetOverride = 0;
    uint64_t frame = 1;

    // Adding and removing must see the same size and the same file state, or the unsigned totals
    // drift and can wrap below zero.
    void Counted(const Texture& t, bool add) {
        size_t bytes = t.Bytes();
        resident = add ? resident + bytes : resident - bytes;
        if (!t.file.empty())
            budgeted = add ? budgeted + bytes : budgeted - bytes;
    }
};

namespace {

// Never destroyed: textures held by other statics outlive any static here.
TextureRegistry& R() {
    static auto* registry = new TextureRegistry;
    return *registry;
}

// Width and height from a PNG's header, without decoding it.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    // A PNG's size ends at byte 24: signature 8, chunk length 4, chunk type 4, width 4, height 4.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    std::optional<ImageHeader> header = ImageHeader::Read(head, sizeof head);
    if (!header || header->format != ImageFormat::png || header->width > 65535 ||
        header->height > 65535)
        return false;
    width = header->width;
    height = header->height;
    return true;
}

} // namespace

std::shared_ptr<Texture> Texture::LoadFromFile(const std::filesystem::path& file,
                                               std::string_view resourcePath) {
    int w = 0, h = 0;
    if (!ReadPngSize(file, w, h)) {
        Log::Error("[Texture.LoadFromFile] cannot read {}: not a PNG picture", file.string());
        return nullptr;
    }
    auto texture = std::shared_ptr<Texture>(new Texture(w, h, std::string(resourcePath)));
    texture->file = file;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(const PixelBuffer& pixels, std::string name) {
    WENDLE_ASSERT(!pixels.empty(), "a texture needs at least one pixel");
    auto texture =
        std::shared_ptr<Texture>(new Texture(pixels.width(), pixels.height(), std::move(name)));
    // Kept until the first upload. With no file to decode again, such a texture stays outside the
    // budget and is not trimmed.
    texture->pixels = pixels;
    return texture;
}

Texture::Texture(int width, int height, std::string name)
    : w(width), h(height), textureName(std::move(name)) {
    R().all.push_back(this);
}

Texture::~Texture() {
    // Held while decoding ahead, so only a hold already let go comes here.
    if (ahead) {
        DecodePool::Cancel(*ahead);
        R().aheadBytes -= ahead->Bytes();
    }
    Release();
    auto& all = R().all;
    all.erase(std::find(all.begin(), all.end(), this));
}

bool Texture::resident() const {
    return handle && handleGeneration == RenderDevice::generation();
}

void Texture::Release() {
    if (handle == nullptr)
        return;
    // A copy from an earlier device went with that device, so its handle is just forgotten. The
    // byte count is corrected in both cases.
    if (handleGeneration == RenderDevice::generation() && RenderDevice::IsOpen()) {
        RenderDevice::DestroyTexture(handle);
    }
    handle = nullptr;
    R().Counted(*this, false);
}

SDL_Texture* Texture::Handle() {
    if (!RenderDevice::IsOpen())
        return nullptr;
    lastDrawn = R().frame;
    if (resident())
        return handle;
    Release(); // a copy on a closed device
    SDL_Surface* surface = nullptr;
    std::shared_ptr<DecodeJob> job; // the decoded pixels, until uploaded
    std::shared_ptr<Texture> keep;  // the ahead hold, let go on return
    // Pixels in memory win over the file, and are uploaded at full size. The SDL surface borrows
    // the memory instead of copying it, so pixels or job must outlive the upload.
    if (pixels) {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels->data(), w, h, 32, pixels->pitch(),
                                                     SDL_PIXELFORMAT_RGBA32);
    } else if (!file.empty()) {
        const bool half = KeptAtHalf();
        if (ahead && ahead->half != half)
            keep = DropAhead(); // asked ahead at another size: decoded again here
        if (ahead) {
            // The job is copied before DropAhead clears ahead. keep may be the texture's last
            // owner, so it must live until return. DecodeAhead has already counted this decode.
            job = ahead;
            keep = DropAhead();
            DecodePool::Finish(*job);
        } else {
            ++decodes;
            ++R().decodesSeen;
            job = std::make_shared<DecodeJob>(file, w, h, half);
            job->Run();
        }
        if (!job->pixels) {
            Log::Error("[Texture.Handle] cannot read {}: {}", file.string(), job->error);
            return nullptr;
        }
        surface = SDL_CreateRGBSurfaceWithFormatFrom(job->pixels->data(), job->pixels->width(),
                                                     job->pixels->height(), 32,
                                                     job->pixels->pitch(), SDL_PIXELFORMAT_RGBA32);
    }
    // Also reached with neither pixels nor a file to draw from.
    if (surface == nullptr)
        return nullptr;
    handle = SDL_CreateTextureFromSurface(RenderDevice::renderer(), surface);
    SDL_FreeSurface(surface);
    // pixels is not reset on this path, so a later draw can try the upload again.
    if (handle == nullptr) {
        Log::Error("[Texture.Handle] cannot upload '{}': {}", textureName, SDL_GetError());
        return nullptr;
    }
    handleGeneration = RenderDevice::generation();
    RenderDevice::TextureChanged(handle);
    SDL_QueryTexture(handle, nullptr, nullptr, &storedW, &storedH);
    // A picture 2000 wide that is stored 1000 wide counts as halved; NoteDrawScale uses this to
    // decide on a new decode.
    halved = storedW < w;
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    R().Counted(*this, true);
    // The renderer's copy is now the only one.
    pixels.reset();
    return handle;
}

bool Texture::KeptAtHalf() const {
    if (file.empty() || w < 2 || h < 2)
        return false;
    // On a 1000 × 600 display, a 2000 × 1200 picture is halved whatever its draw scale. Otherwise
    // it must be large enough and have a known largest scale of at most kHalfScale.
    if (w >= 2 * RenderDevice::width() && h >= 2 * RenderDevice::height())
        return true;
    return w * h >= kMinHalvedPixels && drawnScale > 0 && drawnScale <= kHalfScale;
}

// True means a decode at the right size is under way. False means there is nothing to decode, no
// open device or no room.
bool Texture::DecodeAhead() {
    if (file.empty() || pixels || !RenderDevice::IsOpen() || resident())
        return false;
    const bool half = KeptAtHalf();
    if (ahead && ahead->half == half)
        return true;
    // Taken before DropAhead, whose returned hold is discarded here, so the texture cannot be
    // destroyed inside its own method.
    std::shared_ptr<Texture> self = weak_from_this().lock();
    if (!self)
        return false; // not shared (never the case for a loaded picture)
    DropAhead();      // one asked at another size
    TextureRegistry& r = R();
    auto job = std::make_shared<DecodeJob>(file, w, h, half);
    // Decodes asked ahead may fill half the budget. With 40 MB and 18 MB already asked, a 2 MB job
    // fits and a 3 MB job is refused.
    if (r.aheadBytes + job->Bytes() > budgetBytes() / 2)
        return false;
    ahead = job;
    aheadSince = r.frame;
    r.aheadBytes += job->Bytes();
    r.ahead.push_back(std::move(self));
    ++decodes;
    ++r.decodesSeen;
    DecodePool::Submit(job);
    return true;
}

// Cancels the decode and hands the registry's hold to the caller. That hold may be the last owner,
// so the caller must keep it until it has finished with the texture.
std::shared_ptr<Texture> Texture::DropAhead() {
    if (!ahead)
        return nullptr;
    TextureRegistry& r = R();
    DecodePool::Cancel(*ahead);
    r.aheadBytes -= ahead->Bytes();
    ahead.reset();
    std::shared_ptr<Texture> hold;
    auto it = std::find_if(r.ahead.begin(), r.ahead.end(),
                           [this](const std::shared_ptr<Texture>& t) { return t.get() == this; });
    if (it != r.ahead.end()) {
        hold = std::move(*it);
        r.ahead.erase(it);
    }
    return hold;
}

size_t Texture::aheadBytes() {
    return R().aheadBytes;
}

// drawnScale only grows, so a picture drawn at 0.9 and then at 0.3 is still judged by 0.9 and does
// not switch back and forth.
void Texture::NoteDrawScale(float scale) {
    if (scale <= drawnScale)
        return;
    drawnScale = scale;
    // Shown larger than its half-size copy can: decoded again at full size
    // when next drawn (this draw).
    if (halved && resident() && !KeptAtHalf())
        Release();
}

bool Texture::LoadPixels() const {
    if (pixels)
        return true;
    if (!file.empty()) {
        std::string error;
        // Decoded at w × h even if the device copy is halved, because AlphaAt indexes by full-size
        // coordinates.
        pixels = DecodePngFile(file, w, h, false, error);
        if (!pixels)
            Log::Error("[Texture] cannot read {}: {}", file.string(), error);
        return pixels.has_value();
    }
    if (resident())
        pixels = RenderDevice::ReadTexture(handle, nullptr, w, h);
    return pixels.has_value();
}

uint8_t Texture::AlphaAt(int x, int y) const {
    // The bounds are tested first, so a point outside does not cause a decode. Unreadable pixels
    // count as transparent.
    if (x < 0 || y < 0 || x >= w || y >= h || !LoadPixels())
        return 0;
    // The pitch is in bytes and a pixel has four, alpha last: with a pitch of 40, pixel (2, 1)
    // reads byte 40 + 8 + 3 = 51.
    return pixels->data()[y * pixels->pitch() + x * 4 + 3];
}

void Texture::SetPixels(const PixelBuffer& replacement) {
    WENDLE_ASSERT(!replacement.empty(), "a texture needs at least one pixel");
    std::shared_ptr<Texture> keep = DropAhead();
    // Must come before the file and size change, since Release subtracts the bytes using the old
    // values.
    Release();
    file.clear();
    w = replacement.width();
    h = replacement.height();
    pixels = replacement;
    RenderChanges::Bump();
}

size_t Texture::residentBytes() {
    return R().resident;
}
size_t Texture::budgetedBytes() {
    return R().budgeted;
}
// An override of 0 means none is set, and the compiled-in megabytes apply.
size_t Texture::budgetBytes() {
    return R().budgetOverride ? R().budgetOverride
                              : static_cast<size_t>(WENDLE_TEXTURE_BUDGET_MB) * 1024 * 1024;
}
void Texture::SetBudgetBytes(size_t bytes) {
    R().budgetOverride = bytes;
}

void Texture::BeginDrawnFrame() {
    ++R().frame;
}

void Texture::TrimToBudget() {
    TextureRegistry& r = R();
    // Asked ahead and never drawn since: no longer expected.
    std::vector<std::shared_ptr<Texture>> letGo;
    // DropAhead erases the entry, so i stays put after a drop. With a limit of 5 frames, a decode
    // asked in frame 10 goes in frame 16. letGo delays destruction to the end, as a destroyed
    // texture would leave r.all during the loops below.
    for (size_t i = 0; i < r.ahead.size();) {
        Texture* t = r.ahead[i].get();
        if (t->aheadSince + kAheadFrames < r.frame)
            letGo.push_back(t->DropAhead());
        else
            ++i;
    }
    // Spare decode pages are kept while pictures keep coming (a player
    // tapping through a menu), and go back after kSparePagesFrames drawn
    // frames without a decode.
    if (r.decodesSeen != r.decodesAtTrim) {
        r.decodesAtTrim = r.decodesSeen;
        r.lastDecodeFrame = r.frame;
    } else if (r.ahead.empty() && r.frame > r.lastDecodeFrame + kSparePagesFrames) {
        PageBuffer::TrimCache();
    }
    const size_t budget = budgetBytes();
    if (r.budgeted + r.aheadBytes <= budget)
        return;
    // Pictures not drawn in this frame go first, least recently drawn
    // first; then, if that is not enough, the oldest decodes asked ahead.
    std::vector<Texture*> idle;
    // Textures drawn in this frame are spared, so the total can stay above the budget. Those
    // released keep their file and are decoded again when next drawn.
    for (Texture* t : r.all)
        if (!t->file.empty() && t->resident() && t->lastDrawn < r.frame)
            idle.push_back(t);
    std::sort(idle.begin(), idle.end(),
              [](const Texture* a, const Texture* b) { return a->lastDrawn < b->lastDrawn; });
    for (Texture* t : idle) {
        if (r.budgeted + r.aheadBytes <= budget)
            break;
        t->Release();
    }
    while (r.budgeted + r.aheadBytes > budget && !r.ahead.empty())
        letGo.push_back(r.ahead.front()->DropAhead());
}

void Texture::DeviceClosing() {
    // Decodes asked ahead were for this device's next frames.
    std::vector<std::shared_ptr<Texture>> letGo;
    // Each DropAhead removes the front entry, which ends the loop. letGo keeps the textures alive
    // while R().all is walked.
    while (!R().ahead.empty())
        letGo.push_back(R().ahead.front()->DropAhead());
    for (Texture* t : R().all) {
        if (!t->resident())
            continue;
        // Without a file the device copy may be the only one, so it is read back before release;
        // Handle can then upload it to the next device.
        if (t->file.empty())
            t->LoadPixels();
        t->Release();
    }
}

} // namespace engine
