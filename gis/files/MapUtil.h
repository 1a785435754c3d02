#pragma once

#include "serverlink/maps/MapFileTransState.h"

#include <functional>
#include <QObject>
#include <QString>

// The pictures of picture maps: kept in "maps" of the per-user data folder, each in the file
// PictureCachePath names for its platform path ("map/<file name>"), and downloaded through the
// map request manager when missing. A download is polled every 100 ms; its end is reported once
// by downloadFinished (0, or the manager's last result code).
class MapUtil : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 100;
    /// Polls a transfer may stay without any report (state 0) before it counts as failed.
    static constexpr int kMaxSilentPolls = 300;

    // The transfer the poll drives; the map request manager's by default (tests replace it).
    struct TransferOps
    {
        std::function<bool(const QString &local, const QString &remote)> download;
        std::function<void()> close;
        std::function<MapFileTransState()> state;
        std::function<int()> lastCode;
    };

    explicit MapUtil(QObject *parent = nullptr);
    ~MapUtil() override;

    /// The maps folder (created with its parents when missing); `dataDir` empty: the per-user
    /// data folder.
    static QString getMapsDir(const QString &dataDir = QString());
    /// The local file of a map picture; empty for a name that gets none (nothing is fetched).
    static QString getMapFilePath(const QString &fileName);
    static bool isMapFileExist(const QString &fileName);
    static QString getRemoteMapPath(const QString &fileName);
    static QString remoteMapPath(const QString &fileName) { return getRemoteMapPath(fileName); }

    bool downloadMapFile(const QString &fileName);
    bool isPolling() const { return m_nTimerId != 0; }
    void setTransferOps(const TransferOps &ops) { m_objOps = ops; }
    /// Tests: the data folder the maps folder lies in (empty: the per-user data folder).
    static void setDataDir(const QString &dir);

signals:
    void downloadFinished(int state);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void checkDownloadState();

    int m_nTimerId = 0;
    int m_nSilentPolls = 0;
    TransferOps m_objOps;
};
