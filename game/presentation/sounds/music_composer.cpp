#include "game/presentation/sounds/music_composer.h"

#include <algorithm>
#include <cmath>

#include "game/presentation/sounds/noise.h"

namespace game::presentation::sounds {

namespace {

// What rings on past the loop's end before it is folded back (the longest note's release).

int PitchClass(int note) {
  return ((note % 12) + 12) % 12;
}

// Every note of the scale (over all octaves) inside the melody's range, low to high.
std::vector<int> ScaleNotes(const MusicPlan& plan) {
  std::vector<int> notes;
  for (int note = plan.leadLowest; note <= plan.leadHighest; ++note) {
    const int step = PitchClass(note - plan.root);
    if (std::find(plan.scale.begin(), plan.scale.end(), step) != plan.scale.end()) notes.push_back(note);
  }
  return notes;
}

bool IsChordTone(int note, int root, const std::vector<int>& chord) {
  for (const int offset : chord) {
    if (PitchClass(note) == PitchClass(root + offset)) return true;
  }
  return false;
}

// The scale position nearest to `index` whose note belongs to the chord.
int NearestChordTone(const std::vector<int>& notes, int index, int root, const std::vector<int>& chord) {
  for (int distance = 0; distance < static_cast<int>(notes.size()); ++distance) {
    for (const int candidate : {index - distance, index + distance}) {
      if (candidate >= 0 && candidate < static_cast<int>(notes.size()) &&
          IsChordTone(notes[candidate], root, chord))
        return candidate;
    }
  }
  return index;
}

void AddLeadNote(SoundBuffer& out, const MusicPlan& plan, float when, int note, float velocity, float pan,
                 std::uint32_t seed) {
  const float frequency = NoteFrequency(static_cast<float>(note));
  switch (plan.lead) {
    case MusicPlan::Lead::Pluck:
      AddPluck(out, when, frequency, {1.6f, plan.brightness, 2.2f, seed}, plan.leadGain * velocity, pan);
      break;
    case MusicPlan::Lead::MusicBox:
      AddBell(out, when, frequency, {2.0f, 0.7f * plan.brightness + 0.2f, 0.3f, 1.8f, 0.002f, 0.0f, 5.0f},
              plan.leadGain * velocity, pan);
      break;
    case MusicPlan::Lead::Marimba: {
      StrikeParameters bar{{{frequency, 1.0f, 0.9f},
                            {frequency * 3.93f, 0.22f * plan.brightness, 0.18f},
                            {frequency * 9.8f, 0.05f * plan.brightness, 0.05f}},
                           0.05f,
                           2500.0f,
                           0.003f,
                           seed};
      AddStrike(out, when, bar, plan.leadGain * velocity, pan);
      break;
    }
  }
}

}  // namespace

float GetMusicLength(const MusicPlan& plan) {
  return plan.bars * 4.0f * 60.0f / plan.beatsPerMinute;
}

SlicedWork ComposeNotesInSlices(const MusicPlan& plan, SoundBuffer& out) {
  const float beat = 60.0f / plan.beatsPerMinute;
  const float bar = 4.0f * beat;
  co_yield Slice{};
  Noise random(plan.seed);
  const int chordCount = static_cast<int>(plan.progression.size());
  auto chordAt = [&](int barIndex) -> const std::vector<int>& {
    return plan.progression[static_cast<std::size_t>((barIndex / plan.barsPerChord) % chordCount)];
  };

  // Pads and bass: one chord every barsPerChord bars, each pad note overlapping the next chord a little.
  for (int barIndex = 0; barIndex < plan.bars; barIndex += plan.barsPerChord) {
    const std::vector<int>& chord = chordAt(barIndex);
    const float start = barIndex * bar;
    const float held = plan.barsPerChord * bar - 0.3f * plan.pad.release;
    for (std::size_t i = 0; i < chord.size(); ++i) {
      const float pan = chord.size() > 1 ? -0.5f + static_cast<float>(i) / (chord.size() - 1) : 0.0f;
      for (SlicedWork note =
               AddPadNoteInSlices(out, start, held, NoteFrequency(static_cast<float>(plan.root + chord[i])),
                                  plan.pad, plan.padGain, pan);
           note.Step();)
        co_yield Slice{};
      co_yield Slice{};
    }
    // The chord's lowest note, in the octave above C2, where small speakers can still carry it.
    const int bassNote = 36 + PitchClass(plan.root + chord.front());
    for (int b = 0; b < plan.barsPerChord; ++b) {
      const BellParameters warm{1.0f, 0.9f, 0.35f, 1.8f, 0.01f, 0.0f, 5.0f};
      AddBell(out, start + b * bar, NoteFrequency(static_cast<float>(bassNote)), warm, plan.bassGain);
      // The fifth on the third beat, now and then.
      if (random.Uniform() < 0.5f)
        AddBell(out, start + b * bar + 2.0f * beat, NoteFrequency(static_cast<float>(bassNote + 7)), warm,
                plan.bassGain * 0.6f);
      co_yield Slice{};
    }
  }

  // The melody: four-bar phrases; every second phrase answers the one before with its rhythm.
  const std::vector<int> notes = ScaleNotes(plan);
  int position = static_cast<int>(notes.size()) / 2;
  std::vector<bool> rhythm;
  std::uint32_t noteSeed = plan.seed * 977u;
  for (int phrase = 0; phrase * 4 < plan.bars; ++phrase) {
    const bool answer = phrase % 2 == 1;
    if (!answer) {
      rhythm.assign(32, false);
      for (int slot = 0; slot < 32; ++slot) {
        const bool strong = slot % 4 == 0;
        // The phrase breathes out in its last bar.
        if (slot >= 26) continue;
        rhythm[slot] = random.Uniform() < (strong ? plan.noteDensity + 0.35f : plan.noteDensity * 0.6f);
      }
      rhythm[0] = true;
    }
    for (int slot = 0; slot < 32; ++slot) {
      const int barIndex = phrase * 4 + slot / 8;
      if (barIndex >= plan.bars || !rhythm[slot]) continue;
      const std::vector<int>& chord = chordAt(barIndex);
      // Mostly small steps, now and then a leap.
      const float pick = random.Uniform();
      const int step = pick < 0.15f   ? -2
                       : pick < 0.4f  ? -1
                       : pick < 0.5f  ? 0
                       : pick < 0.75f ? 1
                       : pick < 0.9f  ? 2
                                      : (random.Uniform() < 0.5f ? -3 : 3);
      position = std::clamp(position + step, 0, static_cast<int>(notes.size()) - 1);
      const bool strong = slot % 4 == 0;
      if (strong) position = NearestChordTone(notes, position, plan.root, chord);
      const float when = barIndex * bar + (slot % 8) * 0.5f * beat + 0.008f * random.White();
      const float velocity = (strong ? 1.0f : 0.72f) * (0.9f + 0.1f * random.Uniform());
      AddLeadNote(out, plan, std::max(when, 0.0f), notes[position], velocity, 0.25f * random.White(),
                  ++noteSeed);
      co_yield Slice{};
    }
  }

  // Sparkles: a glass note two octaves above the chord, every other chord, somewhere in it.
  if (plan.sparkleGain > 0.0f) {
    for (int barIndex = 0; barIndex < plan.bars; barIndex += 2 * plan.barsPerChord) {
      const std::vector<int>& chord = chordAt(barIndex);
      const int tone = chord[static_cast<std::size_t>(random.Uniform() * chord.size()) % chord.size()];
      const float when = barIndex * bar + beat * std::floor(random.Uniform() * 4.0f * plan.barsPerChord);
      AddBell(out, when, NoteFrequency(static_cast<float>(plan.root + 24 + tone)),
              {3.5f, 1.0f, 0.3f, 1.5f, 0.003f, 0.003f, 5.0f}, plan.sparkleGain, random.White() * 0.8f);
      co_yield Slice{};
    }
  }
}

}  // namespace game::presentation::sounds
