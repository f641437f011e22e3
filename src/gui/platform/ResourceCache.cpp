/*
 * Loads the program's pictures and sounds from the Qt resource tree on demand and caches them by
 * id. Pictures and Sounds map an id to a file name, and Masks links a mask id to the image it is
 * derived from. picture() checks the cache first, then either builds a mask from the image's alpha
 * or reads the file through m_reader; sound() makes a QSoundEffect owned by the cache. shared()
 * creates one process-wide instance, which a Qt post routine deletes when the application object
 * is torn down.
 */
#include "gui/platform/ResourceCache.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QSoundEffect>
#include <QUrl>

#include <array>

namespace varnolt {

namespace {

struct Entry
{
    int id;
    const char *file; // below :/pictures or :/sounds
};

// Our pictures carry alpha; each mask picture is made from its image's alpha (ids: a mask
// is its image's id + 1, except MailMask 185, which comes before MailImage 186).
constexpr std::array<Entry, 13> Pictures = {{
    {168, "IconImage.png"},      {170, "pic7.png"},          {171, "pic6.png"},
    {172, "pic5.png"},           {173, "pic3.png"},          {174, "pic1.png"},
    {175, "pic2.png"},           {176, "pic4.png"},          {177, "GeneralImage.svg"},
    {179, "InterfaceImage.svg"}, {181, "OutputImage.svg"},   {183, "UpdateImage.svg"},
    {186, "MailImage.svg"},
}};

struct MaskEntry
{
    int maskId;
    int imageId;
};

// Each mask id is listed with the image it is drawn from; any id not listed here is treated as an
// ordinary picture.
constexpr std::array<MaskEntry, 6> Masks = {{
    {169, 168}, {178, 177}, {180, 179}, {182, 181}, {184, 183}, {185, 186},
}};

constexpr std::array<Entry, 5> Sounds = {{
    {168, "Delete.wav"}, {170, "AddTo.wav"}, {171, "SentSound.wav"}, {173, "Saved.wav"},
    {174, "Tink.wav"},
}};

template<std::size_t N>
const char *fileOf(const std::array<Entry, N> &table, int id)
{
    for (const Entry &e : table) {
        if (e.id == id)
            return e.file;
    }
    return nullptr;
}

int imageOfMask(int maskId)
{
    for (const MaskEntry &m : Masks) {
        if (m.maskId == maskId)
            return m.imageId;
    }
    // Zero means the id is not a mask, which picture() tests as false.
    return 0;
}

// The old-style mask of an image: black where it is opaque, white elsewhere.
QPixmap maskOf(const QPixmap &image)
{
    const QImage source = image.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage mask(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            mask.setPixel(x, y, qAlpha(source.pixel(x, y)) >= 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return QPixmap::fromImage(mask);
}

QPixmap readPicture(const QString &path)
{
    return QPixmap(path);
}

} // namespace

ResourceCache::ResourceCache(QObject *parent, PictureReader reader)
    : QObject(parent)
    , m_reader(reader ? std::move(reader) : PictureReader(readPicture))
{
}

ResourceCache::~ResourceCache() = default;

namespace {

ResourceCache *sharedCache = nullptr;

// Runs while the application object still exists, so the pictures and sound players go
// before the GUI does.
void releaseSharedCache()
{
    delete sharedCache;
    sharedCache = nullptr;
}

} // namespace

ResourceCache &ResourceCache::shared()
{
    if (!sharedCache) {
        sharedCache = new ResourceCache;
        qAddPostRoutine(releaseSharedCache);
    }
    return *sharedCache;
}

QString ResourceCache::picturePath(int id)
{
    const char *file = fileOf(Pictures, id);
    return file ? QStringLiteral(":/pictures/") + QLatin1StringView(file) : QString();
}

QString ResourceCache::soundPath(int id)
{
    const char *file = fileOf(Sounds, id);
    return file ? QStringLiteral(":/sounds/") + QLatin1StringView(file) : QString();
}

const QPixmap *ResourceCache::picture(int id)
{
    if (auto it = m_pictures.find(id); it != m_pictures.end())
        return it->second.get();
    QPixmap pixmap;
    if (const int imageId = imageOfMask(id)) {
        // The recursion loads or reuses the image first; e.g. mask 185 reads image 186, then
        // caches the derived mask under 185.
        const QPixmap *image = picture(imageId);
        if (!image)
            return nullptr;
        pixmap = maskOf(*image);
    } else {
        const QString path = picturePath(id);
        if (path.isEmpty())
            return nullptr;
        pixmap = m_reader(path);
        if (pixmap.isNull())
            return nullptr;
    }
    // The unique_ptr inside a map node keeps the pixmap's address fixed for callers that hold the
    // returned pointer.
    return m_pictures.emplace(id, std::make_unique<QPixmap>(std::move(pixmap))).first->second.get();
}

QSoundEffect *ResourceCache::sound(int id)
{
    if (auto it = m_sounds.find(id); it != m_sounds.end())
        return it->second;
    const QString path = soundPath(id);
    // Checking the resource first means a missing WAV creates no QSoundEffect and leaves no cache
    // entry.
    if (path.isEmpty() || !QFile::exists(path))
        return nullptr;
    auto *effect = new QSoundEffect(this);
    // QSoundEffect takes a URL, so ":/sounds/..." becomes "qrc:/sounds/...".
    effect->setSource(QUrl(QStringLiteral("qrc") + path));
    m_sounds.emplace(id, effect);
    return effect;
}

} // namespace varnolt
