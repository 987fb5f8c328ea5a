// zimbor-cli play: runs one level headless with scripted swipes and prints what came of it as JSON.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/cli/commands.h"
#include "engine/audio/audio_analysis.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null/null_audio_output.h"
#include "engine/core/flag_parser.h"
#include "engine/input/input.h"
#include "engine/net/curl/curl_http_client.h"
#include "engine/platform/application.h"
#include "engine/resources/resources.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/folder_storage.h"
#include "engine/ui/widget_lookup.h"
#include "game/customisation/zimbor_customizations_manager.h"
#include "game/flow/board_report.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_run.h"
#include "game/flow/level_content.h"
#include "game/flow/level_session.h"
#include "game/flow/solver/solution_file.h"
#include "game/flow/way_out_watch.h"
#include "game/flow/zimbor_movement_gate.h"
#include "game/persistence/saved_game.h"
#include "game/persistence/social_manager.h"
#include "game/persistence/story_progress.h"
#include "game/player/zimbor.h"
#include "game/presentation/audio_controller.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/gameplay_state.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"
#include "game/screens/scripted_run.h"
#include "game/screens/texts_report.h"
#include "game/texts/commentary_sink.h"
#include "game/texts/localization_manager.h"
#include "game/texts/zimbor_text_controller.h"

