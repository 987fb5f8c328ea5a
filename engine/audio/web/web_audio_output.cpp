#include "engine/audio/web/web_audio_output.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/audio/mixer.h"

namespace engine::audio::web {

namespace {

// Makes the page's audio: the context (at the mixer's rate where the browser allows it), the player
// that takes queued blocks of interleaved stereo (in a worklet, or else a script processor; both read
// through the same queue, which also converts the rate when the context has another), and the gesture
// listeners that start it. 0 where there is no Web Audio.
// clang-format off
EM_JS(int, CreatePageAudio, (int sampleRate), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  var audio = {
    rate : sampleRate,
    context : null,
    ready : false,
    // Frames handed to the player, and the frame count (at the mixer's rate) when counting began.
    sent : 0,
    base : 0,
    underruns : 0,
    hidden : document.hidden,
  };
  Module.zimborAudio = audio;
  // The queue: blocks of interleaved stereo at the mixer's rate, read `step` source frames per output
  // frame with linear interpolation. read() fills both channels and says whether it ran short.
  var QUEUE = [
    "class ZimborQueue {",
    "  constructor(step) { this.blocks = []; this.offset = 0; this.fraction = 0; this.step = step; }",
    "  push(block) { this.blocks.push(block); }",
    "  read(left, right) {",
    "    let short = false;",
    "    for (let i = 0; i < left.length; i++) {",
    "      const block = this.blocks[0];",
    "      if (!block) { left[i] = 0; right[i] = 0; short = true; continue; }",
    "      let next = block; let at = this.offset + 2;",
    "      if (at >= block.length) { next = this.blocks[1] || block; at = this.blocks[1] ? 0 : this.offset; }",
    "      const t = this.fraction;",
    "      left[i] = block[this.offset] + (next[at] - block[this.offset]) * t;",
    "      right[i] = block[this.offset + 1] + (next[at + 1] - block[this.offset + 1]) * t;",
    "      this.fraction += this.step;",
    "      while (this.fraction >= 1) {",
    "        this.fraction -= 1; this.offset += 2;",
    "        if (this.offset >= this.blocks[0].length) {",
    "          this.blocks.shift(); this.offset = 0;",
    "          if (this.blocks.length === 0) { this.fraction = 0; break; }",
    "        }",
    "      }",
    "    }",
    "    return short;",
    "  }",
    "}",
  ].join("\n");
  var WORKLET = QUEUE + "\n" + [
    "class ZimborPlayer extends AudioWorkletProcessor {",
    "  constructor(options) {",
    "    super();",
    "    this.queue = new ZimborQueue(options.processorOptions.step); this.starved = false;",
    "    this.port.onmessage = (event) => { this.queue.push(event.data); this.starved = false; };",
    "  }",
    "  process(inputs, outputs) {",
    "    const left = outputs[0][0]; const right = outputs[0][1] || new Float32Array(left.length);",
    "    if (this.queue.read(left, right) && !this.starved) { this.starved = true; this.port.postMessage('underrun'); }",
    "    return true;",
    "  }",
    "}",
    "registerProcessor('zimbor-player', ZimborPlayer);",
  ].join("\n");

  function playWithScriptProcessor(step) {
    var queue = new (new Function(QUEUE + "\nreturn ZimborQueue;")())(step);
    var starved = false;
    var node = audio.context.createScriptProcessor(1024, 0, 2);
    node.onaudioprocess = function(event) {
      var short = queue.read(event.outputBuffer.getChannelData(0), event.outputBuffer.getChannelData(1));
      if (short && !starved) audio.underruns++;
      starved = short;
    };
    node.connect(audio.context.destination);
    audio.post = function(block) { queue.push(block); };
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
    var step = sampleRate / audio.context.sampleRate;
    if (audio.context.audioWorklet && window.AudioWorkletNode) {
      var url = URL.createObjectURL(new Blob([WORKLET], {type : "text/javascript"}));
      audio.context.audioWorklet.addModule(url)
          .then(function() {
            var node = new AudioWorkletNode(audio.context, "zimbor-player",
                                            {outputChannelCount : [2], processorOptions : {step : step}});
            node.port.onmessage = function() { audio.underruns++; };
            node.connect(audio.context.destination);
            audio.post = function(block) { node.port.postMessage(block, [block.buffer]); };
            audio.ready = true;
          })
          .catch(function(error) {
            console.warn("zimbor: no audio worklet (" + error + "); a script processor plays instead");
            playWithScriptProcessor(step);
          });
    } else {
      playWithScriptProcessor(step);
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

// Frames to mix now to keep `ahead` frames queued; -1 while nothing plays (the sound is dropped).
EM_JS(int, PageAudioWanted, (int ahead, int maxAhead), {
  var audio = Module.zimborAudio;
  if (!audio || !audio.ready || audio.hidden || audio.context.state !== "running") return -1;
  var played = Math.floor(audio.context.currentTime * audio.rate);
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
  if (wanted <= 0) return;
  PageAudioPlay(_block.data(), static_cast<int>(_block.size()));
  _framesPlayed += frames;
}

}  // namespace engine::audio::web
