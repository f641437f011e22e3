#pragma once

#include "core/platform/SoundPlayer.h"

#include <QList>

namespace varnolt::test {

// Records the sounds played and the beeps.
class FakeSoundPlayer : public SoundPlayer
{
public:
    QList<Sound> played;
    int beeps = 0;

    void play(Sound sound) override { played << sound; }
    void beep() override { ++beeps; }
};

} // namespace varnolt::test
