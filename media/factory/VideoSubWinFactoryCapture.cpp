/*
 * Records and photographs the video windows and forwards mouse wheel turns to the player. A
 * capture request finds its window and that window's cached channel, builds a target path from a
 * base folder, the channel and the current time, and sends a command through PlayerCommandPort. An
 * answer of 0 means the player took it, and only then does the window change its record state or
 * show the picture path.
 */
#include "media/factory/VideoSubWinFactory.h"

#include "media/factory/FactoryChannelLookup.h"
#include "media/factory/PlayerCommandPort.h"
#include "media/window/VideoSubWin.h"

#include "app/core/AppContext.h"
#include "app/settings/AppConfigHelper.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>

using FactoryChannelLookup::cachedChannel;
using FactoryChannelLookup::showNameOf;

namespace {

constexpr qint64 RecordSizeLimitMb = 128;

// A name from the platform used as one path element: no separators, no parent steps.
QString pathElement(const QString &name)
{
    // Separators go first, then a leading dot becomes an underscore, which ends the loop after one
    // pass. "../a" turns into ".._a" and then "_._a", so the name cannot climb out of its base
    // folder.
    QString out = name;
    out.replace(QLatin1Char('/'), QLatin1Char('_'));
    out.replace(QLatin1Char('\\'), QLatin1Char('_'));
    while (out.startsWith(QLatin1Char('.')))
        out[0] = QLatin1Char('_');
    return out;
}

// A folder named by the settings, with forward slashes and one ending slash.
QString folderWithSlash(const QString &folder)
{
    QString out = folder;
    // Either kind of slash may come in: "D:\rec" becomes "D:/rec/", ready for the next element to
    // be appended.
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    return out;
}

// Where a snapshot of the window's channel goes now; empty (logged) when the picture folder
// cannot be made or the channel is not cached.
QString nextSnapshotPath(VideoSubWin *win)
{
    const QString folder = AppConfigHelper::instance()->getFilePathConfig().PictureSavePath;
    if (!QDir().mkpath(folder)) {
        qWarning() << "VideoSubWinFactory::slot_snapShot mkpath failed!" << folder;
        return QString();
    }
    const ParlexChannel *channel = cachedChannel(win->getChannelId());
    if (!channel)
        return QString();
    return VideoSubWinFactory::snapshotPathOf(folder,
                                              QString::fromStdString(channel->get_channel_uid()),
                                              QDateTime::currentDateTime());
}

} // namespace

QString VideoSubWinFactory::recordFolderOf(const QString &recordPath, const QString &showName,
                                           const QDateTime &now)
{
    // Only the name is cleaned, as the slashes of recordPath are real folder steps: "D:\rec" and
    // "Gate/1" give "D:/rec/Gate_1/" and then the stamp.
    return folderWithSlash(recordPath) + pathElement(showName) + QLatin1Char('/') +
            now.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString VideoSubWinFactory::snapshotPathOf(const QString &folder, const QString &channelUid,
                                           const QDateTime &now)
{
    // A slash left in the uid would point into a subfolder that nextSnapshotPath has not made, so
    // "a/b" becomes "a_b". The time is written with hyphens because Windows file names cannot hold
    // a colon.
    return folderWithSlash(folder) + pathElement(channelUid) + QLatin1Char('_') +
            now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".jpg");
}

void VideoSubWinFactory::slot_ctrlRecord(int winId, bool record)
{
    // A window without a channel is ignored, and so is a request for the state the window already
    // has, so a repeated call sends no second start or stop.
    VideoSubWin *win = winId > 0 ? getSubWin(winId) : nullptr;
    if (!win || win->getChannelId() <= 0)
        return;
    QVector<PlayerCommand> commands;
    if (record) {
        if (win->isRecording())
            return;
        const ParlexChannel *channel = cachedChannel(win->getChannelId());
        if (!channel) {
            qInfo() << "The Point of Channel is NULL";
            return;
        }
        const QString name = showNameOf(channel);
        // The name becomes a folder level in recordFolderOf; a blank one would leave that level
        // unnamed, so no recording starts.
        if (name.trimmed().isEmpty()) {
            qInfo() << "name is NULL";
            return;
        }
        PlayerCommand command = commandFor(win, COMMAND_TYPE_RECORD_START);
        command.setRecordFolder(recordFolderOf(AppContext::instance()->getRecordPath(), name,
                                               QDateTime::currentDateTime()));
        command.setRecordName(QString::fromStdString(channel->get_channel_name()));
        command.setRecordSizeLimit(RecordSizeLimitMb);
        commands.append(command);
    } else {
        if (!win->isRecording())
            return;
        commands.append(commandFor(win, COMMAND_TYPE_RECORD_STOP));
    }
    // The player answers a record command that did not start or stop the recording with its
    // failure, so only a zero answer changes the window's state.
    const int ret = PlayerCommandPort::setControlPlayer(commands);
    if (ret == 0)
        win->setRecordState(record);
    else
        qWarning() << "VideoSubWinFactory::slot_ctrlRecord failed, nRet = " << ret;
}

