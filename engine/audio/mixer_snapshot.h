// A named state of the mixer: a volume for each of some groups. Moving to a snapshot blends every group
// it names from its current volume to the snapshot's over a transition time of real time, so a paused
// game still fades; groups it does not name keep theirs.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::audio {

class Mixer;
class MixerGroup;

class MixerSnapshot {
 public:
  MixerSnapshot(Mixer& mixer, std::string name) : _mixer(mixer), _name(std::move(name)) {}

  const std::string& GetName() const { return _name; }
  // Sets (or replaces) the volume this state gives the group.
  void SetVolume(MixerGroup& group, float volume);
  std::optional<float> GetVolume(const MixerGroup& group) const;
  const std::vector<std::pair<MixerGroup*, float>>& GetVolumes() const { return _volumes; }

  // Blends the mixer to this state over `seconds` (0: at once), from wherever it is.
  void TransitionTo(float seconds);

 private:
  Mixer& _mixer;
  std::string _name;
  std::vector<std::pair<MixerGroup*, float>> _volumes;
};

}  // namespace engine::audio
