/*
 * Draws the interface's icons in code as vector shapes. GetIcon is the way in: on the first
 * request for an icon it calls MakeIcon, which picks the matching Make function, and it keeps the
 * finished shape to share with later callers. The drawings use one coordinate system with y up and
 * its middle at (12, 12), and most are built by adding shapes and then cutting holes. After Cut,
 * the shapes that follow are taken away until Paint switches back, so the order of the calls
 * matters.
 */
#include "engine/ui/icons.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float STROKE = 2.6f;
// The icons are laid out about this point, most reaching no further than 2 to 22 across.
constexpr glm::vec2 CENTRE{12.0f, 12.0f};

float Radians(float degrees) {
  return degrees * PI / 180.0f;
}

// Angles run anticlockwise from the right: 90 degrees is straight above the centre.
glm::vec2 OnCircle(float radius, float degrees) {
  return CENTRE + radius * glm::vec2(std::cos(Radians(degrees)), std::sin(Radians(degrees)));
}

// A filled arrowhead at `tip`, pointing along `direction`, `size` long and as wide.
void ArrowHead(VectorShape& shape, glm::vec2 tip, glm::vec2 direction, float size) {
  const glm::vec2 along = glm::normalize(direction);
  const glm::vec2 across(-along.y, along.x);
  const glm::vec2 base = tip - along * size;
  // Each side reaches 0.62 of the size from the middle line, so a head of size 5 is 6.2 across at
  // its base.
  shape.Polygon({tip, base + across * size * 0.62f, base - across * size * 0.62f});
}

// An arc with an arrowhead at its end (`toDegrees`), running the way the angles run.
void CurvedArrow(VectorShape& shape, float radius, float fromDegrees, float toDegrees) {
  // The sign carries the sense of rotation: 350 to 65 runs clockwise (-1), 20 to 185 anticlockwise
  // (+1).
  const float turn = toDegrees > fromDegrees ? 1.0f : -1.0f;
  // The line stops short of the tip so the head's point stays sharp.
  const float shortened = toDegrees - turn * 12.0f;
  shape.Arc(CENTRE, radius, Radians(fromDegrees), Radians(shortened), STROKE, VectorShape::LineEnds::Flat);
  // Rounds the tail by hand: the arc has flat ends, because a round one would also bulge at the
  // head.
  shape.Circle(OnCircle(radius, fromDegrees), STROKE * 0.5f);
  const float end = Radians(toDegrees);
  // The direction of travel at the end of the arc, at right angles to the radius and flipped for a
  // clockwise turn.
  const glm::vec2 tangent = turn * glm::vec2(-std::sin(end), std::cos(end));
  const glm::vec2 tip = OnCircle(radius, toDegrees) + tangent * 1.2f;
  ArrowHead(shape, tip, tangent, 5.2f);
}

VectorShape MakeRestart() {
  VectorShape shape;
  // Clockwise round the centre, the head at the top right.
  CurvedArrow(shape, 7.0f, 350.0f, 65.0f);
  return shape;
}

VectorShape MakeRotateLeft() {
  VectorShape shape;
  // A tile seen from above at an angle, and the view bending round it to the left.
  shape.Polygon({{12.0f, 3.0f}, {18.5f, 6.6f}, {12.0f, 10.2f}, {5.5f, 6.6f}});
  shape.Cut().Polygon({{12.0f, 4.9f}, {15.2f, 6.6f}, {12.0f, 8.3f}, {8.8f, 6.6f}});
  // Back to adding; without this the arrow would be cut out of the tile instead of drawn.
  shape.Paint();
  CurvedArrow(shape, 7.5f, 20.0f, 185.0f);
  return shape;
}

VectorShape MakeLevels() {
  VectorShape shape;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Squares of 5 at steps of 6 leave gaps of 1. The grid runs from 3.5 to 20.5, which centres
      // it on 12.
      const glm::vec2 min(3.5f + 6.0f * static_cast<float>(column), 3.5f + 6.0f * static_cast<float>(row));
      shape.RoundedRectangle(min, min + glm::vec2(5.0f), 1.2f);
    }
  }
  return shape;
}

