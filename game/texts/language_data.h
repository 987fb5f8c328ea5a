// Every text the game shows in one language: the options screen, the hints and captions of the other
// screens, the credits, Zimbor's remarks per commentary event, the story dialogs and the encyclopedia.
// One record per language, read from content/languages/<Language>.lang (see language_file.h); a text
// the file lacks is the empty string, a list the file lacks is empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/texts/commentary_sink.h"

namespace game::texts {

struct LanguageData {
  struct Options {
    std::string sounds;
    std::string music;
    std::string language;
    std::string story;
    std::string chatters;
    std::string advancedOptions;
    std::string resolution;
    std::string resolution720p;
    std::string resolution1080p;
    std::string resolutionNative;
    std::string gameVersion;
    std::string resetProgress;
    std::string credits;
    std::string resetProgressWarning;
    std::string yes;
    std::string no;
    std::string ok;
    std::string cancel;
    std::string signInToGameServices;
    std::string achievements;
    std::string signOut;
  };

  // The sign-in dialog of the cloud saves.
  struct SignIn {
    std::string title;
    std::string server;
    std::string user;
    std::string password;
    std::string signingIn;
    std::string missingField;
    std::string badAddress;
    std::string wrongPassword;
    std::string unreachable;
    std::string serverRefused;
  };

  struct Misc {
    std::string swipeToMoveHint;
    std::string levelRestartHint;
    std::string levelsMenuHint;
    std::string encylopediaHint;
    std::string toBeContinuedHint;
    std::string thankYouHint;
    std::string cameraRotationHint;
    std::string unreadEncyclopediaEntry;
    std::string puzzlesLevelsUnlocked;
    std::string wardrobeIntroHeader;
    std::string wardrobeIntro;
    std::string story;
    std::string puzzles;
    std::string chapter1Completed;
    std::string unlockLevelTitle;
    std::string unlockLevelLabel;
  };

  struct Credits {
    std::string companyName;
    std::string authorsHeader;
    std::string specialThanksHeader;
    std::string musicHeader;
    // The lines under the headers: who made the game, where its music comes from, the last line.
    std::string authors;
    std::string music;
    std::string closing;
  };

  // Zimbor's remarks, one list per commentary event, in the events' order.
  struct ZimborTextCategories {
    using List = std::vector<std::string>;
    List levelStarted;
    List levelCompleted;
    List faceDown;
    List toolTaken;
    List toolGiven;
    List toolPutOnShelf;
    List elevatorUsed;
    List movingPlatformUsed;
    List buttonActivated;
    List buttonActivatedWithTool;
    List buttonDeactivated;
    List teleportingTool;
    List teleportingZimbor;
    List teleportDeactivated;
    List gapFilled;
    List move;
    List triedMoveIntoWall;
    List nearEdge;
    List triedJumpOffTheEdge;
    List firstIdle;
    List repeatedIdle;
    List conveyingTool;
    List conveyingZimbor;
    List shreddingTool;
    List toolConstructed;
    List toolColorConversionStarted;
    List toolColorConversionFinished;
    List fallingVolatile;
    List noWayOut;
  };

  // An achievement's name and how it is earned, on the achievements screen.
  struct AchievementTexts {
    std::string title;
    std::string description;
  };
  static constexpr std::size_t ACHIEVEMENTS_COUNT = 14;

  struct StoryEntry {
    // The story level that opens with this dialog (the level catalogue's current level index).
    int32_t levelIndex = 1;
    // One dialog line per text line ("\n" or "\r\n"); the level's dialogZimbors name the speakers.
    std::string text;
  };

  struct EncyclopediaEntry {
    std::string title;
    std::string description;
  };

  Options options;
  SignIn signIn;
  Misc misc;
  Credits credits;
  // Element k belongs to the achievement with value k.
  std::array<AchievementTexts, ACHIEVEMENTS_COUNT> achievements;
  ZimborTextCategories zimborTextCategories;
  // In any order; each level index at most once.
  std::vector<StoryEntry> story;
  // Element k is the entry of encyclopedia level k + 1.
  std::vector<EncyclopediaEntry> encyclopedia;

