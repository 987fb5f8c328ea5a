// The face-part pictures, drawn by code when the wardrobe first asks for them: skins, eyes, mouths,
// eyebrows, glasses, ears, facial hair and hair, each laid out in the face texture's cells. Parts that
// take a colour (skin, eyebrows, ears, facial hair, hair) are drawn in white and greys, so the tint
// gives them their colour; the others carry their own colours.
#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace game::customisation {

// How many pictures of each name prefix there are ("Skin " 1 to 8, "Eyes " 1, ...).
int CountFacePartPictures(const std::string& prefix);
// The picture of that name ("Skin 3", "Facial Hair 2"), or nullptr for a name that is no picture.
std::shared_ptr<engine::render::Texture> DrawFacePartPicture(const std::string& name);

}  // namespace game::customisation
