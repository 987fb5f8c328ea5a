// The colour moods, one instance for the whole run: the list of level presets and three special ones
// (wardrobe, options, encyclopedia), and the live colours, which blend from the mood on screen to a new
// one over a fixed time whenever the game asks for another. Every step of a blend goes to the camera
// (background gradient, main light), to whoever follows the colours (the vignettes) and, once start-up
// has switched it on, to the screens. A mood may also switch the music between day and night.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/behaviour.h"
#include "engine/time/routine.h"
#include "game/common/level_params_services.h"
#include "game/presentation/colors_preset.h"

namespace game::presentation {

class IMusicMood;

class ColorsManager : public engine::scene::Behaviour, public common::ILevelColors {
 public:
  // The scene's one ColorsManager, or nullptr.
  static ColorsManager* instance(const engine::scene::Scene& scene);

  // Authored.
  float colorsChangeDuration = 2.0f;
  // The level presets, indexed by a level's colorsPreset.
  std::vector<ColorsPreset> presets;
  ColorsPreset wardrobePreset;
  ColorsPreset optionsPreset;
  ColorsPreset encyclopediaPreset;
  // The preset the game starts in, without a blend (the saved game's initialColorPreset).
  int initialColorPreset = 0;

  // Every update of the live colours: the vignettes and anything else that always follows them.
  engine::Signal<const ColorsPreset&> onColorsUpdated;
  // The same, for the screens, once StartNotifyingGameStates has run.
  engine::Signal<const ColorsPreset&> onGameStatesColorsUpdate;

  ~ColorsManager() override;
  // Becomes the instance; a later copy destroys its own object.
  void Awake() override;
  // Starts in the initial preset and applies it once.
  void Start() override;
  void OnDestroy() override;

  // Blends from the colours on screen to `preset` and switches the music to its theme at once.
  void SetPreset(const ColorsPreset& preset);
  void SetOptionsPreset() { SetPreset(optionsPreset); }
  void SetWardrobePreset() { SetPreset(wardrobePreset); }

  // ---- The level controller's colours ----
  // An index outside the list leaves the mood as it is.
  void SetPreset(int presetIndex) override;
  void SetEncyclopediaPreset() override { SetPreset(encyclopediaPreset); }

  // The live colours, and the preset being blended to or last reached.
  const ColorsPreset& GetCurrentPreset() const { return _currentPreset; }
  const ColorsPreset& GetDestinationPreset() const { return _destinationPreset; }
  bool IsBlending() const;
  // From now on the screens hear every colour update.
  // From now on the screens hear every change, starting with the mood on screen now.
  void StartNotifyingGameStates();

  // The music the moods switch between; none leaves the music alone.
  void SetMusicMood(IMusicMood* music) { _music = music; }

 private:
  // Takes the initial preset as the live colours, once, before any blend.
  void StartInInitialPreset();
  engine::time::Routine PresetUpdater(ColorsPreset destinationPreset);
  void UpdateCurrentColors();
  void ApplyMusicTheme(ColorsPreset::MusicTheme theme);

  bool _notifyGameStates = false;
  bool _hasStarted = false;
  engine::time::RoutineHandle _presetUpdater;
  ColorsPreset _currentPreset;
  ColorsPreset _destinationPreset;
  IMusicMood* _music = nullptr;
};

}  // namespace game::presentation
