// Zimbor's touch and keyboard input against a stand-in Zimbor that rolls and bumps for fixed real times
// and asks for the continued move the way the real one does: which swipes count and which way they go,
// continued movement while the finger stays down, the cool-down after a bump, the camera's view turns.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "game/player/zimbor_input.h"
#include "game/presentation/camera_controller.h"

namespace game::player {
namespace {

using board::TileDirection;
using engine::input::Key;
using engine::time::Routine;

constexpr float FRAME = 1.0f / 64.0f;
constexpr TileDirection L = TileDirection::Left, T = TileDirection::Top, R = TileDirection::Right,
                        B = TileDirection::Bottom;

// Rolls take 0.25 s and bumps 0.125 s of real time; requests while moving are ignored, as Zimbor does.
class StandInZimbor : public engine::scene::Behaviour {
 public:
  struct Move {
    bool bump;
    TileDirection direction;
    double time;
  };

  ZimborInput input;
  std::set<TileDirection> walls;
  bool canMove = true;
  std::vector<TileDirection> requests;
  std::vector<Move> moves;

  void Awake() override {
    input.blockedMoveCooldown = 0.25f;
    input.Setup(*this);
    input.SetOnMoveRequested([this](TileDirection direction) { TryMoveInDirection(direction); });
    input.SetIsMovingDelegate([this](TileDirection& direction) {
      direction = _direction;
      return _isAnimating;
    });
  }
  void Update() override { input.Update(); }

  std::vector<TileDirection> Rolls() const {
    std::vector<TileDirection> rolls;
    for (const Move& move : moves) {
      if (!move.bump) rolls.push_back(move.direction);
    }
    return rolls;
  }

 private:
  void TryMoveInDirection(TileDirection direction) {
    requests.push_back(direction);
    if (!_isAnimating && canMove) MoveInDirection(direction);
  }
  void MoveInDirection(TileDirection direction) {
    _isAnimating = true;
    _direction = direction;
    const bool bump = walls.contains(direction);
    moves.push_back({bump, direction, GetScene().GetClock().UnscaledTime()});
    StartRoutine(bump ? Bump(direction) : Roll());
  }
  Routine Roll() {
    co_await engine::time::WaitRealSeconds{0.25f};
    _isAnimating = false;
    TileDirection next = TileDirection::Left;
    if (input.GetContinuedMoveDirection(next) && canMove) MoveInDirection(next);
  }
  Routine Bump(TileDirection direction) {
    co_await engine::time::WaitRealSeconds{0.125f};
    _isAnimating = false;
    input.BlockedMoveHasFinished(direction);
  }

  bool _isAnimating = false;
  TileDirection _direction = TileDirection::Left;
};

class ZimborInputTest : public ::testing::Test {
 protected:
  // A portrait screen, so that swipes are measured per axis.
  static constexpr glm::vec2 SCREEN{1000.0f, 2000.0f};
  static constexpr glm::vec2 CENTRE{0.5f, 0.5f};

  ZimborInputTest() {
    device.SetScreenSize(glm::ivec2(SCREEN));
    zimbor = &scene.CreateObject("Zimbor").AddBehaviour<StandInZimbor>();
  }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      device.BeginFrame();
      loop.Tick(FRAME);
    }
  }
  // Finger 0 at a normalised screen point.
  void Down(glm::vec2 point, int finger = 0) {
    device.PressFinger(finger, point * SCREEN);
    Frames();
  }
  void MoveTo(glm::vec2 point, int finger = 0) {
    device.MoveFinger(finger, point * SCREEN);
    Frames();
  }
  void Up(glm::vec2 point, int finger = 0) {
    device.ReleaseFinger(finger, point * SCREEN);
    Frames();
  }
  // A swipe towards the top-left corner: screen Left.
  static glm::vec2 UpLeft(float length) { return glm::normalize(glm::vec2(-1, 1)) * length; }
  static glm::vec2 UpRight(float length) { return glm::normalize(glm::vec2(1, 1)) * length; }

  engine::input::Input device;
  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
  StandInZimbor* zimbor = nullptr;
};

TEST_F(ZimborInputTest, ASwipeGoesAlongTheFirstDiagonalWithinReach) {
  const struct {
    float degrees;  // swipe angle on screen, counter-clockwise from the right
    TileDirection requested;
  } cases[] = {
      {135, L},
      {45, T},
      {315, R},
      {225, B},
      // On the screen axes two diagonals reach, and the earlier of Left, Top, Right, Bottom wins.
      {90, L},
      {0, T},
      {270, R},
      {180, L},
      // Just off an axis only the nearer diagonal (within about 45.6 degrees) reaches.
      {89, T},
      {91, L},
      {269, B},
      {271, R},
      {1, T},
      {359, R},
  };
  for (const auto& c : cases) {
    zimbor->requests.clear();
    const float radians = glm::radians(c.degrees);
    Down(CENTRE);
    const glm::vec2 end = CENTRE + 0.04f * glm::vec2(std::cos(radians), std::sin(radians));
    MoveTo(end);
    Up(end);
    Frames(20);  // the roll ends; the lifted finger asks for nothing more
    EXPECT_EQ(zimbor->requests, std::vector<TileDirection>{c.requested}) << c.degrees;
  }
}

