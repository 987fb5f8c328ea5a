#include "game/customisation/zimbor_texture.h"

#include <atomic>

#include "engine/render/texture_library.h"

namespace game::customisation {

using engine::render::QuadCorner;
using engine::render::Renderer;
using engine::render::TexturedQuad;

namespace {

using Edges = ZimborTexture::Edges;

Edges MakeEdges(bool left, bool top, bool right, bool bottom) {
  Edges edges;
  edges.left = left;
  edges.top = top;
  edges.right = right;
  edges.bottom = bottom;
  return edges;
}

// The sides turned in the target take a horizontal outward step at their bottom side.
Edges BottomOnly(glm::vec2 bottomDirection) {
  Edges edges = MakeEdges(false, false, false, true);
  edges.bottomDirection = bottomDirection * ZimborTexture::PIXEL_SIZE;
  return edges;
}

int Wrap3(int i) {
  return ((i % 3) + 3) % 3;
}

int Div3(int i) {
  return Wrap3(i / 3);
}

std::atomic<int> faceCount{0};

}  // namespace

const Edges Edges::NO_EDGES = MakeEdges(false, false, false, false);
const Edges Edges::TOP_EDGE = MakeEdges(false, true, false, false);
const Edges Edges::LEFT_RIGHT_EDGES = MakeEdges(true, false, true, false);
const Edges Edges::ALL_EDGES = MakeEdges(true, true, true, true);
const Edges Edges::EXCEPT_LEFT_EDGE = MakeEdges(false, true, true, true);
const Edges Edges::EXCEPT_TOP_EDGE = MakeEdges(true, false, true, true);
const Edges Edges::EXCEPT_RIGHT_EDGE = MakeEdges(true, true, false, true);
const Edges Edges::EXCEPT_BOTTOM_EDGE = MakeEdges(true, true, true, false);
const Edges Edges::GLASSES_LEFT_SIDE_EDGE = BottomOnly({1.0f, 0.0f});
const Edges Edges::GLASSES_RIGHT_SIDE_EDGE = BottomOnly({-1.0f, 0.0f});
const Edges Edges::FACIAL_HAIR_LEFT_SIDE_EDGE = BottomOnly({-1.0f, 0.0f});
const Edges Edges::FACIAL_HAIR_RIGHT_SIDE_EDGE = BottomOnly({-1.0f, 0.0f});

float ZimborTexture::GetPositionForIndex(int i) {
  return INDEX_POS_MULT * static_cast<float>(i) + INDEX_POS_OFFSET;
}

glm::vec2 ZimborTexture::CalcOffsetFor9PatchIndex(int i) {
  return {GetPositionForIndex(Wrap3(i)), GetPositionForIndex(Div3(i))};
}

glm::vec2 ZimborTexture::CalcOffsetFor3ColumnIndex(int i) {
  return {GetPositionForIndex(Wrap3(i)), GetPositionForIndex(0)};
}

glm::vec2 ZimborTexture::CalcOffsetFor3RowsIndex(int i) {
  return {GetPositionForIndex(0), GetPositionForIndex(Wrap3(i))};
}

ZimborTexture::~ZimborTexture() {
  if (!_name.empty()) engine::render::TextureLibrary::Global().Remove(_name);
}

void ZimborTexture::Setup() {
  if (_rt) return;
  _name = "ZimborFace#" + std::to_string(++faceCount);
  _rt = std::make_unique<engine::render::RenderTarget>(glm::ivec2(TEXTURE_SIZE), false, _name);
  engine::render::TextureLibrary::Global().Add(_name, _rt->GetTexture());
}

void ZimborTexture::SetSkin(Picture skinTexture, const glm::vec4& skinColor) {
  _skinTexture = std::move(skinTexture);
  _skinColor = skinColor;
}

void ZimborTexture::SetEyes(Picture eyesTexture, int eyesIndex) {
  _eyesTexture = std::move(eyesTexture);
  _eyesOffset = CalcOffsetFor9PatchIndex(eyesIndex);
}

void ZimborTexture::SetMouth(Picture mouthTexture, int mouthIndex) {
  _mouthTexture = std::move(mouthTexture);
  _mouthOffset = CalcOffsetFor9PatchIndex(mouthIndex);
}

void ZimborTexture::SetEyebrows(Picture eyebrowsTexture, const glm::vec4& eyebrowsColor, int eyebrowsIndex) {
  _eyebrowsTexture = std::move(eyebrowsTexture);
  _eyebrowsColor = eyebrowsColor;
  _eyebrowsOffset = CalcOffsetFor9PatchIndex(eyebrowsIndex);
}

void ZimborTexture::SetFacialHair(Picture facialHairTexture, const glm::vec4& facialHairColor,
                                  int facialHairIndex, bool facialHairUnderMouth) {
  _facialHairTexture = std::move(facialHairTexture);
  _facialHairColor = facialHairColor;
  _facialHairOffset = CalcOffsetFor3ColumnIndex(facialHairIndex);
  _facialHairUnderMouth = facialHairUnderMouth;
}

void ZimborTexture::SetHair(Picture hairTexture, const glm::vec4& hairColor, bool hairCoverEars) {
  _hairTexture = std::move(hairTexture);
  _hairColor = hairColor;
  _hairCoverEars = hairCoverEars;
}

void ZimborTexture::SetGlasses(Picture glassesTexture, int glassesIndex) {
  _glassesTexture = std::move(glassesTexture);
  _glassesOffset = CalcOffsetFor3RowsIndex(glassesIndex);
}

void ZimborTexture::SetEars(Picture earsTexture, const glm::vec4& earsColor, int earsIndex) {
  _earsTexture = std::move(earsTexture);
  _earsColor = earsColor;
  _earsOffset = CalcOffsetFor9PatchIndex(earsIndex);
}

void ZimborTexture::ReleaseTextures() {
  _skinTexture.reset();
  _eyesTexture.reset();
  _mouthTexture.reset();
  _eyebrowsTexture.reset();
  _facialHairTexture.reset();
  _hairTexture.reset();
  _earsTexture.reset();
  _glassesTexture.reset();
}

void ZimborTexture::Compose(bool releaseTextures, const PictureSource& source) {
  if (Renderer::instance) {
    Compose(*Renderer::instance, releaseTextures, source);
  } else if (releaseTextures) {
    ReleaseTextures();
  }
}

// The renderer draws quads straight into the target, so there is no render target to remember and
// restore around the drawing.
void ZimborTexture::Compose(Renderer& renderer, bool releaseTextures, const PictureSource& source) {
  using C = CustomizationCategory;
  using Draw = void (ZimborTexture::*)(Renderer&, const Picture&);
  Setup();
  renderer.ClearTarget(*_rt, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  // A picture lives here only while its part is drawn when nobody else holds it: a released one goes
  // with its part, and one from the source is asked for just then.
  auto layer = [&](Picture& set, C category, Draw draw) {
    Picture picture = releaseTextures ? std::move(set) : set;
    if (!picture && source) picture = source(category);
    (this->*draw)(renderer, picture);
  };
  layer(_skinTexture, C::Skin, &ZimborTexture::DrawSkin);
  layer(_eyesTexture, C::Eyes, &ZimborTexture::DrawEyes);
  if (_facialHairUnderMouth) layer(_facialHairTexture, C::FacialHair, &ZimborTexture::DrawFacialHair);
  layer(_mouthTexture, C::Mouth, &ZimborTexture::DrawMouth);
  layer(_eyebrowsTexture, C::Eyebrows, &ZimborTexture::DrawEyebrows);
  if (!_facialHairUnderMouth) layer(_facialHairTexture, C::FacialHair, &ZimborTexture::DrawFacialHair);
  if (!_hairCoverEars) layer(_hairTexture, C::Hair, &ZimborTexture::DrawHair);
  layer(_glassesTexture, C::Glasses, &ZimborTexture::DrawGlasses);
  layer(_earsTexture, C::Ears, &ZimborTexture::DrawEars);
  if (_hairCoverEars) layer(_hairTexture, C::Hair, &ZimborTexture::DrawHair);
}

ZimborTexture::Corners ZimborTexture::CornersOf(glm::vec2 cell, Orientation orientation) {
  const float q = QUAD_SIZE;
  const glm::vec2 ll = cell;
  const glm::vec2 lr = cell + glm::vec2(q, 0.0f);
  const glm::vec2 ur = cell + glm::vec2(q, q);
  const glm::vec2 ul = cell + glm::vec2(0.0f, q);
  switch (orientation) {
    case Orientation::Upright:
      return {ll, lr, ur, ul};
    case Orientation::TurnedLeft:
      return {ll, ul, ur, lr};
    case Orientation::TurnedRight:
      return {ul, ll, lr, ur};
    case Orientation::TurnedGlassesLeft:
      return {lr, ur, ul, ll};
  }
  return {ll, lr, ur, ul};
}

void ZimborTexture::DrawQuad(Quads& quads, int x, int y, const Corners& uv, const Edges& e) {
  const float left = GetPositionForIndex(x);
  const float bottom = GetPositionForIndex(y);
  const float right = left + QUAD_SIZE;
  const float top = bottom + QUAD_SIZE;
  const float p = PIXEL_SIZE;
  auto add = [&quads](QuadCorner a, QuadCorner b, QuadCorner c, QuadCorner d) {
    quads.push_back(TexturedQuad{a, b, c, d});
  };
  add({{left, bottom}, uv.uv1}, {{right, bottom}, uv.uv2}, {{right, top}, uv.uv3}, {{left, top}, uv.uv4});
  if (e.left) {
    add({{left - p, bottom}, uv.uv1}, {{left, bottom}, uv.uv1 - e.leftDirection},
        {{left, top}, uv.uv4 - e.leftDirection}, {{left - p, top}, uv.uv4});
  }
  if (e.top) {
    add({{left, top + p}, uv.uv4}, {{right, top + p}, uv.uv3}, {{right, top}, uv.uv3 - e.topDirection},
        {{left, top}, uv.uv4 - e.topDirection});
  }
  if (e.right) {
    add({{right, bottom}, uv.uv2 - e.rightDirection}, {{right + p, bottom}, uv.uv2},
        {{right + p, top}, uv.uv3}, {{right, top}, uv.uv3 - e.rightDirection});
  }
  if (e.bottom) {
    add({{left, bottom}, uv.uv1 - e.bottomDirection}, {{right, bottom}, uv.uv2 - e.bottomDirection},
        {{right, bottom - p}, uv.uv2}, {{left, bottom - p}, uv.uv1});
  }
  if (e.left && e.top) {
    const glm::vec2 c = uv.uv4;
    add({{left - p, top + p}, c - e.leftDirection - e.topDirection}, {{left, top + p}, c - e.topDirection},
        {{left, top}, c}, {{left - p, top}, c - e.leftDirection});
  }
  if (e.top && e.right) {
    const glm::vec2 c = uv.uv3;
    add({{right, top + p}, c - e.topDirection}, {{right + p, top + p}, c - e.topDirection - e.rightDirection},
        {{right + p, top}, c - e.rightDirection}, {{right, top}, c});
  }
  if (e.left && e.bottom) {
    const glm::vec2 c = uv.uv1;
    add({{left - p, bottom - p}, c - e.leftDirection - e.bottomDirection},
        {{left, bottom - p}, c - e.bottomDirection}, {{left, bottom}, c},
        {{left - p, bottom}, c - e.leftDirection});
  }
  if (e.bottom && e.right) {
    const glm::vec2 c = uv.uv2;
    add({{right, bottom - p}, c - e.bottomDirection},
        {{right + p, bottom - p}, c - e.bottomDirection - e.rightDirection},
        {{right + p, bottom}, c - e.rightDirection}, {{right, bottom}, c});
  }
}

void ZimborTexture::DrawPart(Renderer& renderer, const Picture& picture, const glm::vec4& color,
                             const Quads& quads, bool drawWithoutPicture) {
  if (!picture && !drawWithoutPicture) return;
  renderer.DrawTexturedQuads(*_rt, picture.get(), color, quads);
}

void ZimborTexture::DrawSkin(Renderer& renderer, const Picture& picture) {
  Quads quads;
  for (const glm::ivec2 cell : {glm::ivec2(1, 0), glm::ivec2(2, 0), glm::ivec2(0, 1), glm::ivec2(1, 1),
                                glm::ivec2(2, 1), glm::ivec2(1, 2)}) {
    const glm::vec2 source(GetPositionForIndex(cell.x), GetPositionForIndex(cell.y));
    DrawQuad(quads, cell.x, cell.y, CornersOf(source, Orientation::Upright), Edges::ALL_EDGES);
  }
  DrawPart(renderer, picture, _skinColor, quads, true);
}

void ZimborTexture::DrawEyes(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  Quads quads;
  DrawQuad(quads, 1, 0, CornersOf(_eyesOffset, Orientation::Upright), Edges::NO_EDGES);
  DrawPart(renderer, picture, glm::vec4(1.0f), quads);
}

void ZimborTexture::DrawMouth(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  Quads quads;
  DrawQuad(quads, 1, 0, CornersOf(_mouthOffset, Orientation::Upright), Edges::NO_EDGES);
  DrawPart(renderer, picture, glm::vec4(1.0f), quads);
}

void ZimborTexture::DrawEyebrows(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  Quads quads;
  DrawQuad(quads, 1, 0, CornersOf(_eyebrowsOffset, Orientation::Upright), Edges::NO_EDGES);
  DrawPart(renderer, picture, _eyebrowsColor, quads);
}

void ZimborTexture::DrawFacialHair(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  const float column = _facialHairOffset.x;
  auto row = [column](int y) { return glm::vec2(column, GetPositionForIndex(y)); };
  Quads quads;
  DrawQuad(quads, 1, 0, CornersOf(row(2), Orientation::Upright), Edges::EXCEPT_TOP_EDGE);
  DrawQuad(quads, 2, 0, CornersOf(row(1), Orientation::Upright), Edges::TOP_EDGE);
  DrawQuad(quads, 0, 1, CornersOf(row(0), Orientation::TurnedLeft), Edges::FACIAL_HAIR_LEFT_SIDE_EDGE);
  DrawQuad(quads, 2, 1, CornersOf(row(0), Orientation::TurnedRight), Edges::FACIAL_HAIR_RIGHT_SIDE_EDGE);
  DrawPart(renderer, picture, _facialHairColor, quads);
}

void ZimborTexture::DrawHair(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  Quads quads;
  auto cell = [&quads](int x, int y, const Edges& edges) {
    const glm::vec2 source(GetPositionForIndex(x), GetPositionForIndex(y));
    DrawQuad(quads, x, y, CornersOf(source, Orientation::Upright), edges);
  };
  cell(1, 0, Edges::EXCEPT_BOTTOM_EDGE);
  cell(0, 1, Edges::EXCEPT_LEFT_EDGE);
  cell(1, 1, Edges::ALL_EDGES);
  cell(2, 1, Edges::EXCEPT_RIGHT_EDGE);
  cell(1, 2, Edges::EXCEPT_TOP_EDGE);
  DrawPart(renderer, picture, _hairColor, quads);
}

void ZimborTexture::DrawGlasses(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  const float row = _glassesOffset.y;
  auto column = [row](int x) { return glm::vec2(GetPositionForIndex(x), row); };
  Quads quads;
  DrawQuad(quads, 0, 1, CornersOf(column(0), Orientation::TurnedGlassesLeft), Edges::GLASSES_LEFT_SIDE_EDGE);
  DrawQuad(quads, 1, 0, CornersOf(column(1), Orientation::Upright), Edges::LEFT_RIGHT_EDGES);
  DrawQuad(quads, 2, 1, CornersOf(column(2), Orientation::TurnedRight), Edges::GLASSES_RIGHT_SIDE_EDGE);
  DrawPart(renderer, picture, glm::vec4(1.0f), quads);
}

void ZimborTexture::DrawEars(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  Quads quads;
  DrawQuad(quads, 0, 1, CornersOf(_earsOffset, Orientation::TurnedLeft), Edges::NO_EDGES);
  DrawQuad(quads, 2, 1, CornersOf(_earsOffset, Orientation::TurnedRight), Edges::NO_EDGES);
  DrawPart(renderer, picture, _earsColor, quads);
}

}  // namespace game::customisation
