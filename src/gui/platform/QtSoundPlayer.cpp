/*
 * Maps each Sound value to its shared effect from Resources and starts it; beep() uses the
 * platform's alert sound.
 */
#include "gui/platform/QtSoundPlayer.h"

#include "gui/platform/Resources.h"

#include <QApplication>
#include <QSoundEffect>

namespace varnolt {

void QtSoundPlayer::play(Sound sound)
{
    QSoundEffect *effect = nullptr;
    switch (sound) {
    case Sound::Delete: effect = Resources::Delete(); break;
    case Sound::AddTo: effect = Resources::AddTo(); break;
    case Sound::SentSound: effect = Resources::SentSound(); break;
    case Sound::Saved: effect = Resources::Saved(); break;
    case Sound::Tink: effect = Resources::Tink(); break;
    }
    // Resources gives nullptr for a missing sound file, so that sound is silently skipped.
    if (effect)
        effect->play();
}

void QtSoundPlayer::beep()
{
    QApplication::beep();
}

} // namespace varnolt
