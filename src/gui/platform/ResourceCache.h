#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QSoundEffect;

namespace varnolt {

// The program's pictures and sounds by their resource ids. Each resource is loaded at the
// first request that finds it and the same object is handed out for the rest of the run; a
// resource that is missing gives nullptr and is looked for again at the next request.
// Pictures are our own PNGs and SVGs with alpha; a mask picture is made from its image's alpha
// for callers that want one. Sounds are our own WAVs.
class ResourceCache : public QObject
{
    Q_OBJECT

public:
    // Reads a picture file; an empty pixmap means "not there". Tests count the reads.
    using PictureReader = std::function<QPixmap(const QString &path)>;

    explicit ResourceCache(QObject *parent = nullptr, PictureReader reader = {});
    ~ResourceCache() override;

    // The run's cache; it lives until the application object goes.
    static ResourceCache &shared();

    const QPixmap *picture(int id);
    QSoundEffect *sound(int id);

    // Resource paths of an id, empty for an unknown id (and for a mask, which has no file).
    static QString picturePath(int id);
    static QString soundPath(int id);

private:
    PictureReader m_reader;
    std::map<int, std::unique_ptr<QPixmap>> m_pictures;
    std::map<int, QSoundEffect *> m_sounds;
};

} // namespace varnolt
