#pragma once

#include "core/platform/SoundPlayer.h"

#include <functional>

namespace varnolt {

// The program's sounds as its rules use them: the beep always sounds; the feedback sounds
// (Saved, Tink, ...) play only while soundsOn() says so (the "use sounds" setting). The
// player is not owned; without one, or after setPlayer(nullptr), everything is silent.
class Feedback
{
public:
    explicit Feedback(std::function<bool()> soundsOn = {}) : m_soundsOn(std::move(soundsOn)) {}

    SoundPlayer &player() const { return *m_player; }
    void setPlayer(SoundPlayer *player) { m_player = player ? player : &m_silent; }

    void beep() const { m_player->beep(); }
    void play(Sound sound) const
    {
        if (m_soundsOn && m_soundsOn())
            m_player->play(sound);
    }

private:
    std::function<bool()> m_soundsOn;
    SoundPlayer m_silent;
    SoundPlayer *m_player = &m_silent;
};

} // namespace varnolt
