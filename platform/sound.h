#pragma once
// The PC speaker: a square-wave tone of a frequency for a time. With a window
// up the tone is played through the sound device (when there is one) and
// the call lasts the tone's time, as the speaker's delay loop did; headless
// it is only counted and returns at once.

namespace kelvor::platform {

// Closes the sound device and sets the tone count to 0.
void SoundInit();
// Plays FrequencyHz for Ms milliseconds; a frequency of 0 or less is a rest.
void PlayTone(int frequencyHz, int ms);
// The tones played since SoundInit, headless or not.
int ToneCount();

}  // namespace kelvor::platform