void VideoSubWinFactory::slot_ctrlRecord()
{
    // Works as a toggle on the selected window. A refused start leaves the record state as it was,
    // so the next call tries to start again.
    const int winId = getSelectedWinId();
    if (VideoSubWin *win = winId > 0 ? getSubWin(winId) : nullptr)
        slot_ctrlRecord(winId, !win->isRecording());
}

void VideoSubWinFactory::showSubWinSnapshotPath(int winId, const char *path)
{
    if (VideoSubWin *win = getSubWin(winId))
        win->showSnapshotPath(path);
}

void VideoSubWinFactory::slot_snapShot()
{
    VideoSubWin *win = selectedSubWin("slot_snapShot");
    if (!win)
        return;
    const int winId = win->getWinId();
    // With an empty path the slot ends without a command and without snapshotTaken; that signal
    // reports the player's answer only.
    const QString path = nextSnapshotPath(win);
    if (path.isEmpty())
        return;
    PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_SNAPSHOT);
    command.setSnapshotPath(path.toUtf8());
    command.setPictureFormat("JPG");
    const bool ok = PlayerCommandPort::setControlPlayer({command}) == 0;
    if (ok)
        showSubWinSnapshotPath(winId, path.toUtf8().constData());
    // Said over the grid too: where the picture went, or that there is none.
    emit snapshotTaken(ok, ok ? QDir::toNativeSeparators(path) : QString());
}

void VideoSubWinFactory::slot_continuitySnapshoot()
{
    // Takes at most one picture a call. The map runs in ascending window id and the first flagged
    // window ends the loop, whatever comes of it: with 2 and 5 flagged, 5 gets no picture, even
    // when 2 is hidden. Deleted windows read as null through QPointer and are passed over.
    for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it) {
        VideoSubWin *win = it.value();
        if (!win || !win->isContinuousSnapshotting())
            continue;
        if (!win->isVisible())
            return;
        const QString path = nextSnapshotPath(win);
        if (path.isEmpty())
            return;
        PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_SNAPSHOT);
        command.setSnapshotPath(path.toUtf8());
        if (PlayerCommandPort::setControlPlayer({command}) == 0)
            showSubWinSnapshotPath(it.key(), path.toUtf8().constData());
        return;
    }
}

void VideoSubWinFactory::slot_clearContinuitySnapshootState()
{
    // Leaves the selected window as the one that may go on, since slot_continuitySnapshoot serves
    // just the first flagged one: with 2 and 5 flagged and 5 selected, 2 is stopped here and 5
    // gets its turn. A selected id that is not in the map spares no window.
    const int selected = getSelectedWinId();
    for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it) {
        if (!it.value() || it.key() == selected)
            continue;
        it.value()->setContinuousSnapshotFlag(false);
        it.value()->stopContinuousSnapshot();
    }
}

void VideoSubWinFactory::slot_mouseWheelCtrlSize(int winId, double angle, QPoint delta, QPoint pos)
{
    VideoSubWin *win = getSubWin(winId);
    if (!win)
        return;
    PlayerCommand command;
    command.setCommandType(COMMAND_TYPE_PLAY_WHEEL);
    command.setWindow(win);
    command.setWindowHandle(win->getPlayRectWndHandle());
    command.setWheelAngle(angle);
    command.setWheelDeltaPoint(qMakePair(delta.x(), delta.y()));
    command.setCursorPosition(qMakePair(pos.x(), pos.y()));
    if (PlayerCommandPort::setControlPlayer({command}) != 0)
        qWarning() << "VideoSubWinFactory::slot_mouseWheelCtrlSize failed for window" << winId;
}
