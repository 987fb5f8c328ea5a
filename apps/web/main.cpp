// zimbor in a browser: the game on the page's canvas (WebGL 2), fed by its touches, mouse and keys, with
// the player's data folder in IndexedDB, driven by the browser's animation frames. By default the page
// plays the player's game (the saved game, the game's loader, the level cycle); ?level=UNIT or
// ?level=samples/NAME is the developer's way in, which saves nothing; ?script= plays a level headless
// for the browser test (scripted_play.h). The page's shell (web/index.html) shows its loading screen
// while the game downloads, and until the game's own loader, which looks the same, shows in full
// underneath (or, for a named level, until that level has appeared).
#include <malloc.h>

#include <emscripten/emscripten.h>
#include <emscripten/heap.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/web/level_game.h"
#include "apps/web/player_game.h"
#include "apps/web/scripted_play.h"
#include "apps/web/test_hook.h"
#include "apps/web/web_game.h"
#include "engine/audio/mixer.h"
#include "engine/audio/web/web_audio_output.h"
#include "engine/input/input.h"
#include "engine/input/web/web_input.h"
#include "engine/input/web/web_text_field.h"
#include "engine/platform/application.h"
#include "engine/platform/web/page_query.h"
#include "engine/platform/web/web_lifecycle.h"
#include "engine/platform/web/web_screen.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/post_process.h"
#include "engine/render/web/web_gl_context.h"
#include "engine/storage/web/idb_storage.h"
#include "game/flow/resolution_cap_utils.h"
#include "game/persistence/legacy_web_progress.h"
#include "game/persistence/saved_game.h"
#include "game/persistence/saved_game_record.h"
#include "game/persistence/social_manager.h"
#include "game/presentation/colors_preset.h"

