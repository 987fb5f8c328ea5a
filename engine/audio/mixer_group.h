// A bus of the mixer: sources routed into it are scaled by its volume and by every parent's, up to the
// master group. Groups belong to their mixer and live as long as it does.
#pragma once

#include <string>

#include "engine/core/lifetime.h"

namespace engine::audio {

class MixerGroup : public Lifetime {
 public:
  MixerGroup(std::string name, MixerGroup* parent) : _name(std::move(name)), _parent(parent) {}

  // Linear gain, 0 (silent) to 1 (as recorded); snapshots move it over time.
  float volume = 1.0f;

  const std::string& GetName() const { return _name; }
  // None for the master group.
  MixerGroup* GetParent() const { return _parent; }
  // This group's volume times every parent's.
  float GetEffectiveVolume() const;

 private:
  std::string _name;
  MixerGroup* _parent;
};

}  // namespace engine::audio
