// The guests of a tile: Zimbor's arrival and departure, the owned tool stack and the tool Zimbor carries
// while it rests here, blocking and its observers, the two-step hand-over of guests between tiles and
// the three-step group move of a tile with its guests.
#include <algorithm>
#include <utility>

#include "engine/scene/transform.h"
#include "game/animation/utils.h"
#include "game/board/tile.h"
#include "game/board/tool.h"
#include "game/board/zimbor_guest.h"

namespace game::board {

using animation::Utils;

// ---- Zimbor's presence ----

void Tile::ZimborWillEnter() {
  // State and block are set before the hook, so observers and the hook already see an arrival
  // under way.
  _zimborState = ZimborState::Entering;
  BlockTile();
  OnZimborWillEnter();
}

void Tile::ZimborAlmostEntered() {
  _zimborState = ZimborState::AlmostPresent;
}

void Tile::ZimborEntered() {
  // A mechanism already sent Zimbor on while its arrival was ending: the late arrival is ignored.
  if (_zimborState == ZimborState::LeavingBeforeEnter) return;
  _zimborState = ZimborState::Present;
  OnZimborEntered();
}

// Leaving from AlmostPresent is kept apart from a normal departure, so that the ZimborEntered call
// still to come cannot overwrite it with Present.
void Tile::ZimborWillLeave() {
  _zimborState =
      _zimborState == ZimborState::AlmostPresent ? ZimborState::LeavingBeforeEnter : ZimborState::Leaving;
  OnZimborWillLeave();
}

void Tile::ZimborLeft(bool unblockTile) {
  _zimborState = ZimborState::NotPresent;
  if (unblockTile) TryUnblockTile();
  OnZimborLeft();
}

// ---- Tools ----

void Tile::AddInitialTool(Tool& tool) {
  _tools.push_back(&tool);
}

// Puts the lowest tool at the front and the highest at the back, the order that the bottom and top
// operations rely on. Tools at equal levels keep the order in which they were added.
void Tile::SortInitialTools() {
  std::stable_sort(_tools.begin(), _tools.end(), [](const Tool* a, const Tool* b) {
    return a->GetEffectiveTileLevel() < b->GetEffectiveTileLevel();
  });
}

void Tile::ToolWillEnter() {
  ToolWillEnterActions();
}

void Tile::ToolEntered(Tool& tool) {
  // Asked for before the push, because a carried tool added later would end up above the arriving
  // one.
  TakeToolFromZimbor();
  _tools.push_back(&tool);
  ToolEnteredActions();
}

void Tile::ToolsEntered(ToolList tools) {
  TakeToolFromZimbor();
  if (_tools.empty()) {
    _tools = std::move(tools);
  } else {
    _tools.insert(_tools.end(), tools.begin(), tools.end());
  }
  ToolEnteredActions();
}

void Tile::ToolWillLeave() {
  ToolWillLeaveActions();
}

void Tile::ToolLeft(bool unblockTile) {
  if (!_tools.empty()) _tools.pop_back();
  ToolLeftActions(unblockTile);
}

Tile::ToolList Tile::ToolsLeft(bool unblockTile) {
  // The stack is emptied before the actions run, so the unblock check and the hook see a tile
  // without owned tools.
  ToolList left = std::exchange(_tools, ToolList{});
  ToolLeftActions(unblockTile);
  return left;
}

void Tile::ZimborToolEntered(Tool& tool) {
  _zimborTool = &tool;
  ToolEnteredActions();
}

void Tile::ZimborToolLeft(bool unblockTile) {
  _zimborTool = nullptr;
  ToolLeftActions(unblockTile);
}

// Moves a tool from owned to carried without touching the tool state or calling a hook, since it
// stays on this tile. With 3 owned and none carried, the result is 2 owned and 1 carried.
Tool* Tile::GiveTopToolToZimbor() {
  if (_tools.empty()) return nullptr;
  _zimborTool = _tools.back();
  _tools.pop_back();
  return _zimborTool;
}

void Tile::PossessZimborTool() {
  if (!_zimborTool) return;
  _tools.push_back(_zimborTool);
  _zimborTool = nullptr;
}

void Tile::PossessBottomTool() {
  if (_tools.empty() && _zimborTool) TakeToolFromZimbor();
}

void Tile::TakeToolFromZimbor() {
  if (!_zimborTool) return;
  // Zimbor hands the tool to the tile it rests on, which is this one.
  if (ZimborGuest* zimbor = ZimborGuest::Of(GetScene())) zimbor->LeaveTool();
}

Tool* Tile::ReleaseBottomTool(bool unblockTile) {
  if (_tools.empty()) return nullptr;
  Tool* bottom = _tools.front();
  _tools.erase(_tools.begin());
  ToolLeftActions(unblockTile);
  return bottom;
}

void Tile::ToolDestroyed(Tool& tool) {
  OnToolDestroyed(tool);
}

// The carried tool counts as the bottom one only when the tile owns none.
Tool* Tile::GetBottomTool() const {
  return _tools.empty() ? _zimborTool : _tools.front();
}

bool Tile::IsBottomToolPossessedByZimbor() const {
  return _tools.empty() && _zimborTool;
}

bool Tile::IsTopToolReady() const {
  return !_tools.empty() && _tools.back()->IsReady();
}

// While possession is simulated, a carried tool counts as owned: 2 in the stack plus the carried
// one give 3. The stack itself does not change.
int Tile::GetOwnedPresentToolsCount() const {
  const bool simulated = _simulatingZimborToolPossession && _zimborTool;
  return static_cast<int>(_tools.size()) + (simulated ? 1 : 0);
}

int Tile::GetPresentToolsCount() const {
  return GetOwnedPresentToolsCount() + (_zimborTool ? 1 : 0);
}

int Tile::GetAllToolsCount() const {
  return static_cast<int>(_tools.size()) + (_zimborTool ? 1 : 0);
}

// ---- The four tool actions ----

void Tile::ToolWillEnterActions() {
  // An arrival and a departure may overlap, and the state remembers both. Starting from Leaving,
  // this gives EnteringAndLeaving; when the old tool has left it becomes Entering, and when the
  // new one has arrived, Idle.
  _toolState = _toolState == ToolState::Leaving ? ToolState::EnteringAndLeaving : ToolState::Entering;
  BlockTile();
  OnToolWillEnter();
}

void Tile::ToolEnteredActions() {
  _toolState = _toolState == ToolState::EnteringAndLeaving ? ToolState::Leaving : ToolState::Idle;
  OnToolEntered();
}

void Tile::ToolWillLeaveActions() {
  _toolState = _toolState == ToolState::Entering ? ToolState::EnteringAndLeaving : ToolState::Leaving;
  OnToolWillLeave();
}

void Tile::ToolLeftActions(bool unblockTile) {
  // Read before the state is overwritten, as the unblock decision below depends on it.
  const bool wasOverlapping = _toolState == ToolState::EnteringAndLeaving;
  _toolState = wasOverlapping ? ToolState::Entering : ToolState::Idle;
  // While another tool is still arriving the tile stays blocked.
  if (!wasOverlapping && unblockTile) TryUnblockTile();
  OnToolLeft();
}

// ---- Blocking ----

void Tile::BlockTile() {
  // Repeated calls stop here, so observers hear of changes only, not of every arrival.
  if (_isTileBlocked) return;
  _isTileBlocked = true;
  // Walked by index because an observer may register another one during the call, which could
  // invalidate an iterator.
  for (std::size_t i = 0; i < _blockedTileObservers.size(); ++i)
    _blockedTileObservers[i]->OnObservedTileBlocked(*this);
}

void Tile::UnblockTile() {
  if (!_isTileBlocked) return;
  _isTileBlocked = false;
  for (std::size_t i = 0; i < _blockedTileObservers.size(); ++i) {
    _blockedTileObservers[i]->OnObservedTileUnblocked(*this);
  }
}

void Tile::TryUnblockTile() {
  // Any Zimbor state but NotPresent keeps the block, including a departure that has not finished.
  if (_zimborState == ZimborState::NotPresent && IsToolNotPresent()) UnblockTile();
}

// The observed tile keeps a plain pointer to this one and does not look for duplicates, so
// observing it twice means two calls per change.
void Tile::ObserveTileBlockState(Tile* tile) {
  if (tile) tile->_blockedTileObservers.push_back(this);
}

// ---- Presence queries ----

bool Tile::IsZimborPresent() const {
  return _zimborState == ZimborState::AlmostPresent || _zimborState == ZimborState::Present;
}

bool Tile::IsZimborPresentOrEntering() const {
  return IsZimborPresent() || _zimborState == ZimborState::Entering;
}

bool Tile::IsZimborLeaving() const {
  return _zimborState == ZimborState::LeavingBeforeEnter || _zimborState == ZimborState::Leaving;
}

// True just when the single tool held, owned or carried, is on its way out. With 3 tools and the
// state Leaving it is false.
bool Tile::AreAllToolsLeaving() const {
  return _toolState == ToolState::Leaving && GetAllToolsCount() == 1;
}

bool Tile::IsToolPresent() const {
  return GetAllToolsCount() > 0 && !AreAllToolsLeaving();
}

// Not the opposite of IsToolPresent. While the last tool is leaving, both are false, which keeps
// the tile blocked until that tool is gone.
bool Tile::IsToolNotPresent() const {
  return _toolState == ToolState::Entering || GetAllToolsCount() == 0;
}

// AlmostPresent counts as neither entering nor leaving.
bool Tile::IsGuestEnteringOrLeaving() const {
  return _zimborState == ZimborState::Entering || IsZimborLeaving() || _toolState != ToolState::Idle;
}

bool Tile::IsGuestEntering() const {
  return _zimborState == ZimborState::Entering || _toolState == ToolState::Entering ||
         _toolState == ToolState::EnteringAndLeaving;
}

bool Tile::IsGuestLeaving() const {
  return IsZimborLeaving() || _toolState == ToolState::Leaving || _toolState == ToolState::EnteringAndLeaving;
}

bool Tile::WillAnyGuestBePresent() const {
  return IsZimborPresent() || (IsToolPresent() && !AreAllToolsLeaving());
}

// A tool wins over Zimbor, so a tile with both gives Tool, even if its only tool is the carried
// one.
Tile::GuestType Tile::GetBottomGuestType() const {
  if (IsToolPresent()) return GuestType::Tool;
  if (IsZimborPresent()) return GuestType::Zimbor;
  return GuestType::None;
}

// ---- Base rules ----

bool Tile::CanZimborEnter(bool willToolBeBelow) {
  (void)willToolBeBelow;
  return walkable && !IsGuestEnteringOrLeaving();
}

bool Tile::CanToolEnter(int toolsCount, bool ignoreZimbor) {
  (void)toolsCount;
  // With Zimbor at rest on a walkable tile and no tool moving, a tool is refused unless
  // ignoreZimbor is set, though CanZimborEnter alone would say yes.
  return CanZimborEnter(false) && (ignoreZimbor || _zimborState == ZimborState::NotPresent);
}

// ---- Hand-over ----

bool Tile::CanPassGuestsToTile(Tile* destinationTile, bool ignoreZimborWhenCheckingTools,
                               bool countZimborTool) {
  if (!destinationTile) return false;
  const bool destinationIsEmpty = destinationTile->IsTileEmptyForGuestTransfer();
  bool zimborPasses = false;
  // Zimbor or an owned tool cannot pass to a destination that reports itself empty. A carried tool
  // without Zimbor gets past this test and is judged by CanToolEnter below.
  if (_zimborState != ZimborState::NotPresent) {
    if (destinationIsEmpty || !destinationTile->CanZimborEnter(IsZimborToolPresent())) return false;
    zimborPasses = true;
  } else if (destinationIsEmpty && IsOwnedToolPresent()) {
    return false;
  }
  // The carried tool is counted if Zimbor goes along or the caller asks for it. With 2 owned and 1
  // carried, and no simulated possession, the destination is asked about 3 tools, otherwise about
  // 2.
  const int toolsCount =
      countZimborTool || zimborPasses ? GetPresentToolsCount() : GetOwnedPresentToolsCount();
  if (toolsCount > 0 && !destinationTile->CanToolEnter(toolsCount, ignoreZimborWhenCheckingTools))
    return false;
  // With nothing to pass the answer is false, so callers can tell an idle tile from a possible
  // hand-over.
  return zimborPasses || toolsCount > 0;
}

// First half of the hand-over: records what will move and announces it to both tiles, while the
// tools stay where they are. FinishGuestsPassToTile relies on this record, so it must come after
// this call on the same tile.
void Tile::PrepareGuestsPassToTile(Tile* destinationTile, bool allowZimborToolWithoutZimbor) {
  ZimborGuest* zimbor = ZimborGuest::Of(GetScene());
  PassingGuests passing;
  passing.zimbor = _zimborState != ZimborState::NotPresent;
  passing.zimborTool = IsZimborToolPresent();
  // Unless allowed, the carried tool only goes along with Zimbor.
  if (passing.zimborTool && !allowZimborToolWithoutZimbor) passing.zimborTool = passing.zimbor;
  // A tool held on top of Zimbor does not touch the tiles.
  passing.zimborToolGeneratesEvents =
      passing.zimborTool && !(zimbor && zimbor->GetToolDirection() == ToolDirection::Above);
  passing.tools = GetOwnedPresentToolsCount() > 0;
  // Stored before the first hook runs. The whole stack and the carried tool share one tool event
  // per tile, not one each.
  _passingGuests = passing;

  const bool toolEvents = passing.zimborToolGeneratesEvents || passing.tools;
  // The destination is announced first, so it is already blocked when this tile's leaving hooks
  // run. A null destination gets no events, but the guests still start to leave here.
  if (destinationTile) {
    if (passing.zimbor) destinationTile->ZimborWillEnter();
    if (toolEvents) destinationTile->ToolWillEnterActions();
  }
  if (passing.zimbor) ZimborWillLeave();
  if (toolEvents) ToolWillLeaveActions();
}

void Tile::FinishGuestsPassToTile(Tile* destinationTile) {
  // Hooks below may start further hand-overs, so work from what this one recorded.
  const PassingGuests passing = _passingGuests;
  if (!destinationTile) {
    FinishGuestsPassToNullTile(passing);
    return;
  }
  ZimborGuest* zimbor = ZimborGuest::Of(GetScene());
  const bool toolEvents = passing.zimborToolGeneratesEvents || passing.tools;
  // The tools change tiles before the departure events, so that this tile no longer counts them
  // when TryUnblockTile runs.
  if (passing.zimborTool || passing.tools) {
    PassToolsToTile(*destinationTile);
    if (passing.zimborTool && zimbor) zimbor->SetTileBelowTool(destinationTile);
  }
  // Both departures are told not to unblock; the one attempt follows when Zimbor and the tools are
  // both accounted for.
  if (passing.zimbor) ZimborLeft(false);
  if (toolEvents) ToolLeftActions(false);
  TryUnblockTile();
  // Must precede the tool arrival: if its hook sends Zimbor on, ZimborWillLeave finds
  // AlmostPresent and records LeavingBeforeEnter, which makes ZimborEntered below do nothing.
  if (passing.zimbor) destinationTile->ZimborAlmostEntered();
  if (toolEvents) destinationTile->ToolEnteredActions();
  if (passing.zimbor) {
    if (zimbor) zimbor->SetCurrentTile(destinationTile);
    // Unless a hook of the tool arrival has already sent Zimbor on.
    destinationTile->ZimborEntered();
  }
}

void Tile::FinishGuestsPassToNullTile(const PassingGuests& passing) {
  if (!passing.zimborTool) return;
  if (ZimborGuest* zimbor = ZimborGuest::Of(GetScene())) zimbor->SetTileBelowTool(nullptr);
  // The tool now hangs over nothing, so this tile no longer holds it either.
  _zimborTool = nullptr;
  ToolLeftActions(false);
  // Comes after the pointer is cleared, since a tool still counted here would normally keep the
  // tile blocked.
  TryUnblockTile();
}

void Tile::PassToolsToTile(Tile& otherTile) {
  if (_zimborTool) {
    otherTile._zimborTool = _zimborTool;
    _zimborTool = nullptr;
  }
  if (_tools.empty()) return;
  if (otherTile._tools.empty()) {
    otherTile._tools = std::move(_tools);
  } else {
    // Arriving tools go on top and keep their own order: a stack of A, B receiving C, D becomes A,
    // B, C, D.
    otherTile._tools.insert(otherTile._tools.end(), _tools.begin(), _tools.end());
  }
  // The insert above only copies pointers, so without this both tiles would list the same tools.
  _tools = ToolList{};
}

// ---- Group moves ----

namespace {

// Fills a guest's move scratch; swapped, the guest starts displaced and comes back.
template <class Guest>
void PrepareMove(Guest& guest, const glm::vec3& current, const glm::vec3& offset,
                 bool currentPositionInSource) {
  glm::vec3 source = current;
  glm::vec3 destination = current + offset;
  if (!currentPositionInSource) std::swap(source, destination);
  guest.sourcePosition = source;
  guest.destinationPosition = destination;
  // Taken after the swap, so its sign fits the direction of travel. At height 2 with an offset of
  // 3, the move runs from 2 to 5 with +3; swapped, from 5 to 2 with -3.
  guest.lerpOffset = destination - source;
}

}  // namespace

// First of three steps, followed by UpdateGuestsMove and FinishGuestsMove. The guests should stay
// the same throughout: one that joins later would be placed from whatever its scratch fields last
// held. Only owned tools and Zimbor are handled; the carried tool is not in the stack.
void Tile::PrepareGuestsMove(const glm::vec3& offset, bool currentPositionInSource) {
  for (Tool* tool : _tools)
    PrepareMove(*tool, tool->GetTransform().GetPosition(), offset, currentPositionInSource);
  ZimborGuest* zimbor = ZimborGuest::Of(GetScene());
  if (_zimborState != ZimborState::NotPresent && zimbor) {
    PrepareMove(*zimbor, zimbor->GetPosition(), offset, currentPositionInSource);
  }
}

// Each position is worked out from the prepared start and not from the current one, so steps do
// not add up rounding errors.
void Tile::UpdateGuestsMove(float progress) {
  for (Tool* tool : _tools) {
    tool->GetTransform().SetPosition(Utils::FastLerp(tool->sourcePosition, tool->lerpOffset, progress));
  }
  ZimborGuest* zimbor = ZimborGuest::Of(GetScene());
  if (_zimborState != ZimborState::NotPresent && zimbor) {
    zimbor->SetPosition(Utils::FastLerp(zimbor->sourcePosition, zimbor->lerpOffset, progress));
  }
}

// Sets the stored end point exactly, whatever progress was last shown, or goes back to the start
// if finalPosition is false. After a swapped preparation, that start is the displaced position.
void Tile::FinishGuestsMove(bool finalPosition, bool snapToGrid) {
  for (Tool* tool : _tools) {
    tool->GetTransform().SetPosition(finalPosition ? tool->destinationPosition : tool->sourcePosition);
    // Snapping works on the position just set, so it has to come second.
    if (snapToGrid) tool->SnapToGrid();
  }
  ZimborGuest* zimbor = ZimborGuest::Of(GetScene());
  if (_zimborState != ZimborState::NotPresent && zimbor) {
    zimbor->SetPosition(finalPosition ? zimbor->destinationPosition : zimbor->sourcePosition);
    if (snapToGrid) zimbor->SnapToGrid();
  }
}

}  // namespace game::board