namespace {

constexpr const char* CANVAS = "#canvas";

// Tells the page's shell how the start went.
// clang-format off
EM_JS(void, ReportOwnLoaderShown, (), {
  if (Module.zimborOnOwnLoaderShown) Module.zimborOnOwnLoaderShown();
});

// The four corners of the background and the text colour, as CSS colours.
EM_JS(void, ReportMood, (const char* leftTop, const char* rightTop, const char* leftBottom,
                         const char* rightBottom, const char* text), {
  if (Module.zimborOnMood) {
    Module.zimborOnMood({leftTop : UTF8ToString(leftTop), rightTop : UTF8ToString(rightTop),
                         leftBottom : UTF8ToString(leftBottom), rightBottom : UTF8ToString(rightBottom),
                         text : UTF8ToString(text)});
  }
});

EM_JS(void, ReportGameShown, (), {
  if (Module.zimborOnGameShown) Module.zimborOnGameShown();
});

EM_JS(void, ReportFailure, (const char* message), {
  if (Module.zimborOnFailure) Module.zimborOnFailure(UTF8ToString(message));
});
// clang-format on

// Everything the page runs, alive for the page's whole life.
struct Page {
  engine::platform::Application application;
  engine::input::Input input;
  engine::platform::web::WebScreen screen{application, CANVAS};
  std::unique_ptr<engine::render::web::WebGlContext> context;
  std::unique_ptr<engine::render::gl::GlRenderer> renderer;
  std::unique_ptr<engine::input::web::WebInput> webInput;
  std::unique_ptr<engine::input::web::WebTextField> textField;
  std::unique_ptr<engine::platform::web::WebLifecycle> lifecycle;
  std::unique_ptr<engine::storage::web::IdbStorage> storage;
  std::unique_ptr<web::WebGame> game;
  std::unique_ptr<engine::audio::web::WebAudioOutput> audio;
  double lastFrameTime = 0.0;
  // The game has run a frame.
  bool ticked = false;
  // The page's loading screen has given way to the game's.
  bool ownLoaderShown = false;
  // The colour preset the page's loading screen was last told of.
  int reportedMood = -1;
  // Back navigations since the page opened, for the test hook.
  int backPresses = 0;
  // Frames drawn since the page opened.
  long framesDrawn = 0;
  // What the last frames cost the page's thread: the game's update and its drawing submitted, in ms.
  std::vector<double> frameCpuMs;
  std::size_t nextFrameCpu = 0;
  // When play could first begin: the page's clock (milliseconds since navigation) and the game's
  // unscaled clock, whose difference is what the start cost beyond its own animation. Negative before.
  double firstInteractiveMs = -1.0;
  double firstInteractiveGameSeconds = -1.0;
};

Page* g_page = nullptr;

void Fail(const std::string& message) {
  std::cerr << "zimbor: " << message << "\n";
  ReportFailure(message.c_str());
}

void OnScreenSize(Page& page) {
  page.input.SetScreenSize(page.screen.GetSize());
}

// What the browser test may read (?testhook=1).
void DescribeForTest(const Page& page, nlohmann::json& state) {
  const web::WebGame::State game = page.game ? page.game->GetState() : web::WebGame::State();
  state["mode"] = dynamic_cast<const web::PlayerGame*>(page.game.get()) ? "player" : "level";
  state["loading"] = page.game ? game.loading : true;
  state["level"] = game.level;
  state["unit"] = game.unit;
  state["cell"] = game.hasZimbor ? nlohmann::json::array({game.cell.x, game.cell.y}) : nlohmann::json();
  state["canMove"] = game.canMove;
  state["switching"] = game.switching;
  // Story records (completed or skipped levels of the story set); the puzzle set's apart.
  state["levelsFinished"] = game.levelsFinished;
  state["puzzlesFinished"] = game.puzzlesFinished;
  state["saved"] = page.storage && page.storage->Exists(game::persistence::SavedGame::GetSaveFilePath());
  state["legacyProgress"] = page.storage && page.storage->Exists(game::persistence::LEGACY_WEB_PROGRESS_PATH);
  state["backPresses"] = page.backPresses;
  state["saving"] = engine::storage::web::IdbStorage::IsSyncing();
  state["saves"] = engine::storage::web::IdbStorage::GetSyncCount();
  state["audioPlaying"] = engine::audio::web::WebAudioOutput::IsPlaying();
  state["audioFrames"] = page.audio ? page.audio->GetFramesPlayed() : 0;
  state["paused"] = page.application.IsPaused();
  state["contextLost"] = page.context && page.context->IsLost();
  state["drawCalls"] = page.renderer ? page.renderer->GetStats().drawCalls : 0;
  // The image effect the camera's picture goes through ("" without one) and how strong it is now.
  engine::render::Camera* camera =
      page.game ? engine::render::Camera::GetMain(page.game->GetScene()) : nullptr;
  const engine::render::PostProcess* effect = camera ? engine::render::PostProcess::Of(*camera) : nullptr;
  state["imageEffect"] = effect ? effect->shader : std::string();
  state["imageEffectStrength"] =
      effect ? effect->material->GetFloat(engine::render::PostProcess::STRENGTH) : 0.0f;
  state["screen"] = {page.screen.GetSize().x, page.screen.GetSize().y};
  state["fullScreen"] = {page.screen.GetNativeSize().x, page.screen.GetNativeSize().y};
  state["resolutionShare"] = page.screen.GetResolutionShare();
  state["currentScreen"] = game.screenName;
  if (const auto* player = dynamic_cast<const web::PlayerGame*>(page.game.get())) {
    const game::persistence::SavedGame& saved = player->GetRun().GetSavedGame();
    state["soundsEnabled"] = saved.soundsEnabled;
    state["musicEnabled"] = saved.musicEnabled;
    state["storyRecords"] = saved.levelsData.size();
    state["puzzlesRecords"] = saved.puzzlesLevelsData.size();
    state["signInChoice"] = saved.signInToSocialServices;
    const auto* social = game::persistence::SocialManager::instance(player->GetRun().GetScene());
    state["signedIn"] = social && social->IsSignedIn();
    state["cloudBusy"] = social && social->IsBusy();
  }
  state["textInput"] = page.input.IsTextInputActive();
  nlohmann::json widgets = nlohmann::json::array();
  for (const web::WebGame::State::Widget& widget : game.widgets) {
    widgets.push_back({{"name", widget.name}, {"x", widget.point.x}, {"y", widget.point.y}});
  }
  state["widgets"] = widgets;
  state["hint"] = game.hint;
  state["noWayOut"] = game.noWayOut;
  state["framesDrawn"] = page.framesDrawn;
  std::vector<double> frameCpu = page.frameCpuMs;
  std::sort(frameCpu.begin(), frameCpu.end());
  state["frameCpuMsP99"] =
      frameCpu.empty() ? 0.0
                       : frameCpu[static_cast<std::size_t>(0.99 * static_cast<double>(frameCpu.size() - 1))];
  state["wasmBytes"] = emscripten_get_heap_size();
  // Of that, what the game's allocations hold right now (the rest is free or the program's own).
  state["heapInUseBytes"] = mallinfo().uordblks;
  state["firstInteractiveMs"] = page.firstInteractiveMs;
  state["firstInteractiveGameSeconds"] = page.firstInteractiveGameSeconds;
}

// The last FRAME_CPU_WINDOW frames' cost, for the test hook's 99th percentile.
constexpr std::size_t FRAME_CPU_WINDOW = 600;
void NoteFrameCpu(Page& page, double milliseconds) {
  if (page.frameCpuMs.size() < FRAME_CPU_WINDOW) {
    page.frameCpuMs.push_back(milliseconds);
    return;
  }
  page.frameCpuMs[page.nextFrameCpu] = milliseconds;
  page.nextFrameCpu = (page.nextFrameCpu + 1) % FRAME_CPU_WINDOW;
}

// Notes the first frame in which Zimbor takes a move.
void NoteFirstInteractiveFrame(Page& page) {
  if (page.firstInteractiveMs >= 0.0) return;
  const web::WebGame::State state = page.game->GetState();
  if (state.loading || !state.hasZimbor || !state.canMove || state.switching) return;
  page.firstInteractiveMs = emscripten_get_now();
  page.firstInteractiveGameSeconds = page.game->GetScene().GetClock().UnscaledTime();
}

// ?cap=720p, ?cap=1080p or ?cap=none caps the resolution for this visit, as the game's option does. It
// comes after the game's first frame, in which the loader records the screen's own size and applies the
// saved game's cap.
void ApplyQueryResolutionCap(Page& page) {
  const std::optional<std::string> cap = engine::platform::web::GetQueryParameter("cap");
  if (!cap) return;
  using game::persistence::ResolutionCap;
  if (*cap == "720p") {
    game::flow::ResolutionCapUtils::SetupResolution(page.application, ResolutionCap::CapAt720p);
  } else if (*cap == "1080p") {
    game::flow::ResolutionCapUtils::SetupResolution(page.application, ResolutionCap::CapAt1080p);
  } else if (*cap == "none") {
    game::flow::ResolutionCapUtils::SetupResolution(page.application, ResolutionCap::None);
  } else {
    std::cerr << "zimbor: ?cap= takes 720p, 1080p or none, not '" << *cap << "'\n";
  }
}

std::string CssColor(const glm::vec4& color) {
  char text[8];
  const glm::ivec3 rgb = glm::ivec3(glm::round(glm::clamp(glm::vec3(color), 0.0f, 1.0f) * 255.0f));
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
  return text;
}

// The page's loading screen wears the mood the game's loader will show, this visit and the next.
void ReportLoaderMood(Page& page) {
  const auto* player = dynamic_cast<const web::PlayerGame*>(page.game.get());
  if (!player) return;
  const int preset = player->GetRun().GetSavedGame().initialColorPreset;
  if (preset == page.reportedMood) return;
  page.reportedMood = preset;
  const game::presentation::ColorsPreset colors = player->GetLoaderColors();
  const game::presentation::BackgroundColors& background = colors.backgroundColors;
  ReportMood(CssColor(background.leftTop).c_str(), CssColor(background.rightTop).c_str(),
             CssColor(background.leftBottom).c_str(), CssColor(background.rightBottom).c_str(),
             CssColor(colors.textColor).c_str());
}

void StartGame(Page& page) {
  const std::optional<std::string> level = engine::platform::web::GetQueryParameter("level");
  std::string error;
  bool started = true;
  if (level && !level->empty()) {
    auto levelGame = std::make_unique<web::LevelGame>();
    started = levelGame->Start(*level, error);
    page.game = std::move(levelGame);
  } else {
    page.game = std::make_unique<web::PlayerGame>(*page.storage);
  }
  page.game->onFirstLevelShown.Add([] { ReportGameShown(); });
  // The sound starts with the player's first touch; the mixer runs from now on either way.
  page.audio = engine::audio::web::WebAudioOutput::Open(engine::audio::Mixer::Get(page.game->GetScene()));
  if (!page.audio) std::cerr << "zimbor: this browser has no Web Audio; the game plays silent\n";
  if (!started) Fail(error);
  ReportLoaderMood(page);
}

// While nothing on screen moves, the page submits no new picture: a phone's battery is spared.
std::unique_ptr<engine::render::gl::GlRenderer> MakeRenderer() {
  auto renderer = std::make_unique<engine::render::gl::GlRenderer>();
  renderer->SetSkipsUnchangedFrames(true);
  return renderer;
}

void Frame() {
  Page& page = *g_page;
  if (page.screen.Update()) OnScreenSize(page);
  const double now = emscripten_get_now();
  const float seconds = static_cast<float>((now - page.lastFrameTime) / 1000.0);
  page.lastFrameTime = now;
  if (!page.game || page.context->IsLost()) return;
  if (page.context->TakeRestored()) {
    // Everything on the device went with the lost context; a new renderer uploads it all again.
    page.renderer.reset();
    page.renderer = MakeRenderer();
  }

  page.input.BeginFrame();
  const double started = emscripten_get_now();
  page.game->Tick(seconds);
  if (!page.ticked) {
    page.ticked = true;
    ApplyQueryResolutionCap(page);
  }
  engine::render::Camera* camera = engine::render::Camera::GetMain(page.game->GetScene());
  if (!camera) return;
  const glm::ivec2 size = page.screen.GetSize();
  camera->SetPixelSize(size);
  page.renderer->RenderFrame(page.game->GetScene(), *camera, {0, 0, size.x, size.y});
  if (page.renderer->WasLastFrameDrawn()) ++page.framesDrawn;
  if (web::IsTestHookEnabled()) NoteFrameCpu(page, emscripten_get_now() - started);
  if (web::IsTestHookEnabled()) NoteFirstInteractiveFrame(page);
  // The level in play sets the mood the next visit starts in.
  ReportLoaderMood(page);
  if (page.ownLoaderShown || !page.game->IsOwnLoaderFullyShown()) return;
  page.ownLoaderShown = true;
  ReportOwnLoaderShown();
}

}  // namespace

