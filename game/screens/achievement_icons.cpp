/*
 * Draws the fourteen achievement pictures and the padlock from filled shapes and strokes in a
 * small box whose y axis points up. Makers with holes paint first and cut afterwards: once Cut is
 * called, shapes take away what lies under them until Paint is called, so the order of calls is
 * part of the picture. GetAchievementIcon finds a maker by the achievement's number, and both
 * getters build their shapes on first use and hand out the same shared ones from then on.
 */
#include "game/screens/achievement_icons.h"

#include <array>
#include <numbers>

namespace game::screens {
namespace {

using engine::ui::VectorShape;
constexpr float PI = std::numbers::pi_v<float>;

// Zimbor himself: a rounded cube face with two eyes and a smile.
VectorShape NewZimbor() {
  VectorShape shape;
  shape.RoundedRectangle({3, 3}, {21, 21}, 4);
  // Cut still holds for the arc in the next statement, so the mouth is a hole like the eyes. Its
  // angles lie evenly about 1.5π, the bottom of the circle, which makes it a smile.
  shape.Cut().Circle({9, 14.5f}, 1.8f).Circle({15, 14.5f}, 1.8f);
  shape.Arc({12, 10.5f}, 4, PI * 1.15f, PI * 1.85f, 1.8f);
  return shape;
}

// One tile set apart from the three that stand together.
VectorShape Outcast() {
  VectorShape shape;
  shape.RoundedRectangle({2, 2}, {9, 9}, 1.5f).RoundedRectangle({11, 2}, {18, 9}, 1.5f);
  shape.RoundedRectangle({2, 11}, {9, 18}, 1.5f);
  // The other tiles stand 2 apart, as from 9 to 11; this one starts at 15, which leaves a gap of
  // 6.
  shape.RoundedRectangle({15, 15}, {22, 22}, 1.5f);
  return shape;
}

// A spark: what a powered wire gives.
VectorShape SurprisingResults() {
  VectorShape shape;
  shape.Polygon({{14, 23}, {5, 11}, {11, 11}, {9, 1}, {19, 14}, {13, 14}});
  return shape;
}

// A compass: its rim and its needle.
VectorShape Explorer() {
  VectorShape shape;
  shape.Ring({12, 12}, 10, 8);
  shape.Polygon({{15.5f, 15.5f}, {13.4f, 10.6f}, {8.5f, 8.5f}, {10.6f, 13.4f}});
  shape.Circle({12, 12}, 1.2f);
  return shape;
}

// A memory chip with a crack through it.
VectorShape MemoryCorruption() {
  VectorShape shape;
  shape.RoundedRectangle({5, 5}, {19, 19}, 2);
  for (float at : {8.0f, 12.0f, 16.0f}) {
    shape.Line({{at, 1.5f}, {at, 5}}, 1.6f).Line({{at, 19}, {at, 22.5f}}, 1.6f);
    shape.Line({{1.5f, at}, {5, at}}, 1.6f).Line({{19, at}, {22.5f, at}}, 1.6f);
  }
  // The crack stays within the body's 5 to 19, so the chip's outer edge is left whole.
  shape.Cut().Line({{7, 17}, {11, 12}, {13, 13.5f}, {17, 7}}, 1.6f);
  return shape;
}

// A question mark.
VectorShape Curiosity() {
  VectorShape shape;
  shape.Arc({12, 15.5f}, 4.5f, -PI * 0.4f, PI * 1.0f, 2.6f);
  // The stem starts about 4.4 from the arc's centre, inside the stroke drawn at radius 4.5, so the
  // two join without a gap.
  shape.Line({{14.6f, 12}, {12, 9.5f}, {12, 8}}, 2.6f);
  shape.Circle({12, 3.5f}, 1.7f);
  return shape;
}

// An arrow that turns back the way it came.
VectorShape Return() {
  VectorShape shape;
  shape.Arc({12, 12}, 6.5f, PI * 0.05f, PI * 1.0f, 2.6f, VectorShape::LineEnds::Flat);
  shape.Line({{18.5f, 12.7f}, {18.5f, 6}}, 2.6f, VectorShape::LineEnds::Flat);
  // The arc ends at x = 12 - 6.5 = 5.5, y = 12: on the flat side of the head, straight above its
  // tip.
  shape.Polygon({{1.5f, 12}, {11.5f, 12}, {5.5f, 5}});
  return shape;
}

// A heart.
VectorShape AlmostHuman() {
  VectorShape shape;
  shape.Circle({8, 15}, 5).Circle({16, 15}, 5);
  // At y = 13 the left circle's edge is at 8 - √(25 - 4) ≈ 3.4, just where the triangle's corner
  // sits, so the outline has no step there.
  shape.Polygon({{3.4f, 13}, {20.6f, 13}, {12, 3}});
  return shape;
}

// A chequered flag on its pole.
VectorShape FinalTests() {
  VectorShape shape;
  shape.Line({{4, 2}, {4, 22}}, 2);
  shape.Rectangle({5, 12}, {21, 22});
  shape.Cut();
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Squares with an odd sum stay painted and the even ones are cut: columns 0 and 2 in the
      // lower row, 1 and 3 in the upper.
      if ((row + column) % 2 != 0) continue;
      const glm::vec2 min{6.0f + column * 3.6f, 13.0f + row * 4.2f};
      shape.Rectangle(min, min + glm::vec2(3.6f, 4.2f));
    }
  }
  return shape;
}

