// The interface: a soft tick for every button, and a bubble's pop for speech bubbles and pop-ups.
#include "game/presentation/sounds/instruments.h"
#include "game/presentation/sounds/sound_recipes.h"
#include "game/presentation/sounds/textures.h"

namespace game::presentation::sounds {

SlicedWork MakeClick(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.08f);
  StrikeParameters tick{{{1700.0f, 0.6f, 0.018f}, {3100.0f, 0.25f, 0.012f}}, 0.35f, 6000.0f, 0.002f, 181};
  AddStrike(out, 0.0f, tick, 0.6f);
  co_return;
}

SlicedWork MakePopup(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.18f);
  AddGlide(out, 0.0f, {0.18f, 380.0f, 950.0f, 0.05f, 0.003f, 0.13f, 0.15f}, 0.5f);
  co_return;
}

}  // namespace game::presentation::sounds
