// Scenario tests of the signal mechanisms (buttons, wires, wireless power): the game's real level
// set-up, moves sent to Zimbor, an audio controller that records what is played, a fresh commentary
// record and fresh shared looks per test, and every button, wire and power tile handed sounds of its
// own so that each sound can be told apart.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "game/mechanisms/button_tile.h"
#include "game/mechanisms/power_receiver_tile.h"
#include "game/mechanisms/power_transmitter_tile.h"
#include "game/mechanisms/wire_tile.h"
#include "game/presentation/audio_controller.h"
#include "game/texts/commentary_sink.h"
#include "tests/scenario/scenario_fixture.h"

namespace game::mechanisms::testing {

class SignalScenario : public scenario::ScenarioFixture {
 protected:
  using Event = texts::ZimborTextEvent;

  SignalScenario() {
    audio = &mainUnit.CreateObject("AudioController").AddBehaviour<presentation::AudioController>();
    GiveSounds<ButtonTile>("ButtonTile", [this](ButtonTile& button) {
      button.activatedSfx = pressSfx;
      button.deactivatedSfx = releaseSfx;
    });
    GiveSounds<WireTile>("WireTile", [this](WireTile& wire) { wire.sfx = wireSfx; });
    GiveSounds<PowerTransmitterTile>("PowerTransmitterTile",
                                     [this](PowerTransmitterTile& tile) { tile.sfx = transmitterSfx; });
    GiveSounds<PowerReceiverTile>("PowerReceiverTile",
                                  [this](PowerReceiverTile& tile) { tile.sfx = receiverSfx; });
    SetMoveSender([this](board::TileDirection direction) {
      if (player::Zimbor* zimbor = player::Zimbor::instance(scene)) zimbor->TryMoveInDirection(direction);
    });
  }

  // The game's kind, its fields kept, with every new tile handed its sounds before its fields.
  template <class T>
  void GiveSounds(const std::string& name, std::function<void(T&)> giveSounds) {
    flow::FieldTable fields = Kinds().Find(name)->fields;
    flow::TileKind& kind = Kinds().Add<T>(name);
    kind.fields = std::move(fields);
    kind.create = [giveSounds](engine::scene::Object& object) -> board::Tile& {
      T& tile = object.AddBehaviour<T>();
      giveSounds(tile);
      return tile;
    };
  }

  // Loads the level and lets Zimbor move (the gameplay screen's work in the game).
  bool Load(std::string_view text) {
    if (!LoadLevel(text)) return false;
    if (GetZimbor()) GetZimbor()->UnblockMovement();
    return GetZimbor() != nullptr;
  }

  // Kinds the level set-up gave the labelled tiles.
  ButtonTile& Button(const std::string& label) { return Get<ButtonTile>(label); }
  WireTile& Wire(const std::string& label) { return Get<WireTile>(label); }
  PowerTransmitterTile& Transmitter(const std::string& label) { return Get<PowerTransmitterTile>(label); }
  PowerReceiverTile& Receiver(const std::string& label) { return Get<PowerReceiverTile>(label); }

  template <class T>
  T& Get(const std::string& label) {
    T* tile = dynamic_cast<T*>(FindTile(label));
    if (!tile) {
      ADD_FAILURE() << "no tile of the expected kind labelled " << label;
      static T none;
      return none;
    }
    return *tile;
  }

  // How often a clip was played since the test began (or the record was cleared).
  int Played(const std::shared_ptr<const engine::audio::AudioClip>& clip) const {
    int count = 0;
    for (const auto& played : audio->GetPlayedSfx()) count += played.clip == clip ? 1 : 0;
    return count;
  }
  int Reported(Event textEvent) const { return commentary.CountReported(textEvent); }
  void ClearRecords() {
    audio->ClearPlayedSfx();
    commentary.Clear();
  }

  static std::shared_ptr<const engine::audio::AudioClip> Clip(const std::string& name) {
    auto clip = std::make_shared<engine::audio::AudioClip>();
    clip->name = name;
    return clip;
  }

  texts::CommentarySink& commentary = texts::CommentarySink::Of(scene);
  presentation::AudioController* audio = nullptr;
  const std::shared_ptr<const engine::audio::AudioClip> pressSfx = Clip("press");
  const std::shared_ptr<const engine::audio::AudioClip> releaseSfx = Clip("release");
  const std::shared_ptr<const engine::audio::AudioClip> wireSfx = Clip("wire");
  const std::shared_ptr<const engine::audio::AudioClip> transmitterSfx = Clip("transmitter");
  const std::shared_ptr<const engine::audio::AudioClip> receiverSfx = Clip("receiver");
};

}  // namespace game::mechanisms::testing