TEST_F(ZimborInputTest, ASwipeShorterThanTheSwipeLengthDoesNothingEvenWhenTheFingerLifts) {
  const struct {
    glm::vec2 travel;  // normalised
    bool moves;
  } cases[] = {
      {{0.0f, 0.029f}, false},                                                    // 58 px on the tall axis
      {{0.0f, 0.031f}, true},   {{0.029f, 0.0f}, false}, {{0.031f, 0.0f}, true},  // 31 px on the short axis
      {UpLeft(0.0295f), false},
  };
  for (const auto& c : cases) {
    zimbor->requests.clear();
    Down(CENTRE);
    MoveTo(CENTRE + c.travel);
    Up(CENTRE + c.travel);
    Frames(20);
    EXPECT_EQ(zimbor->requests.size(), c.moves ? 1u : 0u) << c.travel.x << "," << c.travel.y;
  }
  // A swipe whose whole travel arrives with the lift still counts.
  zimbor->requests.clear();
  Down(CENTRE);
  Up(CENTRE + UpRight(0.04f));
  EXPECT_EQ(zimbor->requests, std::vector<TileDirection>{T});
}

TEST_F(ZimborInputTest, AfterTheScreenTurnsSwipesAreMeasuredAgainstItsNewSize) {
  engine::platform::Application application;
  application.SetScreenSize(glm::ivec2(SCREEN));
  // Zimbor arrives once the application is there, as in the game.
  scene.Destroy(zimbor->GetObject());
  zimbor = &scene.CreateObject("Zimbor").AddBehaviour<StandInZimbor>();
  Frames();
  // 58 px up is too short on the 2000 px tall screen...
  const glm::vec2 start(500.0f, 500.0f);
  const glm::vec2 end = start + glm::vec2(0.0f, 58.0f);
  const auto swipe = [&] {
    device.PressFinger(0, start);
    Frames();
    device.MoveFinger(0, end);
    Frames();
    device.ReleaseFinger(0, end);
    Frames(20);
  };
  swipe();
  EXPECT_TRUE(zimbor->requests.empty());
  // ...and long enough once the screen is 1000 px tall.
  application.SetScreenSize({2000, 1000});
  swipe();
  EXPECT_EQ(zimbor->requests.size(), 1u);
}

TEST_F(ZimborInputTest, ASwipeUnderWayWhenTheScreenTurnsGoesWhereItStarted) {
  engine::platform::Application application;
  application.SetScreenSize(glm::ivec2(SCREEN));
  scene.Destroy(zimbor->GetObject());
  zimbor = &scene.CreateObject("Zimbor").AddBehaviour<StandInZimbor>();
  Frames();
  const struct {
    glm::vec2 before;  // travelled before the turn, normalised to the upright screen
    std::vector<TileDirection> requested;
  } cases[] = {
      {UpRight(0.02f), {T}},  // short of a swipe, but two thirds of one: it counts
      {UpLeft(0.02f), {L}},
      {UpLeft(0.04f), {L}},  // a whole swipe already: one roll, none more for the turn
      {UpRight(0.01f), {}},  // too little to tell
  };
  bool upright = true;
  for (const auto& c : cases) {
    zimbor->requests.clear();
    const glm::vec2 size = upright ? SCREEN : glm::vec2(SCREEN.y, SCREEN.x);
    device.PressFinger(0, CENTRE * size);
    Frames();
    device.MoveFinger(0, (CENTRE + c.before) * size);
    Frames();
    // The phone turns; in the turned screen's pixels the finger seems to jump far the other way.
    upright = !upright;
    const glm::vec2 turned = upright ? SCREEN : glm::vec2(SCREEN.y, SCREEN.x);
    application.SetScreenSize(glm::ivec2(turned));
    device.MoveFinger(0, glm::vec2(0.1f, 0.1f) * turned);
    Frames();
    device.ReleaseFinger(0, glm::vec2(0.05f, 0.05f) * turned);
    Frames(40);
    EXPECT_EQ(zimbor->requests, c.requested) << c.before.x << "," << c.before.y;
  }
}

