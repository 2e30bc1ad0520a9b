#include "platform/sound.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"

namespace kelvor::platform {

namespace {

constexpr int SampleRate = 22050;
constexpr int16_t Amplitude = 4000;  // a soft beep, well below full scale

struct SoundState {
  int Tones = 0;
  SDL_AudioDeviceID Device = 0;
  bool Unavailable = false;  // no sound device: tones are silent waits
};
SoundState Sound;

// The audio libraries under SDL report a machine without a sound device on
// stderr themselves (ALSA writes several lines of its configuration errors
// there). The speaker is then simply silent, which needs no words: standard
// error goes to /dev/null for as long as one of these is held.
struct QuietStderr {
  int Saved = -1;
  QuietStderr() {
    std::fflush(stderr);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    Saved = dup(STDERR_FILENO);
    if (Saved >= 0) dup2(null, STDERR_FILENO);
    close(null);
  }
  ~QuietStderr() {
    if (Saved < 0) return;
    std::fflush(stderr);
    dup2(Saved, STDERR_FILENO);
    close(Saved);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
};

// Opens the sound device on first use. The display's shutdown ends SDL, and
// with it the device: a device of an ended SDL is opened afresh.
bool OpenSound() {
  if (Sound.Device != 0 && SDL_WasInit(SDL_INIT_AUDIO) != 0) return true;
  Sound.Device = 0;
  if (Sound.Unavailable) return false;
  SDL_AudioSpec want{};
  want.freq = SampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      (Sound.Device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0)) == 0) {
    Sound.Unavailable = true;
    return false;
  }
  SDL_PauseAudioDevice(Sound.Device, 0);
  return true;
}

void QueueTone(int frequencyHz, int ms) {
  std::vector<int16_t> samples(static_cast<std::size_t>(SampleRate) * ms / 1000, 0);
  if (frequencyHz > 0) {
    // Half a period high, half low; the phase counted in samples times the
    // frequency keeps the period exact over the whole tone.
    for (std::size_t i = 0; i < samples.size(); ++i) {
      long long phase = static_cast<long long>(i) * frequencyHz % SampleRate;
      samples[i] = static_cast<int16_t>(phase < SampleRate / 2 ? Amplitude : -Amplitude);
    }
  }
  SDL_QueueAudio(Sound.Device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}

}  // namespace

void SoundInit() {
  if (Sound.Device != 0 && SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_CloseAudioDevice(Sound.Device);
  Sound = SoundState{};
}

void PlayTone(int frequencyHz, int ms) {
  ++Sound.Tones;
  if (!DisplayHasWindow() || ms <= 0) return;
  if (OpenSound()) QueueTone(frequencyHz, ms);
  SleepMs(ms);
}

int ToneCount() { return Sound.Tones; }

}  // namespace kelvor::platform
