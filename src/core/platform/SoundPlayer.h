#pragma once

namespace varnolt {

// The program's feedback sounds, by their resource names.
enum class Sound { Delete, AddTo, SentSound, Saved, Tink };

// Plays sounds and the system beep. The windows install the real one (silent where there is
// no audio device); tests install a fake that records what was played. The default is silent.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void play(Sound sound) {}
    virtual void beep() {}
};

} // namespace varnolt
