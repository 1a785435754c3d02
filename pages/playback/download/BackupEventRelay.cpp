#include "pages/playback/download/BackupEventRelay.h"

#include "app/events/DownloadProcessChangeEvent.h"
#include "app/events/DownloadProcessFailedEvent.h"
#include "app/events/PlayStateChangeEvent.h"
#include "app/events/VarnokEvent.h"
#include "media/job/WorkThread.h"

#include <QCoreApplication>

BackupEventRelay::BackupEventRelay()
{
    setAttribute(Qt::WA_DontShowOnScreen);
}

bool BackupEventRelay::event(QEvent *event)
{
    QObject *target = m_pTarget.data();
    switch (int(event->type())) {
    case kDownloadProcessChangeEventType:
        if (auto *progress = dynamic_cast<DownloadProcessChangeEvent *>(event);
            progress && target) {
            QString uid;
            QString begin;
            QString end;
            QString current;
            int percent = 0;
            progress->getValues(uid, begin, end, current, percent);
            QCoreApplication::postEvent(
                    target, new DownloadProcessChangeEvent(uid, begin, end, current, percent));
        }
        return true;
    case kDownloadProcessFailedEventType:
        if (auto *failed = dynamic_cast<DownloadProcessFailedEvent *>(event); failed && target) {
            QString key;
            int code = 0;
            bool stop = false;
            failed->getValues(key, code, stop);
            QCoreApplication::postEvent(target, new DownloadProcessFailedEvent(key, code, stop));
        }
        return true;
    case kPlayStateChangeEventType:
        if (auto *state = dynamic_cast<PlayStateChangeEvent *>(event); state && target) {
            const bool neverOpened = state->m_nState == WorkThread::StateOpenFailed;
            const bool brokeOff = state->m_nState == WorkThread::StateEnded && state->m_nCode != 0;
            if (neverOpened || brokeOff)
                QCoreApplication::postEvent(
                        target,
                        new DownloadProcessFailedEvent(
                                m_strTaskId, state->m_nCode != 0 ? state->m_nCode : -1, false));
        }
        return true;
    default:
        return QWidget::event(event);
    }
}

#include "moc_BackupEventRelay.cpp"