// A warning sign.
VectorShape Emergency() {
  VectorShape shape;
  shape.Line({{12, 21}, {22, 3}, {2, 3}}, 2.5f, VectorShape::LineEnds::Round, true);
  shape.Polygon({{12, 21}, {22, 3}, {2, 3}});
  shape.Cut().Line({{12, 15}, {12, 9}}, 2.4f).Circle({12, 6}, 1.4f);
  return shape;
}

// An open eye.
VectorShape ConsciousMind() {
  VectorShape shape;
  std::vector<glm::vec2> lens = VectorShape::ArcPoints({12, 3}, 12.5f, PI * 0.2f, PI * 0.8f);
  std::vector<glm::vec2> lower = VectorShape::ArcPoints({12, 21}, 12.5f, PI * 1.2f, PI * 1.8f);
  // The upper arc runs from right to left and the lower from left to right, so the joined points
  // go round the eye in one direction.
  lens.insert(lens.end(), lower.begin(), lower.end());
  shape.Polygon(lens);
  shape.Cut().Circle({12, 12}, 4.6f);
  // Without Paint the pupil would be cut as well and vanish in the hole around it.
  shape.Paint().Circle({12, 12}, 2.6f);
  return shape;
}

// A puzzle piece: a knob on top and a notch at the side.
VectorShape NewPuzzles() {
  VectorShape shape;
  shape.RoundedRectangle({3, 3}, {18, 18}, 1.5f).Circle({10.5f, 19.5f}, 3);
  shape.Cut().Circle({18, 10.5f}, 3);
  return shape;
}

// An hourglass whose sand has run out.
VectorShape IsItOver() {
  VectorShape shape;
  shape.Rectangle({5, 20}, {19, 22}).Rectangle({5, 2}, {19, 4});
  shape.Line({{7, 20}, {12, 12}, {7, 4}}, 1.8f).Line({{17, 20}, {12, 12}, {17, 4}}, 1.8f);
  shape.Polygon({{8, 4}, {16, 4}, {12, 9}});
  return shape;
}

// A crown.
VectorShape PuzzleMaster() {
  VectorShape shape;
  shape.Polygon({{3, 6}, {21, 6}, {22, 18}, {16.5f, 12}, {12, 20}, {7.5f, 12}, {2, 18}});
  shape.Rectangle({3, 2.5f}, {21, 4.5f});
  shape.Circle({2, 18.5f}, 1.5f).Circle({12, 20.5f}, 1.5f).Circle({22, 18.5f}, 1.5f);
  return shape;
}

VectorShape Padlock() {
  VectorShape shape;
  shape.Arc({12, 13}, 5, 0, PI, 2.6f, VectorShape::LineEnds::Flat);
  // The legs reach down to 11, below the body's top at 12, so the shackle and the body overlap.
  shape.Line({{7, 13}, {7, 11}}, 2.6f, VectorShape::LineEnds::Flat);
  shape.Line({{17, 13}, {17, 11}}, 2.6f, VectorShape::LineEnds::Flat);
  shape.RoundedRectangle({4, 2}, {20, 12}, 2);
  shape.Cut().Circle({12, 7.6f}, 1.8f).Rectangle({11.2f, 4}, {12.8f, 7.5f});
  return shape;
}

using Maker = VectorShape (*)();
// The position in this table is the achievement's numeric value, so the order must follow the
// enum. With fewer than 14 entries the rest would be null pointers, called when the icons are
// first built.
constexpr std::array<Maker, 14> MAKERS = {
    NewZimbor,   Outcast,    SurprisingResults, Explorer,      MemoryCorruption, Curiosity, Return,
    AlmostHuman, FinalTests, Emergency,         ConsciousMind, NewPuzzles,       IsItOver,  PuzzleMaster};

}  // namespace

std::shared_ptr<const VectorShape> GetAchievementIcon(persistence::Achievement achievement) {
  static const auto icons = [] {
    std::array<std::shared_ptr<const VectorShape>, MAKERS.size()> made;
    for (std::size_t i = 0; i < MAKERS.size(); ++i)
      made[i] = std::make_shared<const VectorShape>(MAKERS[i]());
    return made;
  }();
  const int index = static_cast<int>(achievement);
  // The signed index lets negative values be caught here too, before the cast to an unsigned one.
  if (index < 0 || index >= static_cast<int>(icons.size())) return GetLockedAchievementIcon();
  return icons[static_cast<std::size_t>(index)];
}

std::shared_ptr<const VectorShape> GetLockedAchievementIcon() {
  static const auto padlock = std::make_shared<const VectorShape>(Padlock());
  return padlock;
}

}  // namespace game::screens
