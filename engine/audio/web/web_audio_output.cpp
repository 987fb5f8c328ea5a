#include "engine/audio/web/web_audio_output.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/audio/mixer.h"

namespace engine::audio::web {

namespace {

// Makes the page's audio: the context at the mixer's rate, the player that takes queued blocks of
// interleaved stereo (in a worklet made from a source of its own, or else a script processor), and the
// gesture listeners that start it. 0 where there is no Web Audio.
// clang-format off
EM_JS(int, CreatePageAudio, (int sampleRate), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  var audio = {
    context : null,
    node : null,
    ready : false,
    // Frames handed to the player, and the context's frame count when counting began.
    sent : 0,
    base : 0,
    underruns : 0,
    hidden : document.hidden,
  };
  Module.zimborAudio = audio;
  var WORKLET = [
    "class ZimborPlayer extends AudioWorkletProcessor {",
    "  constructor() {",
    "    super();",
    "    this.queue = []; this.offset = 0; this.starved = false;",
    "    this.port.onmessage = (event) => { this.queue.push(event.data); this.starved = false; };",
    "  }",
    "  process(inputs, outputs) {",
    "    const left = outputs[0][0]; const right = outputs[0][1] || outputs[0][0];",
    "    for (let i = 0; i < left.length; i++) {",
    "      const block = this.queue[0];",
    "      if (!block) {",
    "        left[i] = 0; right[i] = 0;",
    "        if (!this.starved) { this.starved = true; this.port.postMessage('underrun'); }",
    "        continue;",
    "      }",
    "      left[i] = block[this.offset]; right[i] = block[this.offset + 1];",
    "      this.offset += 2;",
    "      if (this.offset >= block.length) { this.queue.shift(); this.offset = 0; }",
    "    }",
    "    return true;",
    "  }",
    "}",
    "registerProcessor('zimbor-player', ZimborPlayer);",
  ].join("\n");

  function playWithScriptProcessor() {
    var queue = [];
    var offset = 0;
    var node = audio.context.createScriptProcessor(1024, 0, 2);
    node.onaudioprocess = function(event) {
      var left = event.outputBuffer.getChannelData(0);
      var right = event.outputBuffer.getChannelData(1);
      for (var i = 0; i < left.length; i++) {
        var block = queue[0];
        if (!block) {
          left[i] = 0;
          right[i] = 0;
          continue;
        }
        left[i] = block[offset];
        right[i] = block[offset + 1];
        offset += 2;
        if (offset >= block.length) {
          queue.shift();
          offset = 0;
        }
      }
    };
    node.connect(audio.context.destination);
    audio.post = function(block) {
      queue.push(block);
    };
    audio.ready = true;
  }

  function start() {
    if (audio.context) {
      if (audio.context.state !== "running" && !audio.hidden) audio.context.resume();
      return;
    }
    try {
      audio.context = new Context({sampleRate : sampleRate, latencyHint : "interactive"});
    } catch (error) {
      audio.context = new Context();
    }
    audio.context.resume();
    if (audio.context.audioWorklet && window.AudioWorkletNode) {
      var url = URL.createObjectURL(new Blob([WORKLET], {type : "text/javascript"}));
      audio.context.audioWorklet.addModule(url)
          .then(function() {
            audio.node = new AudioWorkletNode(audio.context, "zimbor-player", {outputChannelCount : [2]});
            audio.node.port.onmessage = function() {
              audio.underruns++;
            };
            audio.node.connect(audio.context.destination);
            audio.post = function(block) {
              audio.node.port.postMessage(block, [block.buffer]);
            };
            audio.ready = true;
          })
          .catch(function(error) {
            console.warn("zimbor: no audio worklet (" + error + "); a script processor plays instead");
            playWithScriptProcessor();
          });
    } else {
      playWithScriptProcessor();
    }
  }
  // The gestures that let a page make sound; touchend rather than touchstart, which does not count.
  ["touchend", "pointerup", "mouseup", "keydown", "click"].forEach(function(name) {
    window.addEventListener(name, start, {capture : true, passive : true});
  });
  document.addEventListener("visibilitychange", function() {
    audio.hidden = document.hidden;
    if (!audio.context) return;
    if (audio.hidden) {
      audio.context.suspend();
    } else {
      audio.context.resume();
    }
  });
  return 1;
});
// clang-format on

// Frames to mix now to keep `ahead` frames queued; -1 while nothing plays (the sound is dropped).
// clang-format off
EM_JS(int, PageAudioWanted, (int ahead, int maxAhead), {
  var audio = Module.zimborAudio;
  if (!audio || !audio.ready || audio.hidden || audio.context.state !== "running") return -1;
  var played = Math.floor(audio.context.currentTime * audio.context.sampleRate);
  var queued = audio.sent - (played - audio.base);
  if (queued < 0) {
    // The speakers ran ahead of us (a long frame, or the first block): count from now.
    audio.base = played;
    audio.sent = 0;
    queued = 0;
  }
  return Math.max(0, Math.min(ahead, maxAhead) - queued);
});

EM_JS(void, PageAudioPlay, (const float* samples, int count), {
  var audio = Module.zimborAudio;
  if (!audio || !audio.post) return;
  audio.post(HEAPF32.slice(samples >> 2, (samples >> 2) + count));
  audio.sent += count / 2;
});

EM_JS(int, PageAudioState, (int which), {
  var audio = Module.zimborAudio;
  if (!audio) return 0;
  if (which == 0) return audio.ready && !audio.hidden && audio.context.state === "running" ? 1 : 0;
  return audio.underruns;
});

EM_JS(void, ClosePageAudio, (), {
  var audio = Module.zimborAudio;
  if (audio && audio.context) audio.context.close();
  Module.zimborAudio = null;
});
// clang-format on

}  // namespace

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open(Mixer& mixer) {
  if (!CreatePageAudio(Mixer::SAMPLE_RATE)) return nullptr;
  return std::unique_ptr<WebAudioOutput>(new WebAudioOutput(mixer));
}

WebAudioOutput::~WebAudioOutput() {
  ClosePageAudio();
}

bool WebAudioOutput::IsPlaying() {
  return PageAudioState(0) != 0;
}
int WebAudioOutput::GetUnderrunCount() {
  return PageAudioState(1);
}

void WebAudioOutput::Pump(Mixer& mixer, float seconds) {
  const double frameSeconds = std::clamp(static_cast<double>(seconds), 0.0, 0.1);
  // A little more than this frame again, in case the next one is late.
  const double ahead = std::clamp(1.5 * frameSeconds, static_cast<double>(MIN_AHEAD_SECONDS),
                                  static_cast<double>(MAX_AHEAD_SECONDS));
  const int wanted = PageAudioWanted(static_cast<int>(ahead * Mixer::SAMPLE_RATE),
                                     static_cast<int>(MAX_AHEAD_SECONDS * Mixer::SAMPLE_RATE));
  int frames = wanted;
  if (wanted < 0) {
    // Nobody listens: the frame's worth is mixed all the same, and dropped.
    _owedFrames += frameSeconds * Mixer::SAMPLE_RATE;
    frames = static_cast<int>(_owedFrames);
    _owedFrames -= frames;
  } else {
    _owedFrames = 0.0;
  }
  if (frames <= 0) return;
  _block.resize(static_cast<std::size_t>(frames) * Mixer::CHANNELS);
  mixer.Mix(_block);
  if (wanted > 0) PageAudioPlay(_block.data(), static_cast<int>(_block.size()));
}

}  // namespace engine::audio::web