VectorShape MakeOptions() {
  VectorShape shape;
  shape.Circle(CENTRE, 7.0f);
  constexpr int TEETH = 8;
  for (int tooth = 0; tooth < TEETH; ++tooth) {
    // Eight teeth 45 degrees apart; the extra 22.5 puts gaps, not teeth, straight up, down, left
    // and right. Each tooth starts at 5.5, inside the disc of radius 7, so no seam shows.
    const float angle = Radians(360.0f / TEETH * static_cast<float>(tooth) + 22.5f);
    const glm::vec2 out(std::cos(angle), std::sin(angle));
    const glm::vec2 side(-out.y, out.x);
    // Slightly narrower at the tip, as a gear's teeth are.
    shape.Polygon({CENTRE + out * 5.5f - side * 1.9f, CENTRE + out * 10.2f - side * 1.5f,
                   CENTRE + out * 10.2f + side * 1.5f, CENTRE + out * 5.5f + side * 1.9f});
  }
  // Cut last, so the hole goes through everything drawn before it.
  shape.Cut().Circle(CENTRE, 3.0f);
  return shape;
}

VectorShape MakeEncyclopedia() {
  VectorShape shape;
  // Two pages opening from the spine, their outer edges a little lower, as an open book lies.
  shape.Polygon({{2.0f, 5.0f}, {11.2f, 3.6f}, {11.2f, 18.6f}, {2.0f, 20.0f}});
  shape.Polygon({{22.0f, 5.0f}, {12.8f, 3.6f}, {12.8f, 18.6f}, {22.0f, 20.0f}});
  // Lines of text on each page.
  shape.Cut();
  for (int line = 0; line < 3; ++line) {
    // The lines sit at 15.6, 12.2 and 8.8. Each drops 0.8 over 5 units towards the spine, close to
    // the slope of the page edges, and the right page mirrors the left about x = 12.
    const float y = 15.6f - 3.4f * static_cast<float>(line);
    shape.Line({{4.2f, y + 0.2f}, {9.2f, y - 0.6f}}, 1.2f, VectorShape::LineEnds::Round);
    shape.Line({{14.8f, y - 0.6f}, {19.8f, y + 0.2f}}, 1.2f, VectorShape::LineEnds::Round);
  }
  return shape;
}

VectorShape MakeClose() {
  VectorShape shape;
  shape.Line({{6.0f, 6.0f}, {18.0f, 18.0f}}, 2.8f);
  shape.Line({{6.0f, 18.0f}, {18.0f, 6.0f}}, 2.8f);
  return shape;
}

VectorShape MakeBack() {
  VectorShape shape;
  shape.Line({{19.5f, 12.0f}, {5.5f, 12.0f}}, STROKE);
  // The head is one bent line whose corner is the point where the shaft ends, (5.5, 12), so the
  // two stay joined if both are moved together.
  shape.Line({{12.0f, 18.5f}, {5.5f, 12.0f}, {12.0f, 5.5f}}, STROKE);
  return shape;
}

// Next is this shape mirrored, so a change here shows in both.
VectorShape MakePrevious() {
  VectorShape shape;
  shape.Line({{15.0f, 19.0f}, {8.0f, 12.0f}, {15.0f, 5.0f}}, 3.0f);
  return shape;
}

VectorShape MakeLock() {
  VectorShape shape;
  shape.RoundedRectangle({5.0f, 3.0f}, {19.0f, 13.5f}, 1.8f);
  // The shackle is a half ring centred on the body's top edge, so its flat ends meet the body. Its
  // outer edge spans 6.2 to 17.8, within the body's 5 to 19.
  shape.Arc({12.0f, 13.5f}, 4.6f, 0.0f, Radians(180.0f), 2.4f, VectorShape::LineEnds::Flat);
  shape.Cut().Circle({12.0f, 9.0f}, 1.7f);
  // Still cutting: the slot reaches up to 8.5, past the circle's lowest point at 7.3, so the two
  // make one keyhole.
  shape.Rectangle({11.2f, 5.5f}, {12.8f, 8.5f});
  return shape;
}

VectorShape MakeSkipped() {
  VectorShape shape;
  shape.Line({{5.0f, 18.0f}, {11.0f, 12.0f}, {5.0f, 6.0f}}, 2.8f);
  // The same chevron moved 8 units to the right.
  shape.Line({{13.0f, 18.0f}, {19.0f, 12.0f}, {13.0f, 6.0f}}, 2.8f);
  return shape;
}

VectorShape MakeChapters() {
  VectorShape shape;
  shape.RoundedRectangle({3.0f, 13.0f}, {21.0f, 21.0f}, 1.6f);
  shape.RoundedRectangle({3.0f, 3.0f}, {21.0f, 11.0f}, 1.6f);
  // One hole in each bar, at its middle height.
  shape.Cut().Circle({7.5f, 17.0f}, 1.6f).Circle({7.5f, 7.0f}, 1.6f);
  return shape;
}

