/*
 * Checks the program's built-in pictures and sounds. Each getter hands out one shared object with
 * the expected size or source. The seven weekday backdrops differ and follow day numbers 1 to 7,
 * and each mask is dark exactly where its image is opaque. ResourceCache looks again for a picture
 * it failed to load but reads a found one only once. The numeric ids of ResourceCache and the
 * named getters reach the same objects.
 */
#include "gui/platform/ResourceCache.h"
#include "gui/platform/Resources.h"
#include "gui/platform/QtSoundPlayer.h"

#include <QImage>
#include <QSoundEffect>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

TEST(Resources, EveryPictureIsThereAndEachGetterHandsOutOneSharedObject)
{
    struct Pic
    {
        const char *name;
        // The getter under test and the size its picture must have.
        const QPixmap *(*getter)();
        QSize size;
    };
    const Pic pictures[] = {
        {"IconImage", Resources::IconImage, {64, 64}},
        {"IconMask", Resources::IconMask, {64, 64}},
        {"pic1", Resources::pic1, {321, 267}},
        {"pic2", Resources::pic2, {321, 267}},
        {"pic3", Resources::pic3, {321, 267}},
        {"pic4", Resources::pic4, {321, 267}},
        {"pic5", Resources::pic5, {321, 267}},
        {"pic6", Resources::pic6, {321, 267}},
        {"pic7", Resources::pic7, {321, 267}},
        {"GeneralImage", Resources::GeneralImage, {32, 32}},
        {"GeneralMask", Resources::GeneralMask, {32, 32}},
        {"InterfaceImage", Resources::InterfaceImage, {32, 32}},
        {"InterfaceMask", Resources::InterfaceMask, {32, 32}},
        {"OutputImage", Resources::OutputImage, {32, 32}},
        {"OutputMask", Resources::OutputMask, {32, 32}},
        {"UpdateImage", Resources::UpdateImage, {32, 32}},
        {"UpdateMask", Resources::UpdateMask, {32, 32}},
        {"MailImage", Resources::MailImage, {32, 32}},
        {"MailMask", Resources::MailMask, {32, 32}},
    };
    for (const Pic &p : pictures) {
        const QPixmap *first = p.getter();
        ASSERT_NE(first, nullptr) << p.name;
        EXPECT_EQ(first->size(), p.size) << p.name;
        // A second call returns the same pointer, so the picture is loaded once and shared.
        EXPECT_EQ(p.getter(), first) << p.name;
    }
    // The ids are shared with the generic lookup: 176 is Wednesday's backdrop.
    EXPECT_EQ(ResourceCache::shared().picture(176), Resources::pic4());
    // An id with no picture gives null rather than some other picture.
    EXPECT_EQ(ResourceCache::shared().picture(187), nullptr);
    EXPECT_TRUE(Resources::IconImage()->hasAlphaChannel());
}

TEST(Resources, WeekdayBackdropsFollowTheDayNumbers)
{
    EXPECT_EQ(Resources::weekdayBackdrop(1), Resources::pic1());
    EXPECT_EQ(Resources::weekdayBackdrop(4), Resources::pic4());
    EXPECT_EQ(Resources::weekdayBackdrop(7), Resources::pic7());
    // Day numbers outside 1 to 7 give null.
    EXPECT_EQ(Resources::weekdayBackdrop(0), nullptr);
    EXPECT_EQ(Resources::weekdayBackdrop(8), nullptr);
    // Seven different pictures, not one file seven times.
    for (int a = 1; a <= 7; ++a) {
        for (int b = a + 1; b <= 7; ++b)
            EXPECT_NE(Resources::weekdayBackdrop(a)->toImage(), Resources::weekdayBackdrop(b)->toImage())
                << a << " and " << b;
    }
}

TEST(Resources, EachMaskIsBlackExactlyWhereItsImageIsOpaque)
{
    const std::pair<const QPixmap *(*)(), const QPixmap *(*)()> pairs[] = {
        {Resources::IconImage, Resources::IconMask},
        {Resources::GeneralImage, Resources::GeneralMask},
        {Resources::InterfaceImage, Resources::InterfaceMask},
        {Resources::OutputImage, Resources::OutputMask},
        {Resources::UpdateImage, Resources::UpdateMask},
        {Resources::MailImage, Resources::MailMask},
    };
    for (const auto &[imageGetter, maskGetter] : pairs) {
        // Both pictures are converted so that pixel() gives alpha from the image and plain RGB
        // from the mask, whatever format the files hold.
        const QImage image = imageGetter()->toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage mask = maskGetter()->toImage().convertToFormat(QImage::Format_RGB32);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Alpha of 128 or more counts as opaque, and a mask pixel counts as black when its
                // gray level is below 128.
                const bool isOpaque = qAlpha(image.pixel(x, y)) >= 128;
                opaque += isOpaque;
                // ASSERT stops at the first mismatched pixel instead of reporting every one.
                ASSERT_EQ(qGray(mask.pixel(x, y)) < 128, isOpaque) << x << "," << y;
            }
        }
        EXPECT_GT(opaque, 0);
        EXPECT_LT(opaque, image.width() * image.height()); // the picture has a shape, not a square
    }
}

TEST(Resources, AMissingPictureIsLookedForAgainAndAFoundOneReadOnce)
{
    QList<QString> reads;
    // The loader records each path it is asked for. IconImage loads as a null pixmap, meaning a
    // missing picture, and everything else as an 8x8 one.
    ResourceCache cache(nullptr, [&](const QString &path) {
        reads << path;
        return path.contains(QStringLiteral("IconImage")) ? QPixmap() : QPixmap(8, 8);
    });
    EXPECT_EQ(cache.picture(168), nullptr);
    EXPECT_EQ(cache.picture(168), nullptr);
    EXPECT_EQ(cache.picture(169), nullptr); // no icon, no mask: and the icon is looked for again
    const QPixmap *backdrop = cache.picture(174);
    EXPECT_NE(backdrop, nullptr);
    EXPECT_EQ(cache.picture(174), backdrop);
    // Traced: 168 twice reads IconImage twice, since a miss is not cached. 169 reads it a third
    // time and reads no mask. The first 174 reads pic1, and the second is served from the cache.
    EXPECT_EQ(reads, (QList<QString>{":/pictures/IconImage.png", ":/pictures/IconImage.png",
                                     ":/pictures/IconImage.png", ":/pictures/pic1.png"}));
}

TEST(Resources, SoundsAreSharedAndPlayHarmlesslyWithoutAnAudioDevice)
{
    QSoundEffect *(*const getters[])() = {Resources::Delete, Resources::AddTo, Resources::SentSound,
                                          Resources::Saved, Resources::Tink};
    for (auto getter : getters) {
        QSoundEffect *sound = getter();
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(getter(), sound);
        // Each sound comes from the built-in qrc:/sounds/ resources.
        EXPECT_TRUE(sound->source().toString().startsWith(QStringLiteral("qrc:/sounds/")));
    }
    EXPECT_EQ(ResourceCache::shared().sound(169), nullptr); // 169 is a picture id only

    // Nothing is checked after playing: the test passes as long as playing and beeping neither
    // crash nor hang without an audio device.
    QtSoundPlayer player;
    for (Sound s : {Sound::Delete, Sound::AddTo, Sound::SentSound, Sound::Saved, Sound::Tink})
        player.play(s);
    player.beep();
}

} // namespace