int main() {
  // A scripted run for the browser test stands in for the page's game (?script=).
  if (std::optional<nlohmann::json> scripted = web::RunScriptedPlayIfAsked()) {
    web::EnableTestHook();
    web::SetTestHookSource([result = *scripted](nlohmann::json& state) { state["scripted"] = result; });
    return 0;
  }
  g_page = new Page();
  Page& page = *g_page;
  if (engine::platform::web::IsQueryFlagSet("testhook")) {
    web::EnableTestHook();
    web::SetTestHookSource([&page](nlohmann::json& state) { DescribeForTest(page, state); });
  }

  // The player's game starts at the first run's resolution cap, which its loader applies anyway: sized
  // before the WebGL context exists, the canvas is not resized (its drawing buffer made again) under a
  // live one, which costs a long frame on a phone.
  const std::optional<std::string> level = engine::platform::web::GetQueryParameter("level");
  if (!level || level->empty()) {
    page.screen.SetResolution(game::flow::ResolutionCapUtils::GetCappedResolution(
        page.screen.GetNativeSize(), game::persistence::SavedGameRecord().resolutionCap));
  }

  std::string error;
  page.context = engine::render::web::WebGlContext::Create(CANVAS, error);
  if (!page.context) {
    Fail(error);
    return 1;
  }
  page.renderer = MakeRenderer();
  if (!page.renderer->IsReady()) {
    Fail("the game's shaders do not compile on this browser's WebGL 2 (" +
         page.renderer->GetDeviceDescription() + ")");
  }
  OnScreenSize(page);
  page.webInput = std::make_unique<engine::input::web::WebInput>(page.input, CANVAS);
  page.textField = std::make_unique<engine::input::web::WebTextField>(page.input);
  // A phone may have a keyboard too, and a desktop browser surely has one.
  page.input.SetKeyboardEnabled(true);
  page.lifecycle = std::make_unique<engine::platform::web::WebLifecycle>(
      page.application,
      [&page] {
        // The back key is the game's: the page stays, whatever the game makes of it.
        ++page.backPresses;
        page.webInput->PressBack();
      },
      [] {
        // The tab may be closed while hidden: whatever is in the folder goes to IndexedDB now.
        engine::storage::web::IdbStorage::RequestSync();
      });
  // A page cannot send itself to the background as a phone's app can; leaving it would end the game,
  // so the game stays where it is.
  page.application.SetHooks({[&page](glm::ivec2 size, bool) { page.screen.SetResolution(size); }, {}});

  // The saved game must be in the folder before the game reads it.
  // Whatever went wrong with the browser's storage has been said as it happened; the game starts anyway.
  engine::storage::web::IdbStorage::Mount([&page](bool) {
    page.storage = std::make_unique<engine::storage::web::IdbStorage>();
    StartGame(page);
  });

  page.lastFrameTime = emscripten_get_now();
  // The browser's animation frames drive the game; main returns and the page lives on.
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
