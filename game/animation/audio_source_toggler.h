// Fades a playback channel between silence (first state: stopped) and full volume (second state:
// playing at maxVolume): machine loops and the music cross-fade.
#pragma once

#include "engine/audio/audio_source.h"
#include "game/animation/generic_toggler.h"

namespace game::animation {

class AudioSourceToggler : public GenericToggler {
 public:
  engine::WeakRef<engine::audio::AudioSource> audioSource;
  float maxVolume = 1.0f;

 protected:
  void OnStarted(engine::scene::Object& parent, bool isActivatingFirst) override;
  void OnUpdate(engine::scene::Object& parent, float progress, bool isActivatingFirst) override;
  void OnFinished(engine::scene::Object& parent, bool isFirstActive) override;
};

}  // namespace game::animation
