// Hands the game's own sounds to whoever plays them: every tile kind of a level, Zimbor, and the audio
// controller (the interface sounds and both playlists). A sound already set (authored, or a test's
// marker clip) is left as it is.
#pragma once

namespace engine::scene {
class Unit;
}

namespace game::player {
class Zimbor;
}

namespace game::presentation {
class AudioController;
}

namespace game::presentation::sounds {

// Every tile of the level gets its kind's sounds; run after the level's objects exist.
void AssignSounds(engine::scene::Unit& level);
void AssignSounds(player::Zimbor& zimbor);
// The click and pop-up, and the day and night playlists (made when they first play).
void AssignSounds(AudioController& audio);

}  // namespace game::presentation::sounds