  // The event's remarks; null for a value that is no event.
  const std::vector<std::string>* GetZimborTexts(ZimborTextEvent textEvent) const;
};

// The achievements' keys in a language file, in the achievements' order: title, then description.
inline constexpr std::array<std::array<const char*, 2>, LanguageData::ACHIEVEMENTS_COUNT>
    ACHIEVEMENT_TEXT_KEYS{{
        {"achievements.aNewZimbor.title", "achievements.aNewZimbor.description"},
        {"achievements.theOutcast.title", "achievements.theOutcast.description"},
        {"achievements.surprisingResults.title", "achievements.surprisingResults.description"},
        {"achievements.theExplorer.title", "achievements.theExplorer.description"},
        {"achievements.memoryCorruption.title", "achievements.memoryCorruption.description"},
        {"achievements.curiosity.title", "achievements.curiosity.description"},
        {"achievements.theReturn.title", "achievements.theReturn.description"},
        {"achievements.almostHuman.title", "achievements.almostHuman.description"},
        {"achievements.theFinalTests.title", "achievements.theFinalTests.description"},
        {"achievements.theEmergency.title", "achievements.theEmergency.description"},
        {"achievements.theConsciousMind.title", "achievements.theConsciousMind.description"},
        {"achievements.newPuzzles.title", "achievements.newPuzzles.description"},
        {"achievements.isItOver.title", "achievements.isItOver.description"},
        {"achievements.thePuzzleMaster.title", "achievements.thePuzzleMaster.description"},
    }};

// The record's single texts by their names in a language file ("options.sounds", "misc.story"), in the
// order the record declares them: visit(key, text). One list drives the parser, the lookups and the
// checks of the files, so a new text is added in one place.
template <class Data, class Visit>
void ForEachText(Data& data, Visit&& visit) {
  visit("options.sounds", data.options.sounds);
  visit("options.music", data.options.music);
  visit("options.language", data.options.language);
  visit("options.story", data.options.story);
  visit("options.chatters", data.options.chatters);
  visit("options.advancedOptions", data.options.advancedOptions);
  visit("options.resolution", data.options.resolution);
  visit("options.resolution720p", data.options.resolution720p);
  visit("options.resolution1080p", data.options.resolution1080p);
  visit("options.resolutionNative", data.options.resolutionNative);
  visit("options.gameVersion", data.options.gameVersion);
  visit("options.resetProgress", data.options.resetProgress);
  visit("options.credits", data.options.credits);
  visit("options.resetProgressWarning", data.options.resetProgressWarning);
  visit("options.yes", data.options.yes);
  visit("options.no", data.options.no);
  visit("options.ok", data.options.ok);
  visit("options.cancel", data.options.cancel);
  visit("options.signInToGameServices", data.options.signInToGameServices);
  visit("options.achievements", data.options.achievements);
  visit("options.signOut", data.options.signOut);
  visit("signIn.title", data.signIn.title);
  visit("signIn.server", data.signIn.server);
  visit("signIn.user", data.signIn.user);
  visit("signIn.password", data.signIn.password);
  visit("signIn.signingIn", data.signIn.signingIn);
  visit("signIn.missingField", data.signIn.missingField);
  visit("signIn.badAddress", data.signIn.badAddress);
  visit("signIn.wrongPassword", data.signIn.wrongPassword);
  visit("signIn.unreachable", data.signIn.unreachable);
  visit("signIn.serverRefused", data.signIn.serverRefused);
  visit("misc.swipeToMoveHint", data.misc.swipeToMoveHint);
  visit("misc.levelRestartHint", data.misc.levelRestartHint);
  visit("misc.levelsMenuHint", data.misc.levelsMenuHint);
  visit("misc.encylopediaHint", data.misc.encylopediaHint);
  visit("misc.toBeContinuedHint", data.misc.toBeContinuedHint);
  visit("misc.thankYouHint", data.misc.thankYouHint);
  visit("misc.cameraRotationHint", data.misc.cameraRotationHint);
  visit("misc.unreadEncyclopediaEntry", data.misc.unreadEncyclopediaEntry);
  visit("misc.puzzlesLevelsUnlocked", data.misc.puzzlesLevelsUnlocked);
  visit("misc.wardrobeIntroHeader", data.misc.wardrobeIntroHeader);
  visit("misc.wardrobeIntro", data.misc.wardrobeIntro);
  visit("misc.story", data.misc.story);
  visit("misc.puzzles", data.misc.puzzles);
  visit("misc.chapter1Completed", data.misc.chapter1Completed);
  visit("misc.unlockLevelTitle", data.misc.unlockLevelTitle);
  visit("misc.unlockLevelLabel", data.misc.unlockLevelLabel);
  visit("credits.companyName", data.credits.companyName);
  visit("credits.authorsHeader", data.credits.authorsHeader);
  visit("credits.specialThanksHeader", data.credits.specialThanksHeader);
  visit("credits.musicHeader", data.credits.musicHeader);
  visit("credits.authors", data.credits.authors);
  visit("credits.music", data.credits.music);
  visit("credits.closing", data.credits.closing);
  for (std::size_t i = 0; i < LanguageData::ACHIEVEMENTS_COUNT; ++i) {
    visit(ACHIEVEMENT_TEXT_KEYS[i][0], data.achievements[i].title);
    visit(ACHIEVEMENT_TEXT_KEYS[i][1], data.achievements[i].description);
  }
}

// Zimbor's remark lists by their names in a language file ("zimborTextCategories.move"), in the
// events' order: visit(key, event, list).
template <class Data, class Visit>
void ForEachZimborTextList(Data& data, Visit&& visit) {
  visit("zimborTextCategories.levelStarted", ZimborTextEvent::LevelStarted,
        data.zimborTextCategories.levelStarted);
  visit("zimborTextCategories.levelCompleted", ZimborTextEvent::LevelCompleted,
        data.zimborTextCategories.levelCompleted);
  visit("zimborTextCategories.faceDown", ZimborTextEvent::FaceDown, data.zimborTextCategories.faceDown);
  visit("zimborTextCategories.toolTaken", ZimborTextEvent::ToolTaken, data.zimborTextCategories.toolTaken);
  visit("zimborTextCategories.toolGiven", ZimborTextEvent::ToolGiven, data.zimborTextCategories.toolGiven);
  visit("zimborTextCategories.toolPutOnShelf", ZimborTextEvent::ToolPutOnShelf,
        data.zimborTextCategories.toolPutOnShelf);
  visit("zimborTextCategories.elevatorUsed", ZimborTextEvent::ElevatorUsed,
        data.zimborTextCategories.elevatorUsed);
  visit("zimborTextCategories.movingPlatformUsed", ZimborTextEvent::MovingPlatformUsed,
        data.zimborTextCategories.movingPlatformUsed);
  visit("zimborTextCategories.buttonActivated", ZimborTextEvent::ButtonActivated,
        data.zimborTextCategories.buttonActivated);
  visit("zimborTextCategories.buttonActivatedWithTool", ZimborTextEvent::ButtonActivatedWithTool,
        data.zimborTextCategories.buttonActivatedWithTool);
  visit("zimborTextCategories.buttonDeactivated", ZimborTextEvent::ButtonDeactivated,
        data.zimborTextCategories.buttonDeactivated);
  visit("zimborTextCategories.teleportingTool", ZimborTextEvent::TeleportingTool,
        data.zimborTextCategories.teleportingTool);
  visit("zimborTextCategories.teleportingZimbor", ZimborTextEvent::TeleportingZimbor,
        data.zimborTextCategories.teleportingZimbor);
  visit("zimborTextCategories.teleportDeactivated", ZimborTextEvent::TeleportDeactivated,
        data.zimborTextCategories.teleportDeactivated);
  visit("zimborTextCategories.gapFilled", ZimborTextEvent::GapFilled, data.zimborTextCategories.gapFilled);
  visit("zimborTextCategories.move", ZimborTextEvent::Move, data.zimborTextCategories.move);
  visit("zimborTextCategories.triedMoveIntoWall", ZimborTextEvent::TriedMoveIntoWall,
        data.zimborTextCategories.triedMoveIntoWall);
  visit("zimborTextCategories.nearEdge", ZimborTextEvent::NearEdge, data.zimborTextCategories.nearEdge);
  visit("zimborTextCategories.triedJumpOffTheEdge", ZimborTextEvent::TriedJumpOffTheEdge,
        data.zimborTextCategories.triedJumpOffTheEdge);
  visit("zimborTextCategories.firstIdle", ZimborTextEvent::FirstIdle, data.zimborTextCategories.firstIdle);
  visit("zimborTextCategories.repeatedIdle", ZimborTextEvent::RepeatedIdle,
        data.zimborTextCategories.repeatedIdle);
  visit("zimborTextCategories.conveyingTool", ZimborTextEvent::ConveyingTool,
        data.zimborTextCategories.conveyingTool);
  visit("zimborTextCategories.conveyingZimbor", ZimborTextEvent::ConveyingZimbor,
        data.zimborTextCategories.conveyingZimbor);
  visit("zimborTextCategories.shreddingTool", ZimborTextEvent::ShreddingTool,
        data.zimborTextCategories.shreddingTool);
  visit("zimborTextCategories.toolConstructed", ZimborTextEvent::ToolConstructed,
        data.zimborTextCategories.toolConstructed);
  visit("zimborTextCategories.toolColorConversionStarted", ZimborTextEvent::ToolColorConversionStarted,
        data.zimborTextCategories.toolColorConversionStarted);
  visit("zimborTextCategories.toolColorConversionFinished", ZimborTextEvent::ToolColorConversionFinished,
        data.zimborTextCategories.toolColorConversionFinished);
  visit("zimborTextCategories.fallingVolatile", ZimborTextEvent::FallingVolatile,
        data.zimborTextCategories.fallingVolatile);
  visit("zimborTextCategories.noWayOut", ZimborTextEvent::NoWayOut, data.zimborTextCategories.noWayOut);
}

}  // namespace game::texts
