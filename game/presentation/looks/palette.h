// The board's colours in one place: a calm pastel floor that stays out of the way, and saturated
// accents for what the player has to notice (power, the tools, the start and the goal). Every model
// recipe takes its colours from here, so the whole game keeps one style.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace game::presentation::looks {

// An opaque colour from 0xRRGGBB.
constexpr glm::vec4 Rgb(std::uint32_t hex, float alpha = 1.0f) {
  return glm::vec4(static_cast<float>((hex >> 16) & 0xFFu) / 255.0f,
                   static_cast<float>((hex >> 8) & 0xFFu) / 255.0f, static_cast<float>(hex & 0xFFu) / 255.0f,
                   alpha);
}

namespace palette {

// ---- The floor ----
// Tops alternate between two near-identical tints, so rows can be counted without a visible chequer.
inline constexpr glm::vec4 FLOOR_TOP = Rgb(0xF4F1FA);
inline constexpr glm::vec4 FLOOR_TOP_ALTERNATE = Rgb(0xE6E2F2);
inline constexpr glm::vec4 FLOOR_SIDE = Rgb(0xA9A9E8);
// How dark a column's side gets at its foot, as a factor of its colour (the light never reaches far
// down between columns).
inline constexpr float SIDE_FOOT_SHADE = 0.62f;

// ---- Start and goal ----
inline constexpr glm::vec4 START_PAD = Rgb(0x72D8B4);
inline constexpr glm::vec4 GOAL_TOP = Rgb(0xFFF1C4);
inline constexpr glm::vec4 GOAL_PAD = Rgb(0xFFC23D);
inline constexpr glm::vec4 GOAL_SIDE = Rgb(0xE8C38A);
inline constexpr glm::vec4 GOAL_GLOW = Rgb(0xFFD45C);

// ---- Gaps and volatile tiles ----
inline constexpr glm::vec4 GAP_RIM = Rgb(0xF28A5E);
inline constexpr glm::vec4 GAP_PIT = Rgb(0x3A3C63);
inline constexpr glm::vec4 GAP_FLOOR = Rgb(0x24264A);
inline constexpr glm::vec4 VOLATILE_TOP = Rgb(0xF9DCC4);
inline constexpr glm::vec4 VOLATILE_SIDE = Rgb(0xDDAE97);

// ---- Power: caps, conductors, antennas ----
// Unlit parts are a quiet slate; powered parts light up in one warm colour, whatever the mechanism.
inline constexpr glm::vec4 POWER_OFF = Rgb(0x8E95BE);
inline constexpr glm::vec4 POWER_ON = Rgb(0xFFD23F);
inline constexpr glm::vec4 CONDUCTOR_OFF = Rgb(0x7B83AE);
inline constexpr glm::vec4 SOCKET = Rgb(0x5D6391);
// Wireless power pairs come in two colours of their own.
inline constexpr glm::vec4 WIRELESS_BLUE_OFF = Rgb(0x6E86C4);
inline constexpr glm::vec4 WIRELESS_BLUE_ON = Rgb(0x5FD2FF);
inline constexpr glm::vec4 WIRELESS_RED_OFF = Rgb(0xC47F8E);
inline constexpr glm::vec4 WIRELESS_RED_ON = Rgb(0xFF7A8A);

// ---- Machines: belts, pushers, lifts and platforms ----
// Their bodies are a darker steel than the floor, so a machine reads as one at a glance; what shows
// their motion (a belt's chevrons, a pusher's face, a lift's shaft marks, a platform's track) lights in
// the power colour while they can run.
inline constexpr glm::vec4 MACHINE_TOP = Rgb(0x5E6590);
inline constexpr glm::vec4 MACHINE_SIDE = Rgb(0x474D78);
inline constexpr glm::vec4 ROLLER = Rgb(0x2F3358);
inline constexpr glm::vec4 CHEVRON_OFF = Rgb(0x9AA1CC);
inline constexpr glm::vec4 PUSHER_FACE = Rgb(0xC9CDE8);
inline constexpr glm::vec4 SHAFT = Rgb(0x3B4068);
inline constexpr glm::vec4 TRACK = Rgb(0xB9B6D6);

// ---- Arrows ----
inline constexpr glm::vec4 ARROW_OFF = Rgb(0xDCD8EA);
inline constexpr glm::vec4 ARROW_ON = Rgb(0xFF8A3D);

// ---- Tools: red and blue, each lighter and glowing while held ----
inline constexpr glm::vec4 TOOL_RED = Rgb(0xEC4D4D);
inline constexpr glm::vec4 TOOL_RED_LIT = Rgb(0xFF7B63);
inline constexpr glm::vec4 TOOL_BLUE = Rgb(0x3D78E6);
inline constexpr glm::vec4 TOOL_BLUE_LIT = Rgb(0x62B4FF);
// Tool buttons show their colour dimmed until they have swallowed a tool, then light up like one.
inline constexpr glm::vec4 TOOL_RED_DIM = Rgb(0x8E3B40);
inline constexpr glm::vec4 TOOL_BLUE_DIM = Rgb(0x39508C);

// ---- Zimbor's default face ----
inline constexpr glm::vec4 SKIN = Rgb(0xFFC98B);
inline constexpr glm::vec4 SKIN_SHADE = Rgb(0xF2AE6B);
inline constexpr glm::vec4 CHEEK = Rgb(0xFF9C8C);
inline constexpr glm::vec4 EYE_WHITE = Rgb(0xFFFFFF);
inline constexpr glm::vec4 PUPIL = Rgb(0x2B2540);
inline constexpr glm::vec4 MOUTH = Rgb(0x6B2E3A);
inline constexpr glm::vec4 TONGUE = Rgb(0xFF7D86);

// ---- A mood to see the board in (the colour presets bring the real ones) ----
inline constexpr glm::vec4 SKY_LEFT_TOP = Rgb(0x8FB8F0);
inline constexpr glm::vec4 SKY_RIGHT_TOP = Rgb(0xB7D4F6);
inline constexpr glm::vec4 SKY_LEFT_BOTTOM = Rgb(0xF7D9E3);
inline constexpr glm::vec4 SKY_RIGHT_BOTTOM = Rgb(0xE3CDF2);
inline constexpr glm::vec4 SUNLIGHT = Rgb(0xFFF8EE);

}  // namespace palette
}  // namespace game::presentation::looks