TEST_F(ZimborInputTest, AHeldFingerKeepsRollingAndLiftingItStopsAfterTheRollInProgress) {
  Down(CENTRE);
  MoveTo(CENTRE + UpLeft(0.04f));
  Frames(16 * 3 + 4);  // three whole rolls and into the fourth
  EXPECT_EQ(zimbor->Rolls(), (std::vector<TileDirection>{L, L, L, L}));
  EXPECT_EQ(zimbor->requests.size(), 1u);  // the continuation carries the rest
  Up(CENTRE + UpLeft(0.04f));
  Frames(60);
  EXPECT_EQ(zimbor->Rolls().size(), 4u);
}

TEST_F(ZimborInputTest, ASwipeDuringARollChoosesTheNextRollEvenIfTheFingerLiftsAtOnce) {
  Down(CENTRE);
  const glm::vec2 turn = CENTRE + UpLeft(0.04f);
  MoveTo(turn);
  Frames(4);
  MoveTo(turn + UpRight(0.04f));
  Up(turn + UpRight(0.04f));
  Frames(60);
  EXPECT_EQ(zimbor->Rolls(), (std::vector<TileDirection>{L, T}));
}

TEST_F(ZimborInputTest, ASwipeTheWayOfTheRunningContinuationSendsNoRequest) {
  zimbor->canMove = false;  // the tile holds Zimbor: it stands still, the swipe is remembered
  Down(CENTRE);
  glm::vec2 finger = CENTRE + UpLeft(0.04f);
  MoveTo(finger);
  finger += UpLeft(0.04f);
  MoveTo(finger);
  EXPECT_EQ(zimbor->requests, std::vector<TileDirection>{L});
  finger += UpRight(0.04f);
  MoveTo(finger);
  EXPECT_EQ(zimbor->requests, (std::vector<TileDirection>{L, T}));
}

TEST_F(ZimborInputTest, AHeldSwipeIntoAWallBumpsAgainAfterEachCoolDown) {
  zimbor->walls = {L};
  Down(CENTRE);
  const glm::vec2 finger = CENTRE + UpLeft(0.04f);
  MoveTo(finger);
  Frames(64);  // one second
  const auto& moves = zimbor->moves;
  ASSERT_EQ(moves.size(), 3u);
  for (std::size_t i = 1; i < moves.size(); ++i) {
    EXPECT_TRUE(moves[i].bump);
    // The bump itself, then the cool-down.
    EXPECT_NEAR(moves[i].time - moves[i - 1].time, 0.125 + 0.25, 1.5 * FRAME) << i;
  }
  // Swiping another way during the cool-down moves at once.
  Frames(4);  // the last bump is over, its cool-down runs
  ASSERT_EQ(moves.size(), 3u);
  const double swipedAt = scene.GetClock().UnscaledTime() + FRAME;
  MoveTo(finger + UpRight(0.04f));
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_FALSE(moves[3].bump);
  EXPECT_EQ(moves[3].direction, T);
  EXPECT_DOUBLE_EQ(moves[3].time, swipedAt);
}

TEST_F(ZimborInputTest, ASwipeIntoTheWallDuringTheCoolDownWaitsForTheRetry) {
  zimbor->walls = {L};
  Down(CENTRE);
  MoveTo(CENTRE + UpLeft(0.04f));
  Up(CENTRE + UpLeft(0.04f));
  Frames(10);  // bumped, cool-down running, finger up
  ASSERT_EQ(zimbor->moves.size(), 1u);
  Down(CENTRE);
  MoveTo(CENTRE + UpLeft(0.04f));
  EXPECT_EQ(zimbor->requests.size(), 1u);  // no request now...
  Frames(16);
  ASSERT_EQ(zimbor->moves.size(), 2u);  // ...but the retry at the end of the cool-down bumps again
  EXPECT_NEAR(zimbor->moves[1].time - zimbor->moves[0].time, 0.375, 1.5 * FRAME);
}

TEST_F(ZimborInputTest, OnlyTheFirstFingerSteers) {
  Down(CENTRE, 0);
  Down({0.2f, 0.2f}, 1);
  MoveTo(glm::vec2(0.2f, 0.2f) + UpLeft(0.1f), 1);
  Up(glm::vec2(0.2f, 0.2f) + UpLeft(0.1f), 1);
  EXPECT_TRUE(zimbor->requests.empty());
  MoveTo(CENTRE + UpRight(0.04f), 0);
  EXPECT_EQ(zimbor->requests, std::vector<TileDirection>{T});
}

