// A small interface for tests: a scene with a unit, a canvas of a chosen reference resolution pinned
// to a screen size, and helpers that add widgets placed by anchors and offsets.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ui_test {

struct UiScene {
  engine::scene::Scene scene;
  engine::scene::Unit& unit = scene.CreateUnit("Interface");

  engine::ui::Canvas& AddCanvas(glm::ivec2 screen, glm::vec2 reference = {1080.0f, 1920.0f},
                                const std::string& name = "canvas") {
    auto& canvas = unit.CreateObject(name).AddBehaviour<engine::ui::Canvas>();
    canvas.referenceResolution = reference;
    canvas.SetScreenSize(screen);
    return canvas;
  }

  // An object under `parent` with a RectTransform pinned between two anchors.
  engine::scene::Object& AddRect(engine::scene::Object& parent, const std::string& name, glm::vec2 anchorMin,
                                 glm::vec2 anchorMax, glm::vec2 offsetMin = glm::vec2(0.0f),
                                 glm::vec2 offsetMax = glm::vec2(0.0f)) {
    engine::scene::Object& object = unit.CreateObject(name);
    object.transform.SetParent(&parent.transform, false);
    auto& rect = object.AddBehaviour<engine::ui::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.offsetMin = offsetMin;
    rect.offsetMax = offsetMax;
    return object;
  }

  // A plain coloured image filling a new object under `parent` (or placed by its rect afterwards).
  engine::ui::Image& AddImage(engine::scene::Object& parent, const std::string& name, glm::vec2 anchorMin,
                              glm::vec2 anchorMax, glm::vec2 offsetMin = glm::vec2(0.0f),
                              glm::vec2 offsetMax = glm::vec2(0.0f)) {
    return AddRect(parent, name, anchorMin, anchorMax, offsetMin, offsetMax)
        .AddBehaviour<engine::ui::Image>();
  }
};

}  // namespace ui_test
