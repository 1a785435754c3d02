/*
 * Wraps an alarm video window as an embedded, initially hidden panel and forwards the panel's
 * calls to it. The window may be destroyed before the adapter; the weak pointer then turns null,
 * open returns false and the other actions do nothing.
 */
#include "pages/dashboard/panels/FormAlarmVideoAdapter.h"

#include "app/style/QssFormatHelper.h"
#include "media/alarm/FormAlarmVideoWidget.h"

#include <QLabel>
#include <QLayout>

FormAlarmVideoAdapter::FormAlarmVideoAdapter(QWidget *host, const QString &objectName)
    : m_window(new FormAlarmVideoWidget(host))
{
    if (!objectName.isEmpty())
        m_window->setObjectName(objectName);
    m_window->setWindowFlags(Qt::Widget);
    m_window->setWindowModality(Qt::NonModal);
    if (QLayout *layout = m_window->layout()) {
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    m_window->setFixedSize(300, 200);
    m_window->setSimpleMode();
    const QColor background = QssFormatHelper::instance()->getColor(
            QStringLiteral("$background_IntegratedMonitoring_1"));
    // rgba() is 0xAARRGGBB, so opaque red prints as #ffff0000. The label and button rule must come
    // second: both rules are equally specific, and the later one wins.
    m_window->setStyleSheet(
            QStringLiteral("FormAlarmVideoWidget QWidget{background-color:#%1;}"
                           "FormAlarmVideoWidget QLabel,FormAlarmVideoWidget QPushButton"
                           "{background-color:transparent;}")
                    .arg(background.rgba(), 0, 16));
    m_window->hide();
}

// Does not delete the window, as QPointer holds no ownership.
FormAlarmVideoAdapter::~FormAlarmVideoAdapter() = default;

QWidget *FormAlarmVideoAdapter::widget()
{
    return m_window;
}

bool FormAlarmVideoAdapter::open(const QString &channelUid, const QString &alarmTime,
                                 const QString &title)
{
    return m_window && m_window->openAlarmVideo(32, channelUid, alarmTime, title, true);
}

void FormAlarmVideoAdapter::switchChannel(int channelId)
{
    if (m_window)
        emit m_window->playWndVideo(1, channelId, 32, QString(), QString(), QString(), 2);
}

void FormAlarmVideoAdapter::setTitle(const QString &title)
{
    if (!m_window)
        return;
    // Found by object name; without such a label the title is dropped silently.
    if (auto *label = m_window->findChild<QLabel *>(QStringLiteral("labelTitle")))
        label->setText(title);
}

void FormAlarmVideoAdapter::play()
{
    if (m_window)
        m_window->slot_play();
}

void FormAlarmVideoAdapter::close()
{
    if (m_window)
        m_window->slot_close();
}
