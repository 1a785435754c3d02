#pragma once

#include "media/manager/FisheyeCtrlParam.h"

#include <QMap>
#include <QString>

#include <functional>
#include <memory>

// The per-channel fisheye correction blocks the window factory restores at play start. Kept in
// memory until the live view installs its file-backed store (setCreator), which keeps the
// blocks in "FishEyeConfig.xml" of the per-user data folder.
class FisheyeParamStore
{
public:
    using Creator = std::function<std::unique_ptr<FisheyeParamStore>(const QString &path)>;

    explicit FisheyeParamStore(const QString &path = QString());
    virtual ~FisheyeParamStore();

    QString path() const { return m_strPath; }
    /// Makes sure the backing file exists; false when it cannot be made.
    virtual bool createXML();
    /// The block saved for the channel; false (and `out` untouched) when there is none.
    virtual bool read(int channelId, FisheyeCtrlParam &out);
    /// Stores the block under its channel id (the `reserved` field), replacing an earlier one.
    virtual bool write(const FisheyeCtrlParam &param);

    static void setCreator(Creator creator);
    static std::unique_ptr<FisheyeParamStore> create(const QString &path);

private:
    QString m_strPath;
    QMap<int, FisheyeCtrlParam> m_mapParams;
};
