/*
 * Multiplies volumes up the parent chain: 0.5 under a master of 0.8 gives 0.4.
 */
#include "engine/audio/mixer_group.h"

namespace engine::audio {

float MixerGroup::GetEffectiveVolume() const {
  float result = 1.0f;
  for (const MixerGroup* group = this; group; group = group->_parent) result *= group->volume;
  return result;
}

}  // namespace engine::audio
