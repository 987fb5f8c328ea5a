// The visible pieces a mechanism animates (a button's cap, a wire's conductor, an antenna and its glow)
// are child objects of the tile. A level file places only the tile, so when no piece was given the tile
// makes a plain one: a child with a renderer on a material named after the look, which the art fills in.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/object.h"

namespace game::mechanisms {

// Leaves a given part alone; otherwise finds the owner's child of that name or creates it (with a
// renderer on a fresh material `materialName`) at localPosition, and stores it in `part`.
engine::scene::Object& EnsureMechanismPart(engine::scene::Object*& part, engine::scene::Object& owner,
                                           const std::string& name, const std::string& materialName,
                                           const glm::vec3& localPosition);

}  // namespace game::mechanisms
