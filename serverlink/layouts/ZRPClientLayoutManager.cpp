#include "serverlink/layouts/ZRPClientLayoutManager.h"

#include "platform/parlex/generated/ParlexLayouts.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "widgets/layout/KtLayoutInfo.h"

#include <QDebug>

namespace {

// The record and window entries of a layout, as the add and modify requests carry them.
void fillLayoutRequest(ParlexAddLayoutRequestMessage &request, const KtLayoutInfo &layout,
                       bool withId, bool withUser)
{
    ParlexLayout record;
    if (withId)
        record.set_id(layout.getId());
    record.set_layout_name(layout.getName().toStdString());
    record.set_layout_note(layout.getNote().toStdString());
    record.set_polling_time(layout.getPollingTime());
    record.set_layout_division_model(layout.getDivisionModel());
    if (withUser)
        record.set_user_id(int(ZrpClient::instance()->getUserId()));
    request.setLayout(record);
    for (const LayoutinfoStruct &w : layout.getWindows())
        request.addChannel(w.channelId, w.windowIndex);
}

} // namespace

ZRPClientLayoutManager::ZRPClientLayoutManager()
    : CuZRPClientManager(nullptr)
{
}

ZRPClientLayoutManager *ZRPClientLayoutManager::instance()
{
    static ZRPClientLayoutManager *manager = new ZRPClientLayoutManager();
    return manager;
}

int ZRPClientLayoutManager::addLayout(KtLayoutInfo &layout, const int &tag)
{
    ParlexAddLayoutRequestMessage request;
    fillLayoutRequest(request, layout, false, true);
    ParlexAddLayoutResponseMessage response;
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qDebug() << "addLayout error " << m_nLastErrorCode;
        return m_nLastErrorCode;
    }
    if (response.id < 0) {
        qDebug() << "addLayout failed " << response.id;
        m_nLastErrorCode = response.id;
        return m_nLastErrorCode;
    }
    layout.setId(response.id);
    qDebug() << "addLayout ok " << response.id;
    emit addLayoutInfo(layout, tag);
    return 0;
}

int ZRPClientLayoutManager::deleteLayout(QVector<KtLayoutInfo> &layouts)
{
    ParlexDelLayoutRequestMessage request;
    std::vector<int> ids;
    ids.reserve(size_t(layouts.size()));
    for (const KtLayoutInfo &l : layouts)
        ids.push_back(l.getId());
    request.setListID(ids);
    ParlexDelLayoutResponseMessage response;
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0)
        qDebug() << "deleteLayout error " << m_nLastErrorCode;
    return m_nLastErrorCode;
}

int ZRPClientLayoutManager::listLayout(QVector<KtLayoutInfo> &layouts)
{
    ZrpClient *client = ZrpClient::instance();
    ParlexGetLayoutRequestMessage request;
    request.user_id = int(client->getUserId());
    ParlexGetLayoutResponseMessage response;
    m_nLastErrorCode = ZRP_SendReqAndRecvResp(client->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qDebug() << "listLayout error " << m_nLastErrorCode;
        return -1;
    }
    const std::vector<ParlexLayout> records = response.getLayout();
    layouts.clear();
    for (const ParlexLayout &record : records) {
        std::vector<ParlexLayoutChannel> entries;
        response.getChannel(record.get_id(), entries);
        KtLayoutInfo layout;
        layout.setId(record.get_id());
        layout.setDivisionModel(record.get_layout_division_model());
        layout.setName(QByteArray::fromStdString(record.get_layout_name()));
        layout.setNote(QByteArray::fromStdString(record.get_layout_note()));
        layout.setPollingTime(record.get_polling_time());
        QVector<LayoutinfoStruct> windows;
        windows.reserve(int(entries.size()));
        for (const ParlexLayoutChannel &e : entries) {
            LayoutinfoStruct w;
            w.channelId = e.channel_id;
            w.windowIndex = e.window_id;
            w.channelUid = QString::fromStdString(e.channel_uid);
            windows.append(w);
        }
        layout.setWindows(windows);
        layouts.append(layout);
    }
    return 0;
}

int ZRPClientLayoutManager::updateLayout(KtLayoutInfo &layout)
{
    ParlexModifyLayoutRequestMessage request;
    fillLayoutRequest(request, layout, true, false);
    ParlexModifyLayoutResponseMessage response;
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0)
        qDebug() << "updateLayout error " << m_nLastErrorCode;
    return m_nLastErrorCode;
}

#include "moc_ZRPClientLayoutManager.cpp"
