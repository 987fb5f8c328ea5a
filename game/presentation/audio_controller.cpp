/*
 * Plays the scene's effects, machine loops and music through audio sources on one object,
 * registered as a scene service. One-shot effects pass through PlayOneShot, which checks the
 * settings and records what was played; loops count their players and fade in and out with the
 * count. Music alternates between two channels, each with a toggler whose first state is silent
 * and second audible, and Update watches for the moment to cross-fade or to start a track that was
 * still being made. Awake builds the mixer group before the channels that use it, and Start then
 * applies authored fields and saved settings.
 */
#include "game/presentation/audio_controller.h"

#include <utility>

#include "engine/audio/mixer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/animation/utils.h"
#include "game/persistence/saved_game.h"
#include "game/presentation/colors_manager.h"
#include "game/presentation/sound_workshop.h"

namespace game::presentation {

using engine::audio::AudioSource;

AudioController* AudioController::instance(const engine::scene::Scene& scene) {
  return scene.GetService<AudioController>();
}

namespace {

constexpr const char* SFX_GROUP_NAME = "Sfx";
constexpr const char* SFX_ON_NAME = "SfxOn";
constexpr const char* SFX_OFF_NAME = "SfxOff";

}  // namespace

AudioController::~AudioController() = default;

void AudioController::Awake() {
  if (!GetScene().ClaimService(this)) {
    // The flag stops Start, which would otherwise reach for channels this duplicate never created.
    _isDuplicate = true;
    GetScene().Destroy(GetObject());
    return;
  }
  // The board's sounds come here.
  GetScene().SetService<board::ITileSounds>(this);

  engine::audio::Mixer& mixer = engine::audio::Mixer::Get(GetScene());
  // An authored group or snapshot is kept and only a missing one is made. The group comes first
  // because both snapshots set its volume.
  if (!mixerGroup) mixerGroup = &mixer.CreateGroup(SFX_GROUP_NAME);
  if (!sfxOn) {
    sfxOn = &mixer.CreateSnapshot(SFX_ON_NAME);
    sfxOn->SetVolume(*mixerGroup, 1.0f);
  }
  if (!sfxOff) {
    sfxOff = &mixer.CreateSnapshot(SFX_OFF_NAME);
    sfxOff->SetVolume(*mixerGroup, 0.0f);
  }
  CreateChannels();
  // Paused until the level controller says otherwise: effects start muted.
  UpdateSfxMixer(0.0f);
}

void AudioController::CreateChannels() {
  engine::scene::Object& object = GetObject();
  auto makeChannel = [&object] { return &object.AddBehaviour<AudioSource>(); };
  _zimborChannel = makeChannel();
  _tilesChannel = makeChannel();
  _tilesLoadUnloadChannel = makeChannel();
  _uiChannel = makeChannel();
  _uiClickChannel = makeChannel();
  for (LoopChannel& loop : _loopChannels) {
    loop.channel = makeChannel();
    loop.channel->loop = true;
    loop.toggler = std::make_unique<animation::AudioSourceToggler>();
    loop.toggler->audioSource = loop.channel;
    loop.toggler->firstToggleDuration = LOOP_FADE_DURATION;
    loop.toggler->secondToggleDuration = LOOP_FADE_DURATION;
    loop.toggler->Setup(object, true);
    loop.toggler->SetInitialState(true);
  }
  _musicChannel1 = makeChannel();
  _musicChannel2 = makeChannel();
  _musicChannel1Toggler = std::make_unique<animation::AudioSourceToggler>();
  _musicChannel2Toggler = std::make_unique<animation::AudioSourceToggler>();
  _musicChannel1Toggler->audioSource = _musicChannel1;
  _musicChannel2Toggler->audioSource = _musicChannel2;
  RouteEffectChannels();
}

// Only Zimbor, the tiles and the loops go through the group that the snapshots mute. The
// interface, load/unload and music channels are not routed here, so a pause does not silence them
// through it.
void AudioController::RouteEffectChannels() {
  _zimborChannel->outputAudioMixerGroup = mixerGroup;
  _tilesChannel->outputAudioMixerGroup = mixerGroup;
  for (LoopChannel& loop : _loopChannels) loop.channel->outputAudioMixerGroup = mixerGroup;
}

void AudioController::SetupMusicTogglers() {
  // Runs once, since a second pass would reset a fade under way. It is kept out of CreateChannels
  // so that volume and fade length are read after they have been authored; playing or stopping
  // music before Start also triggers it.
  if (_musicTogglersReady) return;
  _musicTogglersReady = true;
  for (animation::AudioSourceToggler* toggler : {_musicChannel1Toggler.get(), _musicChannel2Toggler.get()}) {
    toggler->maxVolume = musicVolume;
    toggler->firstToggleDuration = musicFadeDuration;
    toggler->secondToggleDuration = musicFadeDuration;
    toggler->Setup(GetObject(), true);
    toggler->SetInitialState(true);
  }
}

void AudioController::Start() {
  if (_isDuplicate) return;
  // Fields authored after the controller was made take effect now.
  RouteEffectChannels();
  SetupMusicTogglers();
  if (const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene())) {
    _soundsEnabled = saved->soundsEnabled;
    _musicEnabled = saved->musicEnabled;
  }
  UpdateSfxMixer(0.0f);
  // The theme is set directly rather than through SetNightMusic, as there is no track to restart
  // yet. It must be known before PlayMusicTrack picks a playlist.
  if (ColorsManager* colors = ColorsManager::instance(GetScene())) {
    _isNightMusicPlaying = colors->GetCurrentPreset().musicTheme == ColorsPreset::MusicTheme::Night;
  }
  if (_musicEnabled) PlayMusicTrack();
}

