#include "pages/face/attrsearch/AttrSearchBackend.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"

#include <QDir>
#include <QFileInfo>

namespace {

AttrSearchBackend &attrBackendSlot()
{
    static AttrSearchBackend backend = AttrSearchBackend::platform();
    return backend;
}

} // namespace

AttrSearchBackend AttrSearchBackend::platform()
{
    AttrSearchBackend b;
    b.queryAttributes = [](ParlexQueryCategoricalPropertyFaceRequestMessage &req,
                           ParlexQueryCategoricalPropertyFaceResponseMessage &resp, long handle) {
        return ZRPClientAIManager::instance()->queryCategoricalPropertyFace(req, resp, handle);
    };
    b.noticeRate = [](int value, long handle) {
        ParlexCtrlFaceCategoricalPropertyNoticeRateRequestMessage req;
        req.control_value = value;
        ParlexCtrlFaceCategoricalPropertyNoticeRateResponseMessage resp;
        return ZRPClientAIManager::instance()->ctrlFaceCategoricalPropertyNoticeRate(req, resp,
                                                                                     handle);
    };
    b.detailImages = [](ParlexGetDetailImageInfoRequestMessage &req,
                        ParlexGetDetailImageInfoResponseMessage &resp, long handle) {
        return ZRPClientAIManager::instance()->sendIAUMessage(req, resp, handle);
    };
    b.compareRecords = [](ParlexGetSnapCompareResultRequestMessage &req,
                          ParlexGetSnapCompareResultResponseMessage &resp) {
        return ZRPClientAIManager::instance()->getGetSnapCompareResult(req, resp);
    };
    b.addTask = [](const FileTransTask &task) {
        return FileTransThread::instance()->addTransTask(task);
    };
    b.cancelTasks = [](const QList<int> &ids) { FileTransThread::instance()->cancelTasks(ids); };
    b.handleOfServer = [](const QString &uid) {
        return ZRPClientAIManager::instance()->getIAUServerHandle(uid);
    };
    b.loginHandle = [] { return ZrpClient::instance()->getLoginHandle(); };
    b.errorText = [] { return ZRPClientAIManager::instance()->getErrorString(); };
    return b;
}

int AttrSearchBackend::downloadOne(long handle, const QString &local, const QString &url,
                                   QObject *receiver, int userIndex)
{
    QDir().mkpath(QFileInfo(local).absolutePath());
    FileTransTask task;
    task.init(int(handle), {qMakePair(local, url)}, 0, receiver, nullptr, userIndex);
    return addTask(task);
}

const FileTransStateEvent *AttrSearchBackend::transferEvent(QEvent *event)
{
    FileTransStateEvent *e = FileTransStateEvent::from(event);
    if (e)
        e->accept();
    return e;
}

AttrSearchBackend &AttrSearchBackend::current()
{
    return attrBackendSlot();
}

void AttrSearchBackend::setCurrent(const AttrSearchBackend &backend)
{
    attrBackendSlot() = backend;
}
