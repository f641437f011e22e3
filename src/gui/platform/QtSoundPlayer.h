#pragma once

#include "core/platform/SoundPlayer.h"

namespace varnolt {

// Plays the program's own sounds through Qt Multimedia and the system beep. Where there is no
// audio device (a headless machine) playing does nothing and does no harm.
class QtSoundPlayer : public SoundPlayer
{
public:
    void play(Sound sound) override;
    void beep() override;
};

} // namespace varnolt
