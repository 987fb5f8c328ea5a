/*
 * Draws the option pictures by filling a VectorShape, switching to Cut() to take holes out and to
 * Paint() to fill again, so the order of the calls decides what is seen. The three getters make
 * their pictures on the first call, keep them in function statics and share them as const, so
 * redrawing the settings builds nothing new. MakeButtonFrame makes a fresh outline at each call,
 * because its size and stroke vary.
 */
#include "game/screens/option_icons.h"

#include <algorithm>
#include <array>

namespace game::screens {

namespace {

using engine::ui::VectorShape;
using persistence::ResolutionCap;
using persistence::ZimborTextsOption;

// The switch is wider than tall, as a phone's own settings switches are.
constexpr glm::vec2 SWITCH_VIEW{40.0f, 24.0f};

VectorShape MakeSwitch(bool on) {
  VectorShape shape(SWITCH_VIEW);
  const glm::vec2 min{2.0f, 4.0f};
  const glm::vec2 max{38.0f, 20.0f};
  const float radius = (max.y - min.y) * 0.5f;
  // Half of the 16 units between 4 and 20 gives a radius of 8, so both ends are full half circles.
  shape.RoundedRectangle(min, max, radius);
  if (on) {
    // The knob is a hole in the filled track, so it shows whatever lies behind: the mood's sky.
    shape.Cut().Circle({max.x - radius, 12.0f}, radius - 2.5f);
    return shape;
  }
  // Cutting 2 units in from each side, with the radius down from 8 to 6, leaves an outline of even
  // thickness.
  shape.Cut().RoundedRectangle(min + glm::vec2(2.0f), max - glm::vec2(2.0f), radius - 2.0f);
  // The knob's radius is 4.5 in a hole of half height 6, so a gap of 1.5 parts it from the
  // outline.
  shape.Paint().Circle({min.x + radius, 12.0f}, radius - 3.5f);
  return shape;
}

VectorShape MakeBubble(ZimborTextsOption option) {
  VectorShape shape;
  // The bubble with its tail at the bottom left, as an outline.
  shape.RoundedRectangle({2.0f, 6.0f}, {22.0f, 21.0f}, 4.0f);
  // The tail's upper edge at 7 overlaps the body, which starts at 6, and stays under the hole,
  // which starts at 8.2, so it joins without a seam and is not cut.
  shape.Polygon({{5.0f, 7.0f}, {5.0f, 2.0f}, {11.0f, 7.0f}});
  shape.Cut().RoundedRectangle({4.2f, 8.2f}, {19.8f, 18.8f}, 2.4f);
  // Back to filling, or the lines of talk would be cut from an already empty bubble and not show.
  shape.Paint();
  switch (option) {
    case ZimborTextsOption::Often:
      shape.Line({{7.0f, 16.0f}, {17.0f, 16.0f}}, 1.8f);
      shape.Line({{7.0f, 13.5f}, {17.0f, 13.5f}}, 1.8f);
      shape.Line({{7.0f, 11.0f}, {13.0f, 11.0f}}, 1.8f);
      break;
    case ZimborTextsOption::Rarely:
      shape.Line({{7.0f, 13.5f}, {14.0f, 13.5f}}, 1.8f);
      break;
    case ZimborTextsOption::Never:
      // A stroke across the bubble, with a gap cut on each side so it reads against the outline.
      shape.Cut().Line({{3.0f, 3.0f}, {21.0f, 23.0f}}, 5.0f);
      // A stroke of 2 inside a cut of 5 leaves 1.5 clear on each side.
      shape.Paint().Line({{3.0f, 3.0f}, {21.0f, 23.0f}}, 2.0f);
      break;
  }
  return shape;
}

VectorShape MakeScreenGrid(ResolutionCap cap) {
  VectorShape shape;
  // The screen's frame on a little stand.
  shape.RoundedRectangle({1.5f, 6.0f}, {22.5f, 21.0f}, 2.0f);
  shape.Cut().Rectangle({3.5f, 8.0f}, {20.5f, 19.0f});
  shape.Paint().Rectangle({10.5f, 3.5f}, {13.5f, 6.0f});
  shape.RoundedRectangle({7.0f, 2.0f}, {17.0f, 3.5f}, 0.7f);
  // Its pixels: a chequer of 3, 4 or 6 columns.
  const int columns = cap == ResolutionCap::CapAt720p ? 3 : cap == ResolutionCap::CapAt1080p ? 4 : 6;
  // Integer division: 3 columns give 2 rows, 4 also give 2 and 6 give 4. The cells measure about
  // 5.7 by 5.5, 4.25 by 5.5 and 2.8 by 2.75 units.
  const int rows = columns * 2 / 3;
  const glm::vec2 inner{17.0f, 11.0f};
  const glm::vec2 cell{inner.x / static_cast<float>(columns), inner.y / static_cast<float>(rows)};
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // Odd cells stay part of the hole cut above, so the background shows through them.
      if ((row + column) % 2 != 0) continue;
      const glm::vec2 min = glm::vec2(3.5f, 8.0f) + cell * glm::vec2(column, row);
      shape.Rectangle(min, min + cell);
    }
  }
  return shape;
}

}  // namespace