void AudioController::Update() {
  StartWaitingMusicTrack();
  CheckMusicCrossFade();
}

void AudioController::OnDestroy() {
  // A duplicate must not release the services that the live controller holds.
  if (instance(GetScene()) != this) return;
  GetScene().ReleaseService(this);
  GetScene().ReleaseService<board::ITileSounds>(this);
}

AudioSource* AudioController::GetChannel(Channel channel) const {
  switch (channel) {
    case Channel::Zimbor:
      return _zimborChannel;
    case Channel::Tiles:
      return _tilesChannel;
    case Channel::Ui:
      return _uiChannel;
    case Channel::UiClick:
      return _uiClickChannel;
    case Channel::TilesLoadUnload:
      return _tilesLoadUnloadChannel;
  }
  return nullptr;
}

// ---- Effects ----

void AudioController::Record(Channel channel, Clip clip) {
  // At the limit the older half is dropped in one go, so the list stays bounded without shifting
  // on every sound. With a limit of 100, the next record would leave 51 entries.
  if (_played.size() >= PLAYED_SFX_RECORD_LIMIT)
    _played.erase(_played.begin(), _played.begin() + PLAYED_SFX_RECORD_LIMIT / 2);
  _played.push_back({channel, std::move(clip)});
}

void AudioController::PlayOneShot(Channel channel, Clip clip) {
  // A pause is not tested here: effects sent while paused still play and are recorded, and the
  // mixer silences those routed through its group.
  if (!_soundsEnabled || _effectsHeld || !clip) return;
  if (AudioSource* source = GetChannel(channel)) source->PlayOneShot(clip);
  Record(channel, std::move(clip));
}

void AudioController::PlayClickSfx() {
  if (!_soundsEnabled || _effectsHeld || !clickSfx || !_uiClickChannel) return;
  // The click restarts rather than piling up when buttons are tapped quickly.
  _uiClickChannel->clip = clickSfx;
  _uiClickChannel->Play();
  Record(Channel::UiClick, clickSfx);
}

void AudioController::PlayUiSfx(Clip clip) {
  PlayOneShot(Channel::Ui, std::move(clip));
}

void AudioController::PlayZimborSfx(Clip clip) {
  PlayOneShot(Channel::Zimbor, std::move(clip));
}

