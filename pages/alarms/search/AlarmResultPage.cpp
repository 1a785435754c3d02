#include "pages/alarms/search/AlarmResultPage.h"

#include "pages/alarms/search/AlarmSearchWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "media/alarm/FormAlarmVideoWidget.h"
#include "serverlink/ZrpClient.h"
#include "widgets/table/KtOperatorType.h"

#include <QDebug>

#include <QLabel>
#include <QVBoxLayout>

AlarmResultPage::AlarmResultPage(QWidget *parent)
    : BaseWidget(parent)
{
}

void AlarmResultPage::setPlaceholderKey(const QString &key)
{
    m_strPlaceholderKey = key;
    if (!m_pPlaceholder) {
        auto *layout = new QVBoxLayout(this);
        m_pPlaceholder = new QLabel(this);
        m_pPlaceholder->setObjectName(QStringLiteral("labelPlaceholder"));
        m_pPlaceholder->setAlignment(Qt::AlignCenter);
        m_pPlaceholder->setWordWrap(true);
        layout->addWidget(m_pPlaceholder);
    }
    retranslateTexts();
}

QString AlarmResultPage::placeholderText() const
{
    return m_pPlaceholder ? m_pPlaceholder->text() : QString();
}

void AlarmResultPage::retranslateTexts()
{
    if (m_pPlaceholder)
        m_pPlaceholder->setText(AppLanguageTr::text(m_strPlaceholderKey));
}

void AlarmResultPage::search(OverTemperatureSearchCondition)
{
    if (m_pPlaceholder)
        setTips(placeholderText(), 2);
}

void AlarmResultPage::search(GroupAlarmSearchCondition)
{
    if (m_pPlaceholder)
        setTips(placeholderText(), 2);
}

void AlarmResultPage::processSelectedAlarms()
{
    if (m_pPlaceholder)
        setTips(placeholderText(), 2);
}

#include "moc_AlarmResultPage.cpp"

void AlarmResultPage::prepareAlarmVideo()
{
    if (m_pVideoDlg)
        return;
    m_pVideoDlg = new FormAlarmVideoWidget(this);
    connect(m_pVideoDlg, &FormAlarmVideoWidget::download, this,
            [this](QString uid, QString begin, QString end, int stream) {
                emit download(uid, begin, end, stream);
            });
    m_pVideoDlg->hide();
}

void AlarmResultPage::playOrDownloadAlarm(int operatorType, const QString &uid, const QString &time,
                                          const QString &name)
{
    FormAlarmVideoWidget *video = m_pVideoDlg;
    const auto text = [](const char *key) { return AppLanguageTr::text(QLatin1String(key)); };
    if (uid.trimmed().isEmpty()) {
        setTips(text("TK_NoSupportedVideoPlay"), 2);
        return;
    }
    if (operatorType == KtOperatorPlayback) {
        if (!video)
            return;
        if (video->openAlarmVideo(KtOperatorPlayback, uid, time, name, true))
            video->show();
        else
            setTips(text("TK_DeviceNotExist"), 2);
        return;
    }
    const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(uid.toStdString());
    if (!channel || channel->get_id() <= 0) {
        qDebug() << (channel ? "ChannelId is less than 0!" : "pChannel is NULL!");
        setTips(text("TK_DeviceNotExist"), 2);
        return;
    }
    QString begin;
    QString end;
    if (!AlarmSearchWidget::downloadRange(time, begin, end)) {
        setTips(text("TK_DeviceNotExist"), 2);
        return;
    }
    emit download(uid, begin, end, 1);
}
