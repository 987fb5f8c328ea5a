#include "game/screens/wardrobe_icons.h"

#include <glm/gtc/constants.hpp>

namespace game::screens {

using engine::ui::VectorShape;
using C = customisation::CustomizationCategory;

namespace {

constexpr float PI = glm::pi<float>();

std::shared_ptr<const VectorShape> Done(VectorShape shape) {
  return std::make_shared<const VectorShape>(std::move(shape));
}

}  // namespace

std::shared_ptr<const VectorShape> MakeCategoryIcon(C category) {
  VectorShape s;
  s.Paint();
  switch (category) {
    case C::Skin:  // a face
      s.RoundedRectangle({3, 3}, {21, 21}, 5);
      s.Cut().Circle({9, 14}, 1.8f).Circle({15, 14}, 1.8f).Arc({12, 11}, 4.0f, PI * 1.15f, PI * 1.85f, 1.8f);
      break;
    case C::Mouth:
      s.Arc({12, 15}, 8.0f, PI * 1.15f, PI * 1.85f, 3.0f);
      s.Sector({12, 12.5f}, 5.0f, PI * 1.1f, PI * 1.9f);
      break;
    case C::Eyes:
      s.Circle({7.5f, 12}, 5.0f).Circle({16.5f, 12}, 5.0f);
      s.Cut().Circle({8.5f, 11}, 2.2f).Circle({17.5f, 11}, 2.2f);
      break;
    case C::Eyebrows:
      s.Arc({7, 8}, 6.0f, PI * 0.3f, PI * 0.75f, 2.6f).Arc({17, 8}, 6.0f, PI * 0.25f, PI * 0.7f, 2.6f);
      s.Circle({7, 7}, 1.6f).Circle({17, 7}, 1.6f);
      break;
    case C::Glasses:
      s.Ring({7, 12}, 5.0f, 3.2f).Ring({17, 12}, 5.0f, 3.2f).Line({{10.5f, 13}, {13.5f, 13}}, 1.8f);
      break;
    case C::Ears:
      s.Arc({12, 12}, 7.0f, -PI * 0.55f, PI * 0.85f, 3.2f).Arc({12, 11}, 3.0f, -PI * 0.3f, PI * 0.9f, 2.2f);
      break;
    case C::FacialHair:  // a moustache
      s.Line({{3, 11}, {6, 9}, {10, 10}, {12, 12}, {14, 10}, {18, 9}, {21, 11}}, 3.4f);
      s.Circle({12, 11.5f}, 2.0f);
      break;
    case C::Hair:
      s.Sector({12, 9}, 10.0f, 0.0f, PI).Rectangle({2, 4}, {5, 9}).Rectangle({19, 4}, {22, 9});
      s.Cut().Line({{8, 16}, {10, 12}}, 1.4f).Line({{14, 17}, {15, 12}}, 1.4f);
      break;
  }
  return Done(std::move(s));
}

std::shared_ptr<const VectorShape> MakeTextureModeIcon() {
  VectorShape s;
  s.Paint().RoundedRectangle({3, 3}, {11, 11}, 2).RoundedRectangle({13, 3}, {21, 11}, 2);
  s.RoundedRectangle({3, 13}, {11, 21}, 2).RoundedRectangle({13, 13}, {21, 21}, 2);
  return Done(std::move(s));
}

std::shared_ptr<const VectorShape> MakeColorModeIcon() {
  // A painter's palette.
  VectorShape s;
  s.Paint().Circle({12, 12}, 10.0f);
  s.Cut().Circle({16, 7}, 2.6f).Circle({7, 14}, 1.8f).Circle({11, 18}, 1.8f).Circle({16.5f, 16}, 1.8f);
  return Done(std::move(s));
}

std::shared_ptr<const VectorShape> MakeRandomizeIcon() {
  // A die showing five.
  VectorShape s;
  s.Paint().RoundedRectangle({3, 3}, {21, 21}, 4);
  s.Cut()
      .Circle({8, 8}, 1.8f)
      .Circle({16, 8}, 1.8f)
      .Circle({12, 12}, 1.8f)
      .Circle({8, 16}, 1.8f)
      .Circle({16, 16}, 1.8f);
  return Done(std::move(s));
}

std::shared_ptr<const VectorShape> MakeUndoIcon() {
  // An arrow curling back to the left.
  VectorShape s;
  s.Paint().Arc({13, 11}, 6.5f, -PI * 0.6f, PI * 0.75f, 2.6f, VectorShape::LineEnds::Flat);
  s.Polygon({{3, 15}, {11, 21}, {11, 11}});
  return Done(std::move(s));
}

}  // namespace game::screens