std::shared_ptr<const VectorShape> GetSwitchIcon(bool on) {
  static const std::array<std::shared_ptr<const VectorShape>, 2> icons{
      std::make_shared<const VectorShape>(MakeSwitch(false)),
      std::make_shared<const VectorShape>(MakeSwitch(true))};
  return icons[on ? 1 : 0];
}

std::shared_ptr<const VectorShape> GetChattersIcon(ZimborTextsOption option) {
  static const std::array<std::shared_ptr<const VectorShape>, 3> icons{
      std::make_shared<const VectorShape>(MakeBubble(ZimborTextsOption::Often)),
      std::make_shared<const VectorShape>(MakeBubble(ZimborTextsOption::Rarely)),
      std::make_shared<const VectorShape>(MakeBubble(ZimborTextsOption::Never))};
  // The indices follow the order of the array above. Often, and a value that is no option, ends at
  // the first picture.
  switch (option) {
    case ZimborTextsOption::Rarely:
      return icons[1];
    case ZimborTextsOption::Never:
      return icons[2];
    case ZimborTextsOption::Often:
      break;
  }
  return icons[0];
}

std::shared_ptr<const VectorShape> GetResolutionIcon(ResolutionCap cap) {
  static const std::array<std::shared_ptr<const VectorShape>, 3> icons{
      std::make_shared<const VectorShape>(MakeScreenGrid(ResolutionCap::CapAt720p)),
      std::make_shared<const VectorShape>(MakeScreenGrid(ResolutionCap::CapAt1080p)),
      std::make_shared<const VectorShape>(MakeScreenGrid(ResolutionCap::None))};
  // The same rule as for the bubbles: 720p and unknown values share the first picture.
  switch (cap) {
    case ResolutionCap::CapAt1080p:
      return icons[1];
    case ResolutionCap::None:
      return icons[2];
    case ResolutionCap::CapAt720p:
      break;
  }
  return icons[0];
}

}  // namespace game::screens

namespace game::screens {

std::shared_ptr<const engine::ui::VectorShape> MakeButtonFrame(glm::vec2 size, float stroke) {
  auto shape = std::make_shared<engine::ui::VectorShape>(size);
  // The shorter side sets the corners: 220 by 230 gives 48.4, and a stroke of 5 leaves 43.4 for
  // the inner ones.
  const float radius = std::min(size.x, size.y) * 0.22f;
  shape->RoundedRectangle({0.0f, 0.0f}, size, radius);
  // The clamp keeps a stroke wider than the radius from asking for a negative one.
  shape->Cut().RoundedRectangle(glm::vec2(stroke), size - glm::vec2(stroke), std::max(radius - stroke, 0.0f));
  return shape;
}

}  // namespace game::screens