void AudioController::PlayTileSfx(Clip clip) {
  PlayOneShot(Channel::Tiles, std::move(clip));
}

void AudioController::PlayWireSfx(Clip clip) {
  // Tested before the frame is claimed, so an empty clip does not use up the frame's one wire
  // sound.
  if (!_soundsEnabled || !clip) return;
  const std::uint64_t frame = GetScene().GetClock().FrameCount();
  // Five wires switching in the same frame make one sound, the first one's. The flag is needed
  // because before the first call the stored frame number means nothing.
  if (_hasWireSfxBeenStarted && _wireSfxFrame == frame) return;
  _hasWireSfxBeenStarted = true;
  _wireSfxFrame = frame;
  PlayTileSfx(std::move(clip));
}

void AudioController::PlayTileLoadUnloadSfx(Clip clip) {
  PlayOneShot(Channel::TilesLoadUnload, std::move(clip));
}

void AudioController::SetTileLoadUnloadPitchAndVolume(float pitch, float volume) {
  if (!_tilesLoadUnloadChannel) return;
  _tilesLoadUnloadChannel->pitch = pitch;
  _tilesLoadUnloadChannel->volume = volume;
}

// ---- Loops ----

void AudioController::PlayLoop(int loop, Clip clip) {
  if (loop < 0 || loop >= LoopChannelsCount) return;
  LoopChannel& channel = _loopChannels[static_cast<std::size_t>(loop)];
  // Two machines give 0 to 1, which fades the loop in, then 1 to 2, which changes nothing.
  // Stopping them fades it out only on the step from 1 to 0.
  if (channel.players++ > 0) return;
  // The first machine's clip is the loop's for as long as anyone wants it.
  channel.channel->clip = std::move(clip);
  channel.channel->loop = true;
  channel.toggler->SetSecond();
}

void AudioController::StopLoop(int loop) {
  if (loop < 0 || loop >= LoopChannelsCount) return;
  LoopChannel& channel = _loopChannels[static_cast<std::size_t>(loop)];
  // A stop without a matching start is ignored, so the count does not go below zero.
  if (channel.players == 0) return;
  if (--channel.players == 0) channel.toggler->SetFirst();
}

void AudioController::StopAllLoops() {
  for (int loop = 0; loop < LoopChannelsCount; ++loop) {
    LoopChannel& channel = _loopChannels[static_cast<std::size_t>(loop)];
    if (channel.players <= 0) continue;
    // With the count forced to 1, a single StopLoop brings it to zero and starts the fade-out,
    // however many players there were.
    channel.players = 1;
    StopLoop(loop);
  }
}

// ---- Settings and pause ----

void AudioController::UpdateSfxMixer(float seconds) {
  // Either reason alone mutes, so turning sounds on during a pause stays silent until OnUnpaused.
  engine::audio::MixerSnapshot* state = !_soundsEnabled || _paused ? sfxOff : sfxOn;
  if (state) state->TransitionTo(seconds);
}

void AudioController::EnableSounds() {
  _soundsEnabled = true;
  UpdateSfxMixer(SFX_MIXER_TRANSITION);
}

void AudioController::DisableSounds() {
  // New one-shots are refused from now on, while loops keep running and counting behind the muted
  // group, so a loop still wanted is heard again once sounds are enabled.
  _soundsEnabled = false;
  UpdateSfxMixer(SFX_MIXER_TRANSITION);
}

void AudioController::OnPaused() {
  _paused = true;
  UpdateSfxMixer(SFX_MIXER_TRANSITION);
}

void AudioController::OnUnpaused() {
  _paused = false;
  UpdateSfxMixer(SFX_MIXER_TRANSITION);
}

void AudioController::EnableMusic() {
  _musicEnabled = true;
  PlayMusicTrack();
}

void AudioController::DisableMusic() {
  _musicEnabled = false;
  // A delayed start does not check _musicEnabled when it fires, so it has to be cancelled here.
  CancelDelayedMusicTrackPlayback();
  StopMusicTrack();
}

