/*
 * Maps numeric picture and sound ids to files under the Qt resource paths and caches what it
 * loads. picture() and sound() look in their cache first, then build the path from the id tables,
 * load it and keep the result for later calls; unknown ids give nullptr. The shared instance is
 * created on first use and torn down by a post routine.
 */
#include "gui/app/ResourceCache.h"

#include <QCoreApplication>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

#include <array>

namespace varnolt {

namespace {

struct Entry
{
    int id;
    const char *name;
};

// Picture ids; an image's mask is the next id, except MailMask which comes before MailImage.
constexpr std::array<Entry, 19> Pictures = {{
    {168, "IconImage"},     {169, "IconMask"},      {170, "pic7"},        {171, "pic6"},
    {172, "pic5"},          {173, "pic3"},          {174, "pic1"},        {175, "pic2"},
    {176, "pic4"},          {177, "GeneralImage"},  {178, "GeneralMask"}, {179, "InterfaceImage"},
    {180, "InterfaceMask"}, {181, "OutputImage"},   {182, "OutputMask"},  {183, "UpdateImage"},
    {184, "UpdateMask"},    {185, "MailMask"},      {186, "MailImage"},
}};

constexpr std::array<Entry, 5> Sounds = {{
    {168, "Delete"}, {170, "AddTo"}, {171, "SentSound"}, {173, "Saved"}, {174, "Tink"},
}};

// Linear scan that returns the first entry with that id, or nullptr when none matches; for example
// 169 is in Pictures but not in Sounds.
template<std::size_t N>
const char *nameOf(const std::array<Entry, N> &table, int id)
{
    for (const Entry &e : table) {
        if (e.id == id)
            return e.name;
    }
    return nullptr;
}

QPixmap readPicture(const QString &path)
{
    return QPixmap(path);
}

} // namespace

// An empty reader falls back to loading the file straight into a QPixmap.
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
    const char *name = nameOf(Pictures, id);
    // For example id 170 gives ":/pictures/pic7.png"; an id missing from the table gives an empty
    // string.
    return name ? QStringLiteral(":/pictures/%1.png").arg(QLatin1StringView(name)) : QString();
}

QString ResourceCache::soundPath(int id)
{
    const char *name = nameOf(Sounds, id);
    return name ? QStringLiteral(":/sounds/%1.wav").arg(QLatin1StringView(name)) : QString();
}

const QPixmap *ResourceCache::picture(int id)
{
    if (auto it = m_pictures.find(id); it != m_pictures.end())
        return it->second.get();
    const QString path = picturePath(id);
    if (path.isEmpty())
        return nullptr;
    QPixmap pixmap = m_reader(path);
    // A failed read is not cached, so the next call for that id tries the file again.
    if (pixmap.isNull())
        return nullptr;
    // Each pixmap sits in its own unique_ptr, so the pointer handed out stays the same as the
    // cache grows.
    return m_pictures.emplace(id, std::make_unique<QPixmap>(std::move(pixmap))).first->second.get();
}

QSoundEffect *ResourceCache::sound(int id)
{
    if (auto it = m_sounds.find(id); it != m_sounds.end())
        return it->second;
    const QString path = soundPath(id);
    if (path.isEmpty() || !QFile::exists(path))
        return nullptr;
    auto *effect = new QSoundEffect(this);
    // The resource path already starts with a colon, so id 173 yields "qrc:/sounds/Saved.wav".
    effect->setSource(QUrl(QStringLiteral("qrc") + path));
    m_sounds.emplace(id, effect);
    return effect;
}

} // namespace varnolt