namespace cli {
namespace {

constexpr const char* USAGE =
    "usage: zimbor-cli play --level UNIT|FILE (--moves SCRIPT | --solution FILE) [--frame-time SECONDS]\n"
    "                       [--seed N] [--expect-complete]\n"
    "       zimbor-cli play [--data-dir DIR] [--progress N] [--moves SCRIPT] [--frame-time SECONDS] [--seed "
    "N]\n"
    "  UNIT is a level of content/levels (001, P001, E001, Chapters, Locked); FILE a .level file.\n"
    "  Without --level the player's own game is played from its saved game in DIR (default: the\n"
    "  game's data folder), from the loader on, and saved as the game saves it; --progress N first\n"
    "  writes a saved game N story levels in there (in English, five encyclopedia entries unlocked).\n"
    "  SCRIPT: L left, T top, R right, B bottom, one swipe each; a number after a letter holds that\n"
    "  swipe for as many rolls (R3); '.' waits half a second; [name] taps the widget of that name\n"
    "  ([restartLevelButton], [germanButton]); {text} types into the entry that has the keyboard;\n"
    "  '<' presses the back key. A --solution FILE holds L, T,\n"
    "  R, B letters and '#' comment lines, and is played as the solver plays: each move once the board\n"
    "  is at rest. With --expect-complete the exit status is 1 when the moves do not reach the end tile.\n";

// The defaults double as "not given": an empty level selects the player's own game, and a progress
// of -1 lies below the 0 that the flag takes as its least value, so --progress 0 still writes a
// saved game.
struct PlayOptions {
  std::string level;
  std::string moves;
  std::string solutionFile;
  std::string dataDir;
  // A saved game this many story levels in, written before the player's own game starts.
  int progress = -1;
  float frameSeconds = game::flow::LevelSession::DEFAULT_FRAME_SECONDS;
  // A fixed default, so two runs without --seed draw the same random numbers.
  std::uint64_t seed = 1;
  bool expectComplete = false;
};

// Gives back the exit status 2, so a caller reports and leaves in one return statement.
int Usage(std::string_view problem) {
  return UsageError("play", problem, USAGE);
}

template <class T>
std::string ToText(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// What the screens show: the current one, the buttons a tap would reach, the level's hint.
void DescribeScreens(engine::scene::Scene& scene, nlohmann::ordered_json& result) {
  const std::string screen = game::screens::GetCurrentScreenName(scene);
  result["screen"] = screen.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(screen);
  // Made an array explicitly: with no widgets the JSON then holds [] and not null.
  nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
  for (const engine::ui::InputWidget& widget : engine::ui::ListInputWidgets(scene))
    widgets.push_back(widget.name);
  result["widgets"] = widgets;
  const game::screens::GameplayState* gameplay = scene.FindFirstOfType<game::screens::GameplayState>();
  const engine::ui::Text* hint = gameplay ? gameplay->GetLevelSpecificUIText() : nullptr;
  // The hint is null in three cases: no gameplay screen, no text object for the level, or a text
  // object that is switched off. Text left in an inactive object is therefore not reported as
  // shown.
  result["hint"] = hint && hint->GetObject().IsActive() ? nlohmann::ordered_json(hint->text)
                                                        : nlohmann::ordered_json(nullptr);
  result["story"] = game::screens::DescribeStory(scene);
  // The board on screen can no longer reach the end (the restart and undo buttons pulse).
  const game::flow::WayOutWatch* watch = game::flow::WayOutWatch::instance(scene);
  // False also covers a scene without a watch and every other verdict, so it does not prove that a
  // way to the end exists.
  result["noWayOut"] = watch && watch->GetVerdict() == game::flow::WayOutWatch::Verdict::NoWayOut;
  // The face Zimbor wears and how much of the wardrobe is open.
  if (const auto* customizations = game::customisation::ZimborCustomizationsManager::instance(scene)) {
    result["face"] = customizations->GetCurrentFace().ToJson();
    result["unlockedFace"] = customizations->GetUnlockedFace().ToJson();
  }
}

nlohmann::ordered_json DescribeCommentary(engine::scene::Scene& scene) {
  nlohmann::ordered_json commentary = nlohmann::ordered_json::array();
  for (const game::texts::ZimborTextEvent textEvent : game::texts::CommentarySink::Of(scene).GetReported()) {
    commentary.push_back(ToText(textEvent));
  }
  return commentary;
}

// The player's settings and progress as the saved game holds them at the end.
nlohmann::ordered_json DescribeSavedGame(const game::persistence::SavedGame& saved) {
  using game::persistence::ResolutionCap;
  using game::persistence::ZimborTextsOption;
  // The switch has no default, which lets a compiler warn when an option is added but not named
  // here. The return after it answers for a value outside the enumeration.
  const auto chatters = [](ZimborTextsOption option) -> const char* {
    switch (option) {
      case ZimborTextsOption::Often:
        return "Often";
      case ZimborTextsOption::Rarely:
        return "Rarely";
      case ZimborTextsOption::Never:
        return "Never";
    }
    return "Often";
  };
  const auto resolution = [](ResolutionCap cap) -> const char* {
    switch (cap) {
      case ResolutionCap::CapAt720p:
        return "CapAt720p";
      case ResolutionCap::CapAt1080p:
        return "CapAt1080p";
      case ResolutionCap::None:
        return "None";
    }
    return "CapAt720p";
  };
  nlohmann::ordered_json settings;
  settings["soundsEnabled"] = saved.soundsEnabled;
  settings["musicEnabled"] = saved.musicEnabled;
  settings["showStory"] = saved.showStory;
  settings["zimborTextsOption"] = chatters(saved.zimborTextsOption);
  settings["language"] = std::string(game::texts::LocalizationManager::GetResourceName(saved.language));
  settings["resolutionCap"] = resolution(saved.resolutionCap);
  nlohmann::ordered_json progress;
  // Counts records, not finished levels: what each record holds is not looked at.
  progress["storyRecords"] = saved.levelsData.size();
  progress["puzzlesRecords"] = saved.puzzlesLevelsData.size();
  progress["arePuzzlesUnlocked"] = saved.arePuzzlesUnlocked;
  progress["showLevelsButton"] = saved.showLevelsButton;
  // Two groups under their own keys; PlayOwnGame copies both to the top level of its result, so
  // these names must not clash with the keys it sets itself.
  return {{"settings", settings}, {"progress", progress}};
}

// The run's last two seconds: the last moves and the rest after them.
constexpr int AUDIO_WINDOW_FRAMES = engine::audio::Mixer::SAMPLE_RATE * 2;

// What the game's mixer put out over that window, measured, and whether a music track plays.
nlohmann::ordered_json DescribeAudio(engine::scene::Scene& scene,
                                     const engine::audio::null::NullAudioOutput& output) {
  // The output has only what it was told to keep: its maxRecordedFrames has to be set to this
  // window before the frames are run, as PlayOwnGame does.
  const std::span<const float> last = output.GetLastFrames(AUDIO_WINDOW_FRAMES);
  nlohmann::ordered_json audio;
  audio["peak"] = engine::audio::GetPeak(last);
  audio["rms"] = engine::audio::GetRms(last);
  bool music = false;
  if (const game::presentation::AudioController* controller =
          game::presentation::AudioController::instance(scene)) {
    for (int channel : {1, 2}) {
      const engine::audio::AudioSource* source = controller->GetMusicChannel(channel);
      // One channel is enough, but it must be audible: a source that plays at volume 0 does not
      // count as music.
      music = music || (source && source->IsPlaying() && source->volume > 0.0f);
    }
  }
  audio["musicPlaying"] = music;
  return audio;
}

// The player's game, frame by frame, noting each screen that becomes current and each level finished.
class OwnGameTarget : public game::screens::RunScriptTarget {
 public:
  using RunScriptTarget::RunScriptTarget;
  std::vector<std::string> screens;
  int levelsFinished = 0;

  // Splits a batch into single frames and looks after each, so a screen that is current for just
  // one frame in the middle of a long run is still noted.
  void RunFrames(int count) override {
    for (int i = 0; i < count; ++i) {
      RunScriptTarget::RunFrames(1);
      Watch();
    }
  }

 private:
  void Watch() {
    game::flow::GameController* controller = game::flow::GameController::instance(GetScene());
    // The controller may not exist in the first frames, so each frame tries again until it does.
    // The flag keeps the subscription to one; a second would count every finished level twice.
    if (controller && !_watching) {
      _watching = true;
      controller->onLevelFinished.Add([this](bool) { ++levelsFinished; });
    }
    const std::string screen = game::screens::GetCurrentScreenName(GetScene());
    // Only changes are stored: the screens A, A, B, A over four frames give A, B, A. Frames
    // without a current screen add nothing, so a gap between two showings of one screen does not
    // list it twice.
    if (!screen.empty() && (screens.empty() || screens.back() != screen)) screens.push_back(screen);
  }
  bool _watching = false;
};

// The game at rest: no hand-over, no level coming or going, Zimbor standing (when there is one).
bool IsAtRest(engine::scene::Scene& scene) {
  const game::screens::GameStatesManager* states = game::screens::FindGameStates(scene);
  const game::flow::GameController* controller = game::flow::GameController::instance(scene);
  // No state manager or no current state means the game is still starting, which counts as not at
  // rest; otherwise the wait at the start would end before the first screen.
  if (!states || !states->GetCurrentState() || states->IsStateChanging()) return false;
  if (controller && (controller->IsLevelLoadingInProgress() || controller->IsShowingLevel())) return false;
  // Under the gameplay screen Zimbor stands ready where the level lets it move at all.
  const game::player::Zimbor* zimbor = game::player::Zimbor::instance(scene);
  // With no Zimbor, no controller, or a level that does not let Zimbor move, there is no movement
  // to wait for. Asking for CanMove here could hold the wait until its limit.
  if (!zimbor || !controller || !game::flow::CanZimborMove(*controller)) return true;
  // A Zimbor that cannot move delays rest only under the gameplay screen; on other screens, such
  // as a menu, the game counts as resting all the same.
  return zimbor->CanMove() ||
         game::screens::GetCurrentScreenName(scene) != game::screens::GameplayState::SCREEN_NAME;
}

template <class Target>
void RunUntilAtRest(Target& target, float seconds) {
  // The floor of 0.0001 keeps the division finite for a tiny frame time, and caps one second at
  // about 10000 frames. The limit is in simulated seconds, not real ones.
  const int frames = static_cast<int>(seconds / std::max(target.GetFrameSeconds(), 1e-4f));
  // Rest is tested before each frame, so a game already at rest runs none. Running out of frames
  // is not reported: the caller goes on with the game as it stands.
  for (int frame = 0; frame < frames && !IsAtRest(target.GetScene()); ++frame) target.RunFrames(1);
}

// Long enough (at 5 ms a frame) for a request's timeout.
constexpr int CLOUD_SETTLE_FRAMES = 3000;
// Longer than the buttons' fade.
constexpr float BUTTONS_SETTLE_SECONDS = 1.0f;
// The landscape phone the headless game is played on.
constexpr glm::ivec2 OWN_GAME_SCREEN{1920, 1080};

// Starts the game on a data folder, waits for rest, plays the script, waits again and describes
// what it finds. A script that fails still yields the full JSON, with an added "error" and exit
// status 1; only trouble with the folder or the saved game ends the run without JSON.
int PlayOwnGame(const PlayOptions& options) {
  const std::filesystem::path folder =
      options.dataDir.empty() ? engine::storage::DefaultDataFolder() : std::filesystem::path(options.dataDir);
  std::error_code fileError;
  std::filesystem::create_directories(folder, fileError);
  // Creating a folder that already exists is no error, so an existing data folder passes. The
  // second test catches a path that is there but is not a folder.
  if (fileError || !std::filesystem::is_directory(folder)) {
    std::cerr << "zimbor-cli play: cannot use the data folder " << folder.string() << "\n";
    return 1;
  }
  engine::platform::Application application;
  application.SetScreenSize(OWN_GAME_SCREEN);
  engine::input::Input input;
  input.SetScreenSize(OWN_GAME_SCREEN);
  engine::storage::FolderStorage storage(folder);
  // Has to come before the GameRun is built on the same storage, so that the game finds this saved
  // game when it starts.
  if (options.progress >= 0) {
    game::persistence::StoryProgress progress;
    progress.finishedLevels = options.progress;
    if (!game::persistence::WriteStoryProgress(storage, progress)) {
      std::cerr << "zimbor-cli play: cannot write a saved game into " << folder.string() << "\n";
      return 1;
    }
  }
  // Declared outside the block below and printed after it, so the game, its sound output and its
  // HTTP client are all gone before the JSON is written.
  nlohmann::ordered_json result;
  std::string error;
  int played = 0;
  bool ran = false;
  {
    // A data folder signed in to the game services syncs as the game does (zimbor-cli cloud sign-in).
    engine::net::CurlHttpClient http;
    // The run is given the address of the HTTP client, which is declared first and so destroyed
    // last.
    game::flow::GameRun run(storage, engine::resources::Resources(), game::screens::AddScreens, &http);
    run.GetScene().GetRandom().Seed(options.seed);
    // The game's sound, mixed as a device would play it, so what it puts out can be measured.
    engine::audio::null::NullAudioOutput audioOutput(engine::audio::Mixer::Get(run.GetScene()));
    // Set before the first frame is run, so the last two seconds are there when DescribeAudio asks
    // for them.
    audioOutput.maxRecordedFrames = AUDIO_WINDOW_FRAMES;
    OwnGameTarget target(run, input, options.frameSeconds);
    // From the loader to the first screen standing still.
    RunUntilAtRest(target, game::flow::LevelSession::MAX_WAIT_SECONDS * 2.0f);
    // A failure is kept in ran and not returned at once: the state where the script stopped is
    // what helps to find out why.
    ran = game::screens::PlayScreenScript(target, options.moves, error, &played);
    RunUntilAtRest(target, game::flow::LevelSession::MAX_WAIT_SECONDS);
    // The buttons fade in once the level is there.
    target.RunFrames(static_cast<int>(BUTTONS_SETTLE_SECONDS / std::max(options.frameSeconds, 1e-4f)));
    const game::flow::GameController* controller = run.GetController();
    const std::string unit = controller ? controller->GetCurrentLevelUnitName() : std::string();
    result["level"] = unit.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(unit);
    result["moves"] = played;
    // True when at least one level was finished during the run, even if the game has since moved
    // on to another level.
    result["completed"] = target.levelsFinished > 0;
    if (const game::player::Zimbor* zimbor = game::player::Zimbor::instance(run.GetScene())) {
      result["zimbor"] = game::flow::DescribeZimbor(*zimbor);
    } else {
      result["zimbor"] = nullptr;
    }
    result["commentary"] = DescribeCommentary(run.GetScene());
    result["remarks"] = game::screens::DescribeRemarks(run.GetScene());
    // Simulated time: 120 frames of 0.05 seconds give 6, however long they took to compute.
    result["seconds"] = target.GetFrameCount() * static_cast<double>(options.frameSeconds);
    result["frames"] = target.GetFrameCount();
    DescribeScreens(run.GetScene(), result);
    // The game services' last writes reach the server before the game is let go.
    if (game::persistence::SocialManager* social =
            game::persistence::SocialManager::instance(run.GetScene())) {
      // Waits in real time, since a server answers by the clock: at most 3000 sleeps of 5 ms,
      // about 15 seconds, and none when nothing is pending. It ticks the run directly and not
      // through the target, so these frames add no screens to the list, and "frames" and "seconds"
      // are already written.
      for (int frame = 0; frame < CLOUD_SETTLE_FRAMES && social->IsBusy(); ++frame) {
        run.Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    result["screens"] = target.screens;
    result["levelsFinished"] = target.levelsFinished;
    if (const game::persistence::SavedGame* saved = game::persistence::SavedGame::instance(run.GetScene())) {
      // Kept in a named variable because items() only refers to the object: iterating over the
      // items of a temporary would read it after its destruction.
      const nlohmann::ordered_json described = DescribeSavedGame(*saved);
      for (const auto& [key, value] : described.items()) result[key] = value;
    }
    result["audio"] = DescribeAudio(run.GetScene(), audioOutput);
    if (controller) {
      result["board"] = game::flow::DescribeBoard(*controller);
      // Reads "completed" back from the result, so the hash and the reported flag cannot disagree.
      result["hash"] = game::flow::HashLevelState(*controller, result["completed"].get<bool>());
    }
  }
  if (!ran) result["error"] = error;
  std::cout << result.dump() << "\n";
  return ran ? 0 : 1;
}

}  // namespace

// Sorts out the flags first, then either hands over to PlayOwnGame or plays a single level. Status
// 2 means the arguments do not fit together, 1 that a file, the level or the script failed, or
// that an expected completion did not happen.
int RunPlay(const Arguments& args) {
  PlayOptions options;
  std::string flagError;
  const bool parsed = engine::FlagParser()
                          .Text("--level", options.level)
                          .Value("--moves", "a move script",
                                 [&](const std::string& value) {
                                   options.moves = value;
                                   return true;
                                 })
                          .Text("--solution", options.solutionFile)
                          .Text("--data-dir", options.dataDir)
                          .WholeNumber("--progress", options.progress, 0)
                          .Number("--frame-time", options.frameSeconds, 0.0f, MAX_FRAME_SECONDS)
                          .WholeNumber("--seed", options.seed)
                          .Switch("--expect-complete", options.expectComplete)
                          .Parse(args, flagError);
  if (!parsed) return Usage(flagError);
  if (options.level.empty()) {
    // These flags need a level, and the two tests after this block refuse those that need the
    // player's own game. A flag that would have no effect is thus an error and not silently
    // ignored.
    if (!options.solutionFile.empty()) return Usage("a --solution is played on a --level");
    if (options.expectComplete) return Usage("--expect-complete needs a --level");
    return PlayOwnGame(options);
  }
  if (!options.dataDir.empty()) return Usage("--data-dir is for the player's own game, without --level");
  if (options.progress >= 0) return Usage("--progress is for the player's own game, without --level");
  if (!options.solutionFile.empty()) {
    if (!options.moves.empty()) return Usage("give --moves or --solution, not both");
    std::string text;
    if (!engine::resources::ReadTextFile(options.solutionFile, text)) {
      std::cerr << "zimbor-cli play: cannot read " << options.solutionFile << "\n";
      return 1;
    }
    // Comment lines ("# optimal 8") are not moves.
    game::flow::solver::SolutionFile solution;
    std::string problem;
    if (!game::flow::solver::ParseSolutionText(text, solution, problem)) {
      std::cerr << "zimbor-cli play: " << options.solutionFile << ": " << problem << "\n";
      return 1;
    }
    // From here on both sources of moves share one field. That solutionFile is not empty still
    // matters: it later selects the solver's way of playing.
    options.moves = solution.moves;
  }

  game::flow::LevelSession session(engine::resources::Resources(), options.frameSeconds,
                                   game::screens::AddScreens);
  // Seeded before the level loads, so random numbers drawn during loading repeat from run to run
  // as well.
  session.GetScene().GetRandom().Seed(options.seed);
  session.WatchWayOut();
  std::string unit = options.level;
  // The name test comes first: an argument that passes for a unit name is never tried as a file.
  if (!game::flow::IsLevelUnitName(options.level)) {
    // A level file of its own (a sample or a draft): played as the first story level.
    std::string text;
    if (!engine::resources::ReadTextFile(options.level, text)) {
      std::cerr << "zimbor-cli play: '" << options.level << "' is neither a level unit nor a readable file\n";
      return 1;
    }
    // The text has to be registered under the unit name before Load asks for that name. The path
    // goes along with it, while messages and the result keep showing what the user typed.
    unit = "001";
    session.AddLevelText(unit, std::move(text), options.level);
  }
  std::string error;
  if (!session.Load(unit, error)) {
    std::cerr << "zimbor-cli play: " << options.level << ": " << error << "\n";
    return 1;
  }
  int played = 0;
  // A stored solution is played as the solver played it, each move once the board is at rest.
  const bool ran =
      game::screens::PlayScriptToEnd(session, options.moves, !options.solutionFile.empty(), error, played);

  nlohmann::ordered_json result;
  result["level"] = options.level;
  result["moves"] = played;
  result["completed"] = session.IsLevelFinished();
  if (const game::player::Zimbor* zimbor = session.GetZimbor()) {
    result["zimbor"] = game::flow::DescribeZimbor(*zimbor);
  } else {
    result["zimbor"] = nullptr;
  }
  result["commentary"] = DescribeCommentary(session.GetScene());
  result["remarks"] = game::screens::DescribeRemarks(session.GetScene());
  result["seconds"] = session.GetSimulatedSeconds();
  result["frames"] = session.GetFrameCount();
  DescribeScreens(session.GetScene(), result);
  // Added only on failure, so a reader can test for the key itself. The board and hash that follow
  // then describe the position where the script stopped.
  if (!ran) result["error"] = error;
  result["board"] = game::flow::DescribeBoard(session.GetController());
  result["hash"] = game::flow::HashLevelState(session.GetController(), session.IsLevelFinished());
  std::cout << result.dump() << "\n";
  // A script that could not be played gives 1 with or without --expect-complete. One that was
  // played but stops short of the end gives 0, and 1 only when the flag asks for completion.
  if (!ran) return 1;
  return options.expectComplete && !session.IsLevelFinished() ? 1 : 0;
}

}  // namespace cli