// A button in the lower left quarter of the screen, with the interface's pointer running as in the game.
TEST_F(ZimborInputTest, ATouchStartingOnAButtonIsNeverASwipeAndASwipeFromTheBoardPressesNoButton) {
  auto& canvas = scene.CreateObject("canvas").AddBehaviour<engine::ui::Canvas>();
  canvas.referenceResolution = SCREEN;
  canvas.SetScreenSize(glm::ivec2(SCREEN));
  auto& buttonObject = scene.CreateObject("restartLevelButton");
  buttonObject.transform.SetParent(&canvas.GetTransform(), false);
  buttonObject.AddBehaviour<engine::ui::RectTransform>().SetStretched({0.1f, 0.1f}, {0.4f, 0.4f});
  buttonObject.AddBehaviour<engine::ui::Image>();
  auto& button = buttonObject.AddBehaviour<engine::ui::Button>();
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  scene.CreateObject("pointer").AddBehaviour<engine::ui::Pointer>();
  const glm::vec2 onButton{0.25f, 0.25f};

  // A swipe's length that starts on the button and runs out over the board: no move, no click.
  Down(onButton);
  MoveTo(onButton + UpRight(0.3f));
  MoveTo(onButton + UpRight(0.5f));
  Up(onButton + UpRight(0.5f));
  EXPECT_TRUE(zimbor->requests.empty());
  EXPECT_EQ(clicks, 0);

  // A tap on it clicks and moves nothing, even with a little wobble of the finger.
  Down(onButton);
  MoveTo(onButton + UpLeft(0.02f));
  Up(onButton + UpLeft(0.02f));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(zimbor->requests.empty());

  // A swipe from the board that ends on the button moves Zimbor and clicks nothing.
  const glm::vec2 start = onButton + UpRight(0.3f);
  Down(start);
  MoveTo(onButton);
  Up(onButton);
  EXPECT_EQ(zimbor->requests, std::vector<TileDirection>{B});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.IsPressed());

  // With the button hidden its place is board again.
  buttonObject.SetActive(false);
  Frames(40);
  Down(onButton);
  MoveTo(onButton + UpRight(0.04f));
  EXPECT_EQ(zimbor->requests, (std::vector<TileDirection>{B, T}));
}

TEST_F(ZimborInputTest, TheCamerasViewTurnDecidesTheBoardDirection) {
  auto& camera = scene.CreateObject("Camera").AddBehaviour<presentation::CameraController>();
  camera.RotateLeft();
  Down(CENTRE);
  MoveTo(CENTRE + UpLeft(0.04f));
  EXPECT_EQ(zimbor->requests, std::vector<TileDirection>{T});
}

TEST_F(ZimborInputTest, KeysMoveOnlyWhereTheKeyboardIsSwitchedOn) {
  const struct {
    std::vector<Key> pressed;
    TileDirection requested;
  } cases[] = {
      {{Key::LeftArrow}, L}, {{Key::A}, L}, {{Key::RightArrow}, R}, {{Key::D}, R},
      {{Key::UpArrow}, T},   {{Key::W}, T}, {{Key::DownArrow}, B},  {{Key::S}, B},
      {{Key::D, Key::A}, L},  // tested left, right, up, down: the first match only
      {{Key::S, Key::W}, T},
  };
  device.PressKey(Key::A);
  Frames();
  device.ReleaseKey(Key::A);
  Frames(20);
  EXPECT_TRUE(zimbor->requests.empty());

  device.SetKeyboardEnabled(true);
  for (const auto& c : cases) {
    zimbor->requests.clear();
    for (Key key : c.pressed) device.PressKey(key);
    Frames();
    for (Key key : c.pressed) device.ReleaseKey(key);
    Frames(20);
    EXPECT_EQ(zimbor->requests, std::vector<TileDirection>{c.requested}) << static_cast<int>(c.pressed[0]);
  }
}

TEST_F(ZimborInputTest, AHeldKeyKeepsRollingUntilTheKeyOfTheRollingDirectionComesUp) {
  device.SetKeyboardEnabled(true);
  auto& camera = scene.CreateObject("Camera").AddBehaviour<presentation::CameraController>();
  camera.RotateLeft();
  device.PressKey(Key::W);
  Frames(16 * 2 + 4);
  EXPECT_EQ(zimbor->Rolls(), (std::vector<TileDirection>{R, R, R}));  // in the turned view Top is Right
  device.PressKey(Key::D);                                            // W still held
  Frames(16 * 2);
  // Letting go of W no longer stops anything: D (Right, turned to Bottom) drives the rolling now.
  device.ReleaseKey(Key::W);
  Frames(16 * 2);
  EXPECT_EQ(zimbor->Rolls(), (std::vector<TileDirection>{R, R, R, B, B, B, B}));
  device.ReleaseKey(Key::D);
  Frames(60);
  EXPECT_EQ(zimbor->Rolls().size(), 7u);
}

}  // namespace
}  // namespace game::player
