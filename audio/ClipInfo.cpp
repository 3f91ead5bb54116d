/*
 * Keeps a clip's use count and the sources playing it. The list is pruned against the sources'
 * real state when a source is chained or the cache asks, so no stop needs to be reported.
 */
#include "audio/ClipInfo.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace Vantorra::Core::Audio {

ClipInfo::ClipInfo(std::string path, std::shared_ptr<engine::AudioClip> clip)
    : _path(std::move(path)), _clip(std::move(clip)),
      _chain(std::make_unique<std::list<engine::Ref<engine::AudioSource>>>()) {}

void ClipInfo::Chain(engine::AudioSource* source) {
    if (!source) {
        engine::Log::Warning("[ClipInfo - Chain] AudioSource is null !");
        return;
    }
    if (!_chain) {
        engine::Log::Warning("[ClipInfo - Chain] Linked is null !");
        return;
    }
    UpdateChain();
    _chain->emplace_back(source);
    // Counts starts, so it does not fall when a play ends.
    ++_priority;
}

void ClipInfo::UpdateChain() {
    if (!_chain)
        return;
    _chain->remove_if([this](const engine::Ref<engine::AudioSource>& ref) {
        engine::AudioSource* s = ref.Get();
        return s == nullptr || !s->isPlaying() || s->clip() != _clip;
    });
}

bool ClipInfo::HasValidChain() {
    UpdateChain();
    return _chain && !_chain->empty();
}

void ClipInfo::Clear() {
    if (_clip)
        _clip->UnloadAudioData();
    _clip.reset();
    _priority = 0;
    if (_chain)
        _chain->clear();
    // Without a list, Chain only logs a warning and HasValidChain stays false, so a cleared entry
    // takes no more sources.
    _chain.reset();
}

} // namespace Vantorra::Core::Audio
