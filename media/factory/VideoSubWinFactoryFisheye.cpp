#include "media/factory/VideoSubWinFactory.h"

#include "media/factory/FisheyeParamStore.h"
#include "media/factory/PlayerCommandPort.h"
#include "media/window/VideoSubWin.h"

#include <QDebug>

// ---- fisheye, four-eye and shared mouse control ----

void VideoSubWinFactory::applyFisheyeParam(const int &winId, const int &channelId)
{
    if (winId <= 0 || channelId <= 0 || !m_pFishEyeStore)
        return;
    m_pFishEyeStore->createXML();
    FisheyeCtrlParam saved;
    if (!m_pFishEyeStore->read(channelId, saved) || saved.reserved < 0)
        return;
    VideoSubWin *win = getSubWin(winId);
    if (!win || !win->isFishEyeOpen())
        return;
    win->setFishEyeMountMode(saved.mountType);
    win->setFishEyeDisplayMode(saved.showMode);
    saved.commandType = COMMAND_TYPE_SET_FISHEYE_PARAM;
    saved.window = win;
    QVector<FisheyeCtrlParam> params {saved};
    if (const int ret = PlayerCommandPort::setFisheyeControl(params))
        qInfo() << "setFisheyeControl for COMMAND_TYPE_SET_FISHEYE_PARAM failed, nRet = " << ret;
}

void VideoSubWinFactory::saveFisheyeParam(VideoSubWin *win)
{
    if (!win || !m_pFishEyeStore || win->getChannelId() <= 0)
        return;
    FisheyeCtrlParam query;
    query.commandType = COMMAND_TYPE_GET_FISHEYE_PARAM;
    query.window = win;
    QVector<FisheyeCtrlParam> params {query};
    const int ret = PlayerCommandPort::setFisheyeControl(params);
    if (ret != 0 || params.isEmpty()) {
        qInfo() << "setFisheyeControl for COMMAND_TYPE_GET_FISHEYE_PARAM failed, nRet = " << ret;
        return;
    }
    m_pFishEyeStore->createXML();
    FisheyeCtrlParam block = params.first();
    block.reserved = win->getChannelId();
    block.window = nullptr;
    m_pFishEyeStore->write(block);
}

bool VideoSubWinFactory::shareControl(const ShareCtrlParam &param, const char *command)
{
    if (const int ret = PlayerCommandPort::setShareControl({param})) {
        qInfo() << "setShareControl for" << command << "failed, nRet = " << ret;
        return false;
    }
    return true;
}

bool VideoSubWinFactory::fisheyeControl(const FisheyeCtrlParam &param, const char *command)
{
    QVector<FisheyeCtrlParam> params {param};
    if (const int ret = PlayerCommandPort::setFisheyeControl(params)) {
        qInfo() << "setFisheyeControl for" << command << "failed, nRet = " << ret;
        return false;
    }
    return true;
}

void VideoSubWinFactory::slot_changeFishEyeMountMode(int mount)
{
    VideoSubWin *win = selectedSubWin("slot_changeFishEyeMountMode");
    if (!win)
        return;
    FisheyeCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_FISHEYE_MOUNTTYPE;
    param.window = win;
    param.mountType = mount;
    param.showMode = -1;
    if (fisheyeControl(param, "COMMAND_TYPE_PLAY_FISHEYE_MOUNTTYPE"))
        saveFisheyeParam(win);
}

void VideoSubWinFactory::slot_changeFishEyeDisplayMode(int mount, int show)
{
    VideoSubWin *win = selectedSubWin("slot_changeFishEyeDisplayMode");
    if (!win)
        return;
    FisheyeCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_FISHEYE_LAYOUTMODE;
    param.window = win;
    param.mountType = mount;
    param.showMode = show;
    if (fisheyeControl(param, "COMMAND_TYPE_PLAY_FISHEYE_LAYOUTMODE"))
        saveFisheyeParam(win);
}

void VideoSubWinFactory::slot_changeFourEyeDisplayMode(int mode)
{
    VideoSubWin *win = selectedSubWin("slot_changeFourEyeDisplayMode");
    if (!win)
        return;
    FoureyeCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_FOUREYE_SHOWMODE;
    param.window = win;
    param.showMode = mode;
    PlayerCommandPort::setFoureyeControl({param});
}

void VideoSubWinFactory::slot_setAutoCurise(bool on)
{
    VideoSubWin *win = selectedSubWin("slot_changeFourEyeAutoCurise");
    if (!win)
        return;
    ShareCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_AUTOCRUISE;
    param.window = win;
    param.autoCruise = on ? 1 : 0;
    if (shareControl(param, "COMMAND_TYPE_PLAY_AUTOCRUISE"))
        saveFisheyeParam(win);
}

void VideoSubWinFactory::slot_setWindowViewPort(QRect rect)
{
    auto *win = qobject_cast<VideoSubWin *>(sender());
    if (!win)
        return;
    if (win->getWinId() <= 0) {
        qDebug() << "-----------slot_setWindowViewPort, winID = " << win->getWinId();
        return;
    }
    ShareCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_RESIZE;
    param.window = win;
    param.x = rect.x();
    param.y = rect.y();
    param.width = rect.width();
    param.height = rect.height();
    if (shareControl(param, "COMMAND_TYPE_PLAY_RESIZE"))
        saveFisheyeParam(win);
}

void VideoSubWinFactory::slot_mouseButtonOperation(int button, int action, QPoint pos)
{
    VideoSubWin *win = selectedSubWin("slot_mouseButtonOperation");
    if (!win)
        return;
    ShareCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_MOUSE_CLICK;
    param.window = win;
    param.button = button;
    param.action = action;
    param.x = pos.x();
    param.y = pos.y();
    if (shareControl(param, "COMMAND_TYPE_PLAY_MOUSE_CLICK"))
        saveFisheyeParam(win);
}

void VideoSubWinFactory::slot_mouseDragOperation(QPoint pos)
{
    VideoSubWin *win = selectedSubWin("slot_mouseDragOperation");
    if (!win)
        return;
    qDebug() << "-----------slot_mouseDragOperation," << pos;
    ShareCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_MOUSE_DRAG;
    param.window = win;
    param.x = pos.x();
    param.y = pos.y();
    shareControl(param, "COMMAND_TYPE_PLAY_MOUSE_DRAG");
}

void VideoSubWinFactory::slot_mouseScrollOperation(int delta, QPoint pos)
{
    VideoSubWin *win = selectedSubWin("slot_mouseScrollOperation");
    if (!win)
        return;
    ShareCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_MOUSE_SCROLL;
    param.window = win;
    param.wheelDelta = delta;
    param.x = pos.x();
    param.y = pos.y();
    if (shareControl(param, "COMMAND_TYPE_PLAY_MOUSE_SCROLL"))
        saveFisheyeParam(win);
}
