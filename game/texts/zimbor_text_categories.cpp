/*
 * Turns reported events into remarks, with one set of rules per event. A report reaches a category
 * through OnReported, which either uses up one step of a running cooldown or raises the counter.
 * CanBeShown and GetChance read those numbers, and GetText hands out the next remark and puts the
 * counter back to 0. The remarks themselves stay in the LanguageData; a category holds a shuffled
 * list of indices into them. Setup has to run before a category can speak, and again for another
 * language, because the indices fit the list they were made from.
 */
#include "game/texts/zimbor_text_categories.h"

#include "game/animation/utils.h"
#include "game/texts/language_data.h"

namespace game::texts {
namespace {

const std::vector<std::string>* RemarksOf(const LanguageData* language, ZimborTextEvent textEvent) {
  return language ? language->GetZimborTexts(textEvent) : nullptr;
}

// The event's value doubles as its place in _categories, so values run from 0 to COUNT - 1;
// anything outside gives -1.
int IndexOf(ZimborTextEvent textEvent) {
  const int index = static_cast<int>(textEvent);
  return index >= 0 && index < ZimborTextEvents::COUNT ? index : -1;
}

// How talkative Zimbor is about each event. The frequent small things (moves, bumps, being near an edge)
// must pile up first and then grow likelier; the rare big moments speak up at once, and remarks that
// would wear thin rest for a while after every one of them was said.
struct AuthoredRule {
  ZimborTextEvent textEvent;
  int requiredOccurrences;
  int cooldown;
  float chance;
  float increasingChance;
};

// An event without a row would keep the defaults of ZimborTextCategory: chance 0.5, no wait and no
// cooldown. Rows that need no earlier reports leave the growth at 0, since GetChance ignores it
// for them.
constexpr AuthoredRule AUTHORED_RULES[] = {
    {ZimborTextEvent::LevelStarted, 0, 2, 0.35f, 0.0f},
    {ZimborTextEvent::LevelCompleted, 0, 1, 0.6f, 0.0f},
    {ZimborTextEvent::FaceDown, 2, 3, 0.2f, 0.1f},
    {ZimborTextEvent::ToolTaken, 0, 2, 0.4f, 0.0f},
    {ZimborTextEvent::ToolGiven, 0, 2, 0.3f, 0.0f},
    {ZimborTextEvent::ToolPutOnShelf, 0, 1, 0.5f, 0.0f},
    {ZimborTextEvent::ElevatorUsed, 0, 2, 0.4f, 0.0f},
    {ZimborTextEvent::MovingPlatformUsed, 0, 2, 0.4f, 0.0f},
    {ZimborTextEvent::ButtonActivated, 0, 2, 0.4f, 0.0f},
    {ZimborTextEvent::ButtonActivatedWithTool, 0, 2, 0.4f, 0.0f},
    {ZimborTextEvent::ButtonDeactivated, 1, 2, 0.2f, 0.1f},
    {ZimborTextEvent::TeleportingTool, 0, 2, 0.4f, 0.0f},
    {ZimborTextEvent::TeleportingZimbor, 0, 2, 0.5f, 0.0f},
    {ZimborTextEvent::TeleportDeactivated, 0, 1, 0.5f, 0.0f},
    {ZimborTextEvent::GapFilled, 0, 2, 0.5f, 0.0f},
    {ZimborTextEvent::Move, 25, 5, 0.05f, 0.01f},
    {ZimborTextEvent::TriedMoveIntoWall, 2, 3, 0.2f, 0.1f},
    {ZimborTextEvent::NearEdge, 8, 4, 0.05f, 0.02f},
    {ZimborTextEvent::TriedJumpOffTheEdge, 1, 2, 0.3f, 0.1f},
    {ZimborTextEvent::FirstIdle, 0, 2, 0.6f, 0.0f},
    {ZimborTextEvent::RepeatedIdle, 1, 3, 0.3f, 0.1f},
    {ZimborTextEvent::ConveyingTool, 1, 2, 0.2f, 0.1f},
    {ZimborTextEvent::ConveyingZimbor, 0, 2, 0.4f, 0.0f},
    {ZimborTextEvent::ShreddingTool, 0, 1, 0.5f, 0.0f},
    {ZimborTextEvent::ToolConstructed, 0, 2, 0.5f, 0.0f},
    {ZimborTextEvent::ToolColorConversionStarted, 0, 2, 0.4f, 0.0f},
    {ZimborTextEvent::ToolColorConversionFinished, 1, 2, 0.3f, 0.1f},
    {ZimborTextEvent::FallingVolatile, 1, 2, 0.3f, 0.1f},
    // The board is lost: Zimbor always says so, or the player rolls on in vain.
    {ZimborTextEvent::NoWayOut, 0, 0, 1.0f, 0.0f},
};

}  // namespace

const std::array<ZimborTextEvent, ZimborTextEvents::COUNT> ZimborTextEvents::CATEGORIES = [] {
  std::array<ZimborTextEvent, COUNT> events{};
  for (int i = 0; i < COUNT; ++i) events[i] = static_cast<ZimborTextEvent>(i);
  return events;
}();

std::string ZimborTextEvents::GetLanguageKey(ZimborTextEvent textEvent) {
  std::string key;
  const LanguageData empty;
  // The empty data serves just to walk the list names. The part after the first dot is kept; a
  // name without a dot stays whole, because npos + 1 wraps round to 0.
  ForEachZimborTextList(empty, [&](std::string_view name, ZimborTextEvent listed, const auto&) {
    if (listed == textEvent) key = std::string(name.substr(name.find('.') + 1));
  });
  return key;
}

ZimborTextsOption ZimborTextsOptionUtils::GetNext(ZimborTextsOption option) {
  switch (option) {
    case ZimborTextsOption::Often:
      return ZimborTextsOption::Rarely;
    case ZimborTextsOption::Rarely:
      return ZimborTextsOption::Never;
    default:
      return ZimborTextsOption::Often;
  }
}

void ZimborTextCategory::Setup(ZimborTextEvent textEvent, const LanguageData* language,
                               engine::random::Random& random) {
  eventId = textEvent;
  const std::vector<std::string>* remarks = RemarksOf(language, textEvent);
  if (!remarks || remarks->empty()) {
    // Without a list CanBeShown stays false, so an event with no remarks is silent while its
    // reports still count.
    _indicesList.reset();
    return;
  }
  std::vector<int> indices(remarks->size());
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
  animation::Utils::ShuffleArray(indices, random);
  _indicesList = std::move(indices);
}

// A report during the cooldown lowers it and doesn't count towards requiredOccurrences. For Move,
// 5 reports after a finished pass bring the cooldown to 0 and 25 more fill the counter, so the
// 30th is the first that may speak.
void ZimborTextCategory::OnReported() {
  if (_currentCooldown >= 1) {
    --_currentCooldown;
  } else {
    ++_counter;
  }
}

bool ZimborTextCategory::CanBeShown() const {
  return _indicesList && !_indicesList->empty() &&
         (requiredOccurrences == 0 || _counter >= requiredOccurrences) && _currentCooldown == 0;
}

// For Move the first roll has 0.05 + 0.01 * 25 = 0.3, and each further silent report adds 0.01.
// The sum isn't capped.
float ZimborTextCategory::GetChance() const {
  return requiredOccurrences >= 1 ? chance + increasingChance * static_cast<float>(_counter) : chance;
}

std::string ZimborTextCategory::GetText(const LanguageData* language, engine::random::Random& random) {
  if (!_indicesList || _indicesList->empty()) return {};
  // A language with a shorter list than the place reached starts its order again from the top.
  if (_currentIndex >= static_cast<int>(_indicesList->size())) _currentIndex = 0;
  // Read before the reshuffle below, which can put another index in this place.
  const int remarkIndex = (*_indicesList)[_currentIndex];
  ++_currentIndex;
  if (_currentIndex == static_cast<int>(_indicesList->size())) {
    // The pass is over. The new order takes no account of the remark just handed out, so that one
    // may come first again. With a single remark every call ends a pass and starts the cooldown.
    animation::Utils::ShuffleArray(*_indicesList, random);
    _currentIndex = 0;
    _currentCooldown = cooldown;
  }
  _counter = 0;
  const std::vector<std::string>* remarks = RemarksOf(language, eventId);
  // The index was made for the list Setup saw; if this language's list is shorter, the answer is
  // an empty string.
  return remarks && remarkIndex < static_cast<int>(remarks->size()) ? (*remarks)[remarkIndex] : std::string();
}

ZimborTextCategories::ZimborTextCategories() {
  for (const AuthoredRule& rule : AUTHORED_RULES) {
    ZimborTextCategory& category = _categories[IndexOf(rule.textEvent)];
    category.eventId = rule.textEvent;
    category.requiredOccurrences = rule.requiredOccurrences;
    category.cooldown = rule.cooldown;
    category.chance = rule.chance;
    category.increasingChance = rule.increasingChance;
  }
}

void ZimborTextCategories::Setup(const LanguageData* language, engine::random::Random& random) {
  for (const ZimborTextEvent textEvent : ZimborTextEvents::CATEGORIES) {
    GetCategory(textEvent)->Setup(textEvent, language, random);
  }
}

ZimborTextCategory* ZimborTextCategories::GetCategory(ZimborTextEvent textEvent) {
  const int index = IndexOf(textEvent);
  return index < 0 ? nullptr : &_categories[index];
}

}  // namespace game::texts