VectorShape MakeUndo() {
  VectorShape shape;
  // The way back: out along the top, round the right-hand bend and home to the left along the bottom.
  constexpr glm::vec2 BEND{13.0f, 11.5f};
  // The bend joins the two lines at its ends, so the upper one lies at 11.5 + 5.5 = 17 and the
  // lower one at 6.
  constexpr float RADIUS = 5.5f;
  shape.Line({{7.5f, BEND.y + RADIUS}, {BEND.x, BEND.y + RADIUS}}, STROKE, VectorShape::LineEnds::Flat);
  shape.Arc(BEND, RADIUS, Radians(-90.0f), Radians(90.0f), STROKE, VectorShape::LineEnds::Flat);
  shape.Line({{BEND.x, BEND.y - RADIUS}, {6.0f, BEND.y - RADIUS}}, STROKE, VectorShape::LineEnds::Flat);
  // The head's base is at 2 + 5.6 = 7.6, while the line runs on to 6, so they overlap and leave no
  // gap.
  ArrowHead(shape, {2.0f, BEND.y - RADIUS}, {-1.0f, 0.0f}, 5.6f);
  return shape;
}

VectorShape MakeHint() {
  VectorShape shape;
  // The bulb, its neck and the screw base in two rings.
  shape.Circle({12.0f, 14.0f}, 6.5f);
  // The neck's upper corners lie inside the bulb's circle, which joins the two; the rings below
  // stay separate, with small gaps between them.
  shape.Polygon({{8.6f, 9.6f}, {15.4f, 9.6f}, {14.6f, 7.6f}, {9.4f, 7.6f}});
  shape.RoundedRectangle({9.0f, 5.2f}, {15.0f, 6.8f}, 0.7f);
  shape.RoundedRectangle({9.6f, 2.6f}, {14.4f, 4.4f}, 0.8f);
  // A glint inside the glass.
  shape.Cut().Arc({12.0f, 14.0f}, 3.8f, Radians(100.0f), Radians(170.0f), 1.3f, VectorShape::LineEnds::Round);
  return shape;
}

// Right-hand icons are mirrored from their left-hand partners. Count, or a value outside the enum,
// gives an empty shape.
VectorShape MakeIcon(Icon icon) {
  switch (icon) {
    case Icon::Restart:
      return MakeRestart();
    case Icon::RotateLeft:
      return MakeRotateLeft();
    case Icon::RotateRight:
      return MakeRotateLeft().Mirrored();
    case Icon::Levels:
      return MakeLevels();
    case Icon::Options:
      return MakeOptions();
    case Icon::Encyclopedia:
      return MakeEncyclopedia();
    case Icon::Close:
      return MakeClose();
    case Icon::Back:
      return MakeBack();
    case Icon::Previous:
      return MakePrevious();
    case Icon::Next:
      return MakePrevious().Mirrored();
    case Icon::Lock:
      return MakeLock();
    case Icon::Skipped:
      return MakeSkipped();
    case Icon::Chapters:
      return MakeChapters();
    case Icon::Undo:
      return MakeUndo();
    case Icon::Hint:
      return MakeHint();
    case Icon::Count:
      break;
  }
  return VectorShape();
}

}  // namespace

// The result is never null: an icon out of range gets a fresh empty shape that is not kept.
// Callers share one shape for each icon, which is why it is const.
std::shared_ptr<const VectorShape> GetIcon(Icon icon) {
  static std::array<std::shared_ptr<const VectorShape>, static_cast<std::size_t>(Icon::Count)> made;
  const auto index = static_cast<std::size_t>(icon);
  if (index >= made.size()) return std::make_shared<const VectorShape>();
  if (!made[index]) made[index] = std::make_shared<const VectorShape>(MakeIcon(icon));
  return made[index];
}

// The views point at string literals and stay valid for the whole run. A new icon needs a case
// here and in MakeIcon, or it is named "?" and drawn empty.
std::string_view GetIconName(Icon icon) {
  switch (icon) {
    case Icon::Restart:
      return "Restart";
    case Icon::RotateLeft:
      return "RotateLeft";
    case Icon::RotateRight:
      return "RotateRight";
    case Icon::Levels:
      return "Levels";
    case Icon::Options:
      return "Options";
    case Icon::Encyclopedia:
      return "Encyclopedia";
    case Icon::Close:
      return "Close";
    case Icon::Back:
      return "Back";
    case Icon::Previous:
      return "Previous";
    case Icon::Next:
      return "Next";
    case Icon::Lock:
      return "Lock";
    case Icon::Skipped:
      return "Skipped";
    case Icon::Chapters:
      return "Chapters";
    case Icon::Undo:
      return "Undo";
    case Icon::Hint:
      return "Hint";
    case Icon::Count:
      break;
  }
  return "?";
}

}  // namespace engine::ui
