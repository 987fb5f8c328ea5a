// The Voice's monitor: a little screen on a stand, as the test facility has them, whose picture is a
// flip-book of the Voice's rings rippling outward (four frames in a 2 × 2 grid, drawn by code into one
// texture the first time a monitor is built).
#pragma once

namespace engine::scene {
class Object;
}

namespace game::presentation::decorations {

// The texture's name in the texture library.
inline constexpr const char* VOICE_MONITOR_FRAMES = "decoration-voice-monitor-frames";

void BuildVoiceMonitor(engine::scene::Object& object);

}  // namespace game::presentation::decorations
