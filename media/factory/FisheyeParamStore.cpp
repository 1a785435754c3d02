#include "media/factory/FisheyeParamStore.h"

namespace {

FisheyeParamStore::Creator &creator()
{
    static FisheyeParamStore::Creator c;
    return c;
}

} // namespace

FisheyeParamStore::FisheyeParamStore(const QString &path)
    : m_strPath(path)
{
}

FisheyeParamStore::~FisheyeParamStore() = default;

bool FisheyeParamStore::createXML()
{
    return true;
}

bool FisheyeParamStore::read(int channelId, FisheyeCtrlParam &out)
{
    const auto it = m_mapParams.constFind(channelId);
    if (it == m_mapParams.constEnd())
        return false;
    out = it.value();
    return true;
}

bool FisheyeParamStore::write(const FisheyeCtrlParam &param)
{
    if (param.reserved <= 0)
        return false;
    m_mapParams.insert(param.reserved, param);
    return true;
}

void FisheyeParamStore::setCreator(Creator c)
{
    creator() = std::move(c);
}

std::unique_ptr<FisheyeParamStore> FisheyeParamStore::create(const QString &path)
{
    if (creator())
        if (auto store = creator()(path))
            return store;
    return std::make_unique<FisheyeParamStore>(path);
}
