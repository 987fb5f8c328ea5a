// Scenario tests of the tiles that frame a level and shape its paths (start, end, gap, volatile and
// arrow tiles): the game's real level set-up, moves sent to Zimbor, an audio controller that records
// what is played, a fresh commentary record, and a sound of its own for each of those tiles so that
// every sound can be told apart.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "game/mechanisms/arrow_tile.h"
#include "game/mechanisms/end_tile.h"
#include "game/mechanisms/gap_tile.h"
#include "game/mechanisms/volatile_tile.h"
#include "game/presentation/audio_controller.h"
#include "game/texts/commentary_sink.h"
#include "tests/scenario/scenario_fixture.h"

namespace game::mechanisms::testing {

class PathTilesScenario : public scenario::ScenarioFixture {
 protected:
  using Event = texts::ZimborTextEvent;
  using Channel = presentation::AudioController::Channel;
  using Clip = std::shared_ptr<const engine::audio::AudioClip>;

  PathTilesScenario() {
    audio = &mainUnit.CreateObject("AudioController").AddBehaviour<presentation::AudioController>();
    SetMoveSender([this](board::TileDirection direction) {
      if (player::Zimbor* zimbor = player::Zimbor::instance(scene)) zimbor->TryMoveInDirection(direction);
    });
  }

  // Loads the level, hands every tile of these kinds its sound and lets Zimbor move (the gameplay
  // screen's work in the game).
  bool Load(std::string_view text) {
    if (!LoadLevel(text)) return false;
    for (board::Tile* tile : Tiles()) {
      if (auto* end = dynamic_cast<EndTile*>(tile)) end->sfx = endSfx;
      if (auto* gap = dynamic_cast<GapTile*>(tile)) gap->sfx = gapSfx;
      if (auto* fall = dynamic_cast<VolatileTile*>(tile)) fall->sfx = volatileSfx;
      if (auto* arrow = dynamic_cast<ArrowTile*>(tile))
        arrow->activatedSfx = MakeClip(tile->GetObject().GetName());
    }
    if (!GetZimbor()) return false;
    GetZimbor()->UnblockMovement();
    return true;
  }

  // Each move waits until Zimbor may move again (rolls and mechanisms that hold it included).
  void Play(std::string_view moves) {
    for (const char letter : moves) {
      ASSERT_TRUE(RunUntil([this] { return !GetZimbor() || GetZimbor()->CanMove(); }, 5.0f))
          << "Zimbor never got free to make the move " << letter;
      PlayMoves(std::string_view(&letter, 1), 0.0f);
      RunFrames(1);
    }
    RunUntil([this] { return !GetZimbor() || !GetZimbor()->IsAnimating(); }, 5.0f);
  }

  // The labelled tile as its kind, or nullptr.
  template <class T>
  T* Find(const std::string& label) const {
    return dynamic_cast<T*>(FindTile(label));
  }

  int CountReported(Event event) const { return commentary.CountReported(event); }
  // How often a clip was played on a channel.
  int CountPlayed(const Clip& clip, Channel channel) const {
    int count = 0;
    for (const auto& played : audio->GetPlayedSfx())
      count += played.clip == clip && played.channel == channel;
    return count;
  }
  int CountPlayed(const Clip& clip) const {
    return CountPlayed(clip, Channel::Tiles) + CountPlayed(clip, Channel::Ui);
  }

  static Clip MakeClip(const std::string& name) {
    auto clip = std::make_shared<engine::audio::AudioClip>();
    clip->name = name;
    return clip;
  }

  texts::CommentarySink& commentary = texts::CommentarySink::Of(scene);
  presentation::AudioController* audio = nullptr;
  const Clip endSfx = MakeClip("end");
  const Clip gapSfx = MakeClip("gap");
  const Clip volatileSfx = MakeClip("volatile");
};

}  // namespace game::mechanisms::testing
