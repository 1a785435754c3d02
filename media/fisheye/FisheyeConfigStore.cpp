#include "media/fisheye/FisheyeConfigStore.h"

#include <cstring>

namespace {
constexpr int kViews = 8;
static_assert(FisheyeCtrlParam::RectifyBytes == 3 * kViews * int(sizeof(float)),
              "the rectify block holds pan, tilt and zoom of eight views");
} // namespace

FisheyeConfigStore::FisheyeConfigStore(const QString &path)
    : FisheyeParamStore(path)
    , m_objFile(QStringLiteral("FishEyeConfig"))
{
    m_objFile.setFilePath(path);
}

bool FisheyeConfigStore::createXML()
{
    m_objFile.createXML();
    return true;
}

FishEyeControlParam FisheyeConfigStore::toRecord(const FisheyeCtrlParam &param)
{
    std::array<float, kViews> pan {};
    std::array<float, kViews> tilt {};
    std::array<float, kViews> zoom {};
    const int bytes = kViews * int(sizeof(float));
    std::memcpy(pan.data(), param.rectify, bytes);
    std::memcpy(tilt.data(), param.rectify + bytes, bytes);
    std::memcpy(zoom.data(), param.rectify + 2 * bytes, bytes);
    FishEyeControlParam record;
    record.set_channel_id(param.reserved);
    record.set_mount_type(param.mountType);
    record.set_show_mode(param.showMode);
    record.set_pan(pan);
    record.set_tilt(tilt);
    record.set_zoom(zoom);
    return record;
}

void FisheyeConfigStore::fromRecord(const FishEyeControlParam &record, FisheyeCtrlParam &out)
{
    const int bytes = kViews * int(sizeof(float));
    out.reserved = record.get_channel_id();
    out.mountType = record.get_mount_type();
    out.showMode = record.get_show_mode();
    std::memcpy(out.rectify, record.get_pan().data(), bytes);
    std::memcpy(out.rectify + bytes, record.get_tilt().data(), bytes);
    std::memcpy(out.rectify + 2 * bytes, record.get_zoom().data(), bytes);
}

bool FisheyeConfigStore::read(int channelId, FisheyeCtrlParam &out)
{
    FishEyeControlParam record;
    record.set_channel_id(-1);
    m_objFile.readXML(channelId, record);
    if (record.get_channel_id() != channelId)
        return false;
    fromRecord(record, out);
    return true;
}

bool FisheyeConfigStore::write(const FisheyeCtrlParam &param)
{
    if (param.reserved <= 0)
        return false;
    m_objFile.addXMLNode(toRecord(param));
    return true;
}

void FisheyeConfigStore::install()
{
    FisheyeParamStore::setCreator([](const QString &path) -> std::unique_ptr<FisheyeParamStore> {
        return std::make_unique<FisheyeConfigStore>(path);
    });
}
