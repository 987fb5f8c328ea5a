/*
 * Builds the authored presets from packed RGB values and hands them to the manager. Day and Night
 * turn a few shades into a full preset, deriving the button, arrow and vignette colours so that
 * moods of one kind stay alike. The screen presets start from Day and then drop its music theme.
 */
#include "game/presentation/colors_presets.h"

#include <cstdint>

#include "game/presentation/colors_manager.h"

namespace game::presentation {

namespace {

using MusicTheme = ColorsPreset::MusicTheme;

// Red sits in the top byte of the 24 bits, blue in the lowest: 0x9EC5F0 gives 158, 197 and 240,
// which is about 0.62, 0.77 and 0.94. Anything above those bits is ignored; alpha comes
// separately.
constexpr glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f) {
  return glm::vec4(static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f,
                   static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f, static_cast<float>(rgb & 0xFFu) / 255.0f,
                   alpha);
}

// The interface of a day mood: buttons and texts in deep shades of the mood, dark enough to read on
// every part of its pale sky; a vignette that only darkens the edges a little.
ColorsPreset Day(const char* description, std::uint32_t leftTop, std::uint32_t rightTop,
                 std::uint32_t leftBottom, std::uint32_t rightBottom, std::uint32_t light, std::uint32_t text,
                 std::uint32_t button, std::uint32_t vignette) {
  ColorsPreset preset;
  preset.description = description;
  preset.musicTheme = MusicTheme::Day;
  // The corners are filled by position, so their order here must match that of BackgroundColors.
  preset.backgroundColors = {Hex(leftTop), Hex(rightTop), Hex(leftBottom), Hex(rightBottom)};
  preset.mainLightColor = Hex(light);
  preset.buttonColor = Hex(button);
  // The close button shares the text's shade, so wherever the text reaches a contrast of 4.5 the
  // close button passes its lower limit of 3 too.
  preset.closeButtonColor = Hex(text);
  preset.arrowButtonColor = Hex(button, 0.9f);
  preset.textColor = Hex(text);
  preset.vignetteColor = Hex(vignette, 0.35f);
  return preset;
}

// The interface of a night mood: pale buttons and texts, a deeper vignette.
ColorsPreset Night(const char* description, std::uint32_t leftTop, std::uint32_t rightTop,
                   std::uint32_t leftBottom, std::uint32_t rightBottom, std::uint32_t light,
                   std::uint32_t accent) {
  ColorsPreset preset;
  preset.description = description;
  preset.musicTheme = MusicTheme::Night;
  preset.backgroundColors = {Hex(leftTop), Hex(rightTop), Hex(leftBottom), Hex(rightBottom)};
  preset.mainLightColor = Hex(light);
  preset.buttonColor = Hex(accent);
  preset.closeButtonColor = Hex(accent);
  preset.arrowButtonColor = Hex(accent, 0.85f);
  // Text and vignette are the same for each night; only the sky, the light and the accent vary, so
  // a night's sky has to be dark enough for this one pale text.
  preset.textColor = Hex(0xF2F0FF);
  preset.vignetteColor = Hex(0x05030F, 0.55f);
  return preset;
}

}  // namespace

// The position in the list is the index a level stores: 5 gives "Moonlit" and, through its theme,
// the night music. Inserting or reordering entries changes the mood of levels that name a later
// index, so new ones belong at the end.
std::vector<ColorsPreset> MakeLevelPresets() {
  return {
      // 0 to 4: day.
      Day("Morning haze", 0x9EC5F0, 0xC9DDF7, 0xF6D7C8, 0xE9C6E0, 0xFFF8EE, 0x3A3F6B, 0x404575, 0x4A4F86),
      Day("Mint afternoon", 0x8FD3C8, 0xC6EBD9, 0xF3EFC8, 0xB9DDE8, 0xFFFBF2, 0x2A4A4C, 0x245451, 0x2F6E6A),
      Day("Lavender field", 0xA7A4E6, 0xD2C7F2, 0xF7D4E2, 0xC9B8EC, 0xFFF6FA, 0x362E5C, 0x3B3160, 0x5B4C93),
      Day("Golden hour", 0xF5B78C, 0xF9D7A0, 0xE99AA6, 0xF3C1B0, 0xFFEBD2, 0x552D2D, 0x5B3030, 0x8C4A4A),
      Day("Sea breeze", 0x6FAEDB, 0xA5D8EE, 0xD8F0EA, 0x9CCBE6, 0xF6FBFF, 0x19334D, 0x1C3853, 0x2D5A86),
      // 5 to 7: night.
      Night("Moonlit", 0x1E2A56, 0x34457F, 0x4B3B76, 0x27305E, 0xC9D0EE, 0xD9DEFF),
      Night("Aurora", 0x123A4E, 0x1D5A5E, 0x262C5E, 0x35295A, 0xD0DEE2, 0xC8F5EE),
      Night("Violet dusk", 0x2D2350, 0x5A3A78, 0x8C4F7A, 0x3B2D5C, 0xE2D4EC, 0xF6DDF2),
  };
}

ColorsPreset MakeOptionsPreset() {
  ColorsPreset preset =
      Day("Options", 0xB9C3DC, 0xD7DDEC, 0xE8E4EE, 0xCBD2E6, 0xFFFFFF, 0x353A5C, 0x353A5C, 0x353A5C);
  // The screens' own moods keep whatever music plays.
  preset.musicTheme = MusicTheme::None;
  return preset;
}

ColorsPreset MakeWardrobePreset() {
  ColorsPreset preset =
      Day("Wardrobe", 0xF2C6B4, 0xF8E1C8, 0xE4B8D4, 0xF0CFC4, 0xFFF4EA, 0x5A3447, 0x6C3C53, 0x6E3D55);
  // Day has set the day theme, which would switch the music from night to day when this screen
  // opens.
  preset.musicTheme = MusicTheme::None;
  return preset;
}

ColorsPreset MakeEncyclopediaPreset() {
  ColorsPreset preset =
      Day("Encyclopedia", 0xA9D6D0, 0xDDEFE6, 0xF5EBD6, 0xC4E1DA, 0xFFFAF0, 0x2E4A4A, 0x2B5855, 0x2E5E5A);
  preset.musicTheme = MusicTheme::None;
  return preset;
}

// Must run before the manager starts or gets its first SetPreset. The initial preset is read from
// the list just once, and an empty list would leave the manager on default colours.
void ApplyAuthoredPresets(ColorsManager& manager) {
  manager.presets = MakeLevelPresets();
  manager.optionsPreset = MakeOptionsPreset();
  manager.wardrobePreset = MakeWardrobePreset();
  manager.encyclopediaPreset = MakeEncyclopediaPreset();
}

}  // namespace game::presentation
