/*
 * Wraps ResourceCache::shared() in one named getter per resource, each passing its fixed id, so
 * callers never handle raw ids. The same id can name both a picture and a sound, because the two
 * are looked up in separate tables.
 */
#include "gui/platform/Resources.h"

#include "gui/platform/ResourceCache.h"

namespace varnolt::Resources {

namespace {

const QPixmap *picture(int id)
{
    return ResourceCache::shared().picture(id);
}

QSoundEffect *sound(int id)
{
    return ResourceCache::shared().sound(id);
}

} // namespace

const QPixmap *IconImage() { return picture(168); }
const QPixmap *IconMask() { return picture(169); }
const QPixmap *pic7() { return picture(170); }
const QPixmap *pic6() { return picture(171); }
const QPixmap *pic5() { return picture(172); }
const QPixmap *pic3() { return picture(173); }
const QPixmap *pic1() { return picture(174); }
const QPixmap *pic2() { return picture(175); }
const QPixmap *pic4() { return picture(176); }
const QPixmap *GeneralImage() { return picture(177); }
const QPixmap *GeneralMask() { return picture(178); }
const QPixmap *InterfaceImage() { return picture(179); }
const QPixmap *InterfaceMask() { return picture(180); }
const QPixmap *OutputImage() { return picture(181); }
const QPixmap *OutputMask() { return picture(182); }
const QPixmap *UpdateImage() { return picture(183); }
const QPixmap *UpdateMask() { return picture(184); }
// MailMask has the lower id of its pair, unlike the image-then-mask order of the others;
// ResourceCache's Masks table links the two.
const QPixmap *MailMask() { return picture(185); }
const QPixmap *MailImage() { return picture(186); }

QSoundEffect *Delete() { return sound(168); }
QSoundEffect *AddTo() { return sound(170); }
QSoundEffect *SentSound() { return sound(171); }
QSoundEffect *Saved() { return sound(173); }
QSoundEffect *Tink() { return sound(174); }

const QPixmap *weekdayBackdrop(int dayNumber)
{
    // Day numbers map straight to pic1 to pic7; e.g. 4 returns pic4(), id 176, and 0 or 8 give
    // nullptr.
    switch (dayNumber) {
    case 1: return pic1();
    case 2: return pic2();
    case 3: return pic3();
    case 4: return pic4();
    case 5: return pic5();
    case 6: return pic6();
    case 7: return pic7();
    default: return nullptr;
    }
}

} // namespace varnolt::Resources
