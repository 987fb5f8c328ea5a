// The one place that plays sound, a single instance that outlives level loads. It owns the channels:
// one-shot channels for Zimbor, the tiles (wires included, at most one wire sound a frame), the level
// appearing and disappearing, the interface and its clicks; four machine loops shared by reference
// count (conveyor, elevator, moving platform, shredder); and two music channels that cross-fade
// through shuffled day and night playlists. Zimbor's, the tiles' and the loops' sounds go through the
// effects mixer group, which is muted while the level is paused or effects are switched off; the
// interface, the level's appearing and the music are never muted by a pause.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_group.h"
#include "engine/audio/mixer_snapshot.h"
#include "engine/random/random.h"
#include "engine/scene/behaviour.h"
#include "engine/time/routine.h"
#include "game/animation/audio_source_toggler.h"
#include "game/board/tile_sounds.h"
#include "game/common/level_params_services.h"
#include "game/presentation/music_mood.h"
#include "game/presentation/music_track.h"

namespace game::presentation {

class SoundWorkshop;

class AudioController : public engine::scene::Behaviour,
                        public IMusicMood,
                        public common::ILevelSounds,
                        public board::ITileSounds {
 public:
  using Clip = board::ITileSounds::Clip;

  enum class Channel { Zimbor, Tiles, Ui, UiClick, TilesLoadUnload };
  // What was played, on which channel, for whoever listens to the board (tests, tools).
  struct PlayedSfx {
    Channel channel = Channel::Tiles;
    Clip clip;
  };
  struct LoopChannel {
    engine::audio::AudioSource* channel = nullptr;
    std::unique_ptr<animation::AudioSourceToggler> toggler;
    int players = 0;
  };

  static constexpr int LoopChannelsCount = 4;
  // Which loop each machine uses.
  static constexpr int CONVEYOR_LOOP = 0;
  static constexpr int ELEVATOR_LOOP = 1;
  static constexpr int MOVING_PLATFORM_LOOP = 2;
  static constexpr int SHREDDER_LOOP = 3;
  // Loops fade in and out this fast, in real time.
  static constexpr float LOOP_FADE_DURATION = 0.1f;
  // The effects mixer moves between audible and muted this fast, in real time.
  static constexpr float SFX_MIXER_TRANSITION = 0.3f;
  // A track hands over to the next this long before the fade would reach its end.
  static constexpr float CROSS_FADE_MARGIN = 0.3f;
  // The record of played sounds keeps at most this many, the newest.
  static constexpr std::size_t PLAYED_SFX_RECORD_LIMIT = 4096;
  static constexpr std::uint64_t MUSIC_ORDER_SEED = 0x6D75736963ull;

  // The scene's one AudioController, or nullptr.
  static AudioController* instance(const engine::scene::Scene& scene);

  // ---- Authored ----
  // The effects group and its two states (made in the scene's mixer when none are given).
  engine::audio::MixerGroup* mixerGroup = nullptr;
  engine::audio::MixerSnapshot* sfxOn = nullptr;
  engine::audio::MixerSnapshot* sfxOff = nullptr;
  Clip clickSfx;
  Clip popupSfx;
  // The day and the night playlists.
  std::vector<MusicTrack> music;
  std::vector<MusicTrack> nightMusic;
  float musicVolume = 0.8f;
  float musicFadeDuration = 2.0f;
  // Where tracks not yet made are made, a slice each frame; a track then starts once it is whole.
  // Without one a track is made at once when it is first played.
  SoundWorkshop* soundWorkshop = nullptr;

  ~AudioController() override;
  // Becomes the instance (a later copy destroys its own object) and makes the channels.
  void Awake() override;
  // Copies the sound and music settings from the saved game, takes the music theme of the colour
  // mood on screen, and starts the music when it is on.
  void Start() override;
  // A track that was being made starts once it is whole; the cross-fade check.
  void Update() override;
  void OnDestroy() override;

  // ---- Effects ----
  // Every Play... plays nothing when effects are off or the clip is missing.
  void PlayClickSfx();
  void PlayPopupSfx() { PlayUiSfx(popupSfx); }
  void PlayUiSfx(Clip clip) override;
  void PlayZimborSfx(Clip clip);
  void PlayTileSfx(Clip clip) override;
  // PlayTileSfx, at most once a frame: many wires switching together sound as one.
  void PlayWireSfx(Clip clip) override;
  void PlayTileLoadUnloadSfx(Clip clip) override;
  // The level-loading channel follows the speed of the level animations.
  void SetTileLoadUnloadPitchAndVolume(float pitch, float volume) override;

  // ---- Machine loops: each sounds while at least one machine wants it ----
  void PlayConveyorLoop(Clip clip) { PlayLoop(CONVEYOR_LOOP, std::move(clip)); }
  void StopConveyorLoop() { StopLoop(CONVEYOR_LOOP); }
  void PlayElevatorLoop(Clip clip) { PlayLoop(ELEVATOR_LOOP, std::move(clip)); }
  void StopElevatorLoop() { StopLoop(ELEVATOR_LOOP); }
  void PlayMovingPlatformLoop(Clip clip) { PlayLoop(MOVING_PLATFORM_LOOP, std::move(clip)); }
  void StopMovingPlatformLoop() { StopLoop(MOVING_PLATFORM_LOOP); }
  void PlayShredderLoop(Clip clip) { PlayLoop(SHREDDER_LOOP, std::move(clip)); }
  void StopShredderLoop() { StopLoop(SHREDDER_LOOP); }
  void PlayMachineLoop(MachineLoop loop, Clip clip) override {
    PlayLoop(static_cast<int>(loop), std::move(clip));
  }
  void StopMachineLoop(MachineLoop loop) override { StopLoop(static_cast<int>(loop)); }
  // Every loop with users fades out (the level is going away).
  void StopAllLoops() override;

  // ---- Settings and pause ----
  void EnableSounds();
  void DisableSounds();
  void EnableMusic();
  void DisableMusic();
  void SetDayMusic();
  void SetNightMusic();
  // The level controller's pause: effects are muted while paused.
  void OnPaused() override;
  void OnUnpaused() override;
  void HoldEffects(bool held) override { _effectsHeld = held; }

  // ---- The colour moods' view of the music ----
  bool IsNightMusicPlaying() const override { return _isNightMusicPlaying; }
  void SetNightMusic(bool night) override;

  // ---- Reading ----
  bool AreSoundsEnabled() const { return _soundsEnabled; }
  bool IsMusicEnabled() const { return _musicEnabled; }
  bool IsPaused() const { return _paused; }
  const LoopChannel& GetLoopChannel(int loop) const { return _loopChannels[static_cast<std::size_t>(loop)]; }
  // The music channel now fading in or playing (1 or 2) and its source.
  int GetActiveMusicChannel() const { return _isMusicChannel1Active ? 1 : 2; }
  engine::audio::AudioSource* GetMusicChannel(int channel) const {
    return channel == 1 ? _musicChannel1 : _musicChannel2;
  }
  bool IsMonitoringForMusicCrossFade() const { return _monitorForMusicCrossFade; }
  // A track is being made for the active channel and fades in once it is whole.
  bool IsWaitingForMusicTrack() const { return !_waitingTrack.IsEmpty(); }
  int GetSamplesCountToCrossFade() const { return _samplesCountToCrossFade; }
  bool HasDelayedMusicTrackPlayback() const;
  engine::audio::AudioSource* GetChannel(Channel channel) const;
  const std::vector<PlayedSfx>& GetPlayedSfx() const { return _played; }
  void ClearPlayedSfx() { _played.clear(); }

 private:
  void CreateChannels();
  void RouteEffectChannels();
  void SetupMusicTogglers();
  void PlayOneShot(Channel channel, Clip clip);
  void Record(Channel channel, Clip clip);
  void UpdateSfxMixer(float seconds);

  void PlayLoop(int loop, Clip clip);
  void StopLoop(int loop);

  engine::audio::AudioSource& GetActiveMusicSource() const;
  animation::AudioSourceToggler& GetActiveMusicToggler() const;
  void PlayMusicTrack();
  void LoadMusicClip(engine::audio::AudioSource& channel, Clip clip);
  void StartWaitingMusicTrack();
  // The workshop makes the track after the one taken, so it is whole by the cross-fade.
  void WantNextMusicTrack();
  void StopMusicTrack();
  void RestartMusicTrack();
  void CheckMusicCrossFade();
  void CancelDelayedMusicTrackPlayback();
  engine::time::Routine DelayedMusicTrackPlayback(float delay);
  // The next track of the playlist in use, through its shuffled order; none for an empty playlist.
  const MusicTrack* TakeNextTrack();

  bool _soundsEnabled = true;
  bool _musicEnabled = true;
  bool _paused = true;
  // An undo rebuilds the board unheard.
  bool _effectsHeld = false;
  bool _isDuplicate = false;

  engine::audio::AudioSource* _zimborChannel = nullptr;
  engine::audio::AudioSource* _tilesChannel = nullptr;
  engine::audio::AudioSource* _tilesLoadUnloadChannel = nullptr;
  engine::audio::AudioSource* _uiChannel = nullptr;
  engine::audio::AudioSource* _uiClickChannel = nullptr;
  std::array<LoopChannel, LoopChannelsCount> _loopChannels;

  engine::audio::AudioSource* _musicChannel1 = nullptr;
  engine::audio::AudioSource* _musicChannel2 = nullptr;
  std::unique_ptr<animation::AudioSourceToggler> _musicChannel1Toggler;
  std::unique_ptr<animation::AudioSourceToggler> _musicChannel2Toggler;
  bool _musicTogglersReady = false;
  bool _isMusicChannel1Active = true;
  MusicTrack _waitingTrack;

  bool _monitorForMusicCrossFade = false;
  int _samplesCountToCrossFade = 0;
  std::vector<int> _musicTrackIndices;
  int _nextTrackIndex = 0;
  std::vector<int> _nightMusicTrackIndices;
  int _nextNightTrackIndex = 0;
  bool _isNightMusicPlaying = false;
  engine::time::RoutineHandle _delayedMusicTrackPlayback;
  // The playing orders draw from a source of their own: whether music plays never changes what the
  // board's random source gives, so the same moves replay the same.
  engine::random::Random _random{MUSIC_ORDER_SEED};

  // The frame in which a wire sound last started (the once-a-frame rule), or none yet.
  std::uint64_t _wireSfxFrame = 0;
  bool _hasWireSfxBeenStarted = false;

  std::vector<PlayedSfx> _played;
};

}  // namespace game::presentation
