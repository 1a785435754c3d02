#pragma once
// Pictures the seed draws, kept in a folder that several platformd processes share (the test
// suite's runs of one build): a picture is drawn once and copied into each data folder
// afterwards. The folder is named by the setting "Seed/PictureCache"; without it every picture
// is drawn, as before. Pictures drawn while the server runs (a new recognition's) never repeat
// and are not cached.
//
// An entry is found by its key (everything its drawing depends on, with a version of the
// drawing that its drawing function keeps) and by the files of the code loaded in the process
// (their paths, sizes and modification times), so a changed drawing or encoder is never
// served an old picture. Entries are written aside and renamed, and carry a checksum: a
// damaged or partial entry is drawn again. Only drawings that depend on nothing but their key
// (no clock, no unseeded randomness) go through the cache.

#include <functional>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class PlatformServer;
class QImage;

class SeedPictureCache
{
public:
    /// The encoded files of one drawing, in the order of the paths they are written to.
    using Draw = std::function<bool(QVector<QByteArray> &files)>;

    explicit SeedPictureCache(const QString &folder = QString());
    /// The cache the server's settings name ("Seed/PictureCache"); off without the setting.
    static SeedPictureCache of(PlatformServer &server);

    bool isOn() const { return !m_folder.isEmpty(); }
    /// Writes each of `paths` whole (aside, then renamed) with the files `draw` makes, or with
    /// those cached under `key`. False when `draw` fails or a file cannot be written.
    bool write(const QByteArray &key, const QStringList &paths, const Draw &draw) const;

    /// The picture in the format (quality -1: the encoder's default); empty when it fails.
    static QByteArray encode(const QImage &image, const char *format, int quality = -1);

    /// The folder of this process's entries (empty when off).
    QString entryFolder() const;
    /// The entry file of a key (empty when off).
    QString entryPath(const QByteArray &key) const;
    /// Entries read from the cache and entries drawn and stored by this process so far.
    static int hits();
    static int stores();

private:
    bool read(const QByteArray &key, int count, QVector<QByteArray> &files) const;
    void store(const QByteArray &key, const QVector<QByteArray> &files) const;
    QString m_folder;
};