void AudioController::SetNightMusic() {
  if (_isNightMusicPlaying) return;
  // Remembered even with music off, so EnableMusic later picks from the right playlist.
  _isNightMusicPlaying = true;
  if (_musicEnabled) RestartMusicTrack();
}

void AudioController::SetDayMusic() {
  if (!_isNightMusicPlaying) return;
  _isNightMusicPlaying = false;
  if (_musicEnabled) RestartMusicTrack();
}

void AudioController::SetNightMusic(bool night) {
  if (night) {
    SetNightMusic();
  } else {
    SetDayMusic();
  }
}

// ---- Music ----

AudioSource& AudioController::GetActiveMusicSource() const {
  return _isMusicChannel1Active ? *_musicChannel1 : *_musicChannel2;
}

animation::AudioSourceToggler& AudioController::GetActiveMusicToggler() const {
  return _isMusicChannel1Active ? *_musicChannel1Toggler : *_musicChannel2Toggler;
}

void AudioController::PlayMusicTrack() {
  if (!_musicChannel1) return;
  SetupMusicTogglers();
  // The track being made for this channel fades in as soon as it is whole.
  if (IsWaitingForMusicTrack()) return;
  AudioSource& channel = GetActiveMusicSource();
  animation::AudioSourceToggler& toggler = GetActiveMusicToggler();
  // A new track is taken only when the channel is fully silent. If it is still fading out, as when
  // music is switched off and quickly on again, its clip stays and SetSecond below brings it back.
  if (!toggler.IsTogglingState() && toggler.IsFirstActive()) {
    const MusicTrack* track = TakeNextTrack();
    if (track && soundWorkshop && !track->IsMade()) {
      // The old clip is dropped so that it cannot be faded in while the new track is being made.
      // Returning here leaves the cross-fade check off until StartWaitingMusicTrack has a clip.
      channel.clip = nullptr;
      _waitingTrack = *track;
      soundWorkshop->WantTrack(*track, SoundWorkshop::Need::MusicNow);
      WantNextMusicTrack();
      return;
    }
    LoadMusicClip(channel, track ? track->GetClip() : nullptr);
    WantNextMusicTrack();
  }
  // An empty playlist has nothing to fade in.
  if (!channel.clip) return;
  toggler.SetSecond();
  _monitorForMusicCrossFade = true;
}

void AudioController::LoadMusicClip(AudioSource& channel, Clip clip) {
  channel.clip = std::move(clip);
  channel.loop = false;
  if (!channel.clip) return;
  const float seconds = channel.clip->GetLength() - musicFadeDuration - CROSS_FADE_MARGIN;
  // The sample at which the next track must start, so that the fade ends before the clip does. For
  // a 120 s clip at 44100 Hz, a 2 s fade and a 1 s margin would give 117 * 44100 = 5159700. A clip
  // shorter than fade plus margin gives a negative count, and the next check cross-fades at once.
  _samplesCountToCrossFade = static_cast<int>(seconds * static_cast<float>(channel.clip->sampleRate));
}

void AudioController::StartWaitingMusicTrack() {
  if (!IsWaitingForMusicTrack() || !_waitingTrack.IsMade()) return;
  // Taking the track out also ends the waiting, so it is started only once.
  const MusicTrack track = std::exchange(_waitingTrack, MusicTrack());
  AudioSource& channel = GetActiveMusicSource();
  LoadMusicClip(channel, track.GetClip());
  if (!channel.clip) return;
  GetActiveMusicToggler().SetSecond();
  _monitorForMusicCrossFade = true;
}

