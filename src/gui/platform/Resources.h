#pragma once

class QPixmap;
class QSoundEffect;

namespace varnolt {

// The getters of the program's pictures and sounds, each named after its resource. Each
// returns the run's one shared object (ResourceCache::shared()), or nullptr when the resource
// is missing. The caller decides whether to play a sound (Session::playSound for the feedback
// sounds that follow the "use sounds" setting).
namespace Resources {

const QPixmap *IconImage();
const QPixmap *IconMask();
const QPixmap *pic1(); // About-box backdrop for Sunday
const QPixmap *pic2(); // Monday
const QPixmap *pic3(); // Tuesday
const QPixmap *pic4(); // Wednesday
const QPixmap *pic5(); // Thursday
const QPixmap *pic6(); // Friday
const QPixmap *pic7(); // Saturday
const QPixmap *GeneralImage();
const QPixmap *GeneralMask();
const QPixmap *InterfaceImage();
const QPixmap *InterfaceMask();
const QPixmap *OutputImage();
const QPixmap *OutputMask();
const QPixmap *UpdateImage();
const QPixmap *UpdateMask();
const QPixmap *MailImage();
const QPixmap *MailMask();

QSoundEffect *Delete();
QSoundEffect *AddTo();
QSoundEffect *SentSound();
QSoundEffect *Saved();
QSoundEffect *Tink();

// The backdrop of a weekday, numbered 1 = Sunday to 7 = Saturday; nullptr outside 1..7.
const QPixmap *weekdayBackdrop(int dayNumber);

} // namespace Resources
} // namespace varnolt
