// The rules that decide when Zimbor may comment on an event: how many reports must come first, how many
// are skipped after every remark of the event has been said once, and the chance that grows with each
// report. Each event's remarks come in a shuffled order, none repeated before all were said.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/random/random.h"
#include "game/common/zimbor_text_event.h"
#include "game/persistence/setting_choices.h"

namespace game::texts {

using common::ZimborTextEvent;
using persistence::ZimborTextsOption;
struct LanguageData;

struct ZimborTextEvents {
  static constexpr int COUNT = 29;
  // Every event in ascending value order.
  static const std::array<ZimborTextEvent, COUNT> CATEGORIES;
  // The event's name in the language files ("move"); empty for a value that is no event.
  static std::string GetLanguageKey(ZimborTextEvent textEvent);
};

struct ZimborTextsOptionUtils {
  // What the options screen's commentary button switches to: Often, Rarely, Never, Often again.
  static ZimborTextsOption GetNext(ZimborTextsOption option);
};

class ZimborTextCategory {
 public:
  ZimborTextEvent eventId = ZimborTextEvent::LevelStarted;
  int requiredOccurrences = 0;
  int cooldown = 0;
  float chance = 0.5f;
  float increasingChance = 0.0f;

  // A fresh shuffled order of the event's remarks in the language; counters and position stay.
  void Setup(ZimborTextEvent textEvent, const LanguageData* language, engine::random::Random& random);
  void OnReported();
  bool CanBeShown() const;
  float GetChance() const;
  // The next remark of the shuffled order (call only when CanBeShown).
  std::string GetText(const LanguageData* language, engine::random::Random& random);

  int GetCounter() const { return _counter; }
  int GetCurrentCooldown() const { return _currentCooldown; }

 private:
  int _counter = 0;
  int _currentCooldown = 0;
  std::optional<std::vector<int>> _indicesList;
  int _currentIndex = 0;
};

class ZimborTextCategories {
 public:
  // Every category with chance 0.5, then the game's own rules on top.
  ZimborTextCategories();
  void Setup(const LanguageData* language, engine::random::Random& random);
  // The event's rules, or nullptr for a value that is no event.
  ZimborTextCategory* GetCategory(ZimborTextEvent textEvent);

 private:
  std::array<ZimborTextCategory, ZimborTextEvents::COUNT> _categories;
};

}  // namespace game::texts