void AudioController::WantNextMusicTrack() {
  if (!soundWorkshop) return;
  const std::vector<MusicTrack>& playlist = _isNightMusicPlaying ? nightMusic : music;
  const std::vector<int>& order = _isNightMusicPlaying ? _nightMusicTrackIndices : _musicTrackIndices;
  const int next = _isNightMusicPlaying ? _nextNightTrackIndex : _nextTrackIndex;
  // Only looks ahead, without advancing. An order that does not match the playlist will be
  // reshuffled by TakeNextTrack, so its next entry cannot be foretold.
  if (order.size() != playlist.size() || next < 0 || next >= static_cast<int>(order.size())) return;
  soundWorkshop->WantTrack(playlist[static_cast<std::size_t>(order[static_cast<std::size_t>(next)])],
                           SoundWorkshop::Need::MusicNext);
}

void AudioController::StopMusicTrack() {
  if (!_musicChannel1) return;
  SetupMusicTogglers();
  // A track still being made for this channel will not start.
  _waitingTrack = MusicTrack();
  GetActiveMusicToggler().SetFirst();
  _monitorForMusicCrossFade = false;
}

void AudioController::CheckMusicCrossFade() {
  if (!_monitorForMusicCrossFade || !_musicChannel1) return;
  if (GetActiveMusicSource().timeSamples < _samplesCountToCrossFade) return;
  // Stop acts on the active channel, so it must come before the flip; play then fades in the other
  // channel while the first fades out.
  StopMusicTrack();
  _isMusicChannel1Active = !_isMusicChannel1Active;
  PlayMusicTrack();
}

void AudioController::RestartMusicTrack() {
  StopMusicTrack();
  _isMusicChannel1Active = !_isMusicChannel1Active;
  // Happens when the theme changes twice within one fade. Calling PlayMusicTrack now would find
  // the channel mid-fade, keep its old clip and bring back the wrong theme's track. A whole fade
  // length is long enough to wait, as that fade has already begun.
  if (GetActiveMusicToggler().IsTogglingState()) {
    // The other channel is still fading out what it played: start once it has gone quiet.
    CancelDelayedMusicTrackPlayback();
    _delayedMusicTrackPlayback = StartRoutine(DelayedMusicTrackPlayback(musicFadeDuration));
    return;
  }
  PlayMusicTrack();
}

engine::time::Routine AudioController::DelayedMusicTrackPlayback(float delay) {
  co_await engine::time::WaitRealSeconds{delay};
  _delayedMusicTrackPlayback = {};
  PlayMusicTrack();
}

bool AudioController::HasDelayedMusicTrackPlayback() const {
  return _delayedMusicTrackPlayback.IsSet() && GetScene().GetRoutines().IsRunning(_delayedMusicTrackPlayback);
}

void AudioController::CancelDelayedMusicTrackPlayback() {
  if (_delayedMusicTrackPlayback.IsSet()) StopRoutine(_delayedMusicTrackPlayback);
  _delayedMusicTrackPlayback = {};
}

const MusicTrack* AudioController::TakeNextTrack() {
  std::vector<MusicTrack>& playlist = _isNightMusicPlaying ? nightMusic : music;
  std::vector<int>& order = _isNightMusicPlaying ? _nightMusicTrackIndices : _musicTrackIndices;
  int& next = _isNightMusicPlaying ? _nextNightTrackIndex : _nextTrackIndex;
  if (playlist.empty()) return nullptr;
  engine::random::Random& random = _random;
  // A playlist authored (or changed) after the order was made gets a fresh order.
  if (order.size() != playlist.size()) {
    order.resize(playlist.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    animation::Utils::ShuffleArray(order, random);
    next = 0;
  }
  // The index is in range: the playlist is not empty, the order has its size, and the index
  // returns to 0 on reaching the end.
  const int taken = order[static_cast<std::size_t>(next)];
  ++next;
  if (next >= static_cast<int>(order.size())) {
    // If track 1 was just taken and the reshuffle gives {1, 2, 0}, the swap below makes it {0, 2,
    // 1}. With a single track front and back are the same entry, so it repeats.
    animation::Utils::ShuffleArray(order, random);
    next = 0;
    // Never the same track twice in a row across a reshuffle.
    if (order.front() == taken) animation::Utils::Swap(order.front(), order.back());
  }
  return &playlist[static_cast<std::size_t>(taken)];
}

}  // namespace game::presentation
