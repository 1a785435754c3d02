#include "media/livepage/ComparePreviewPage.h"

#include "app/settings/AppConfigHelper.h"
#include "media/facecards/PreviewSlideFlow.h"
#include "media/facecards/PreviewSlideStrip.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "serverlink/face/VoiceGreetingRules.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/intake/CompareDownloadIntake.h"
#include "widgets/helpers/SpeechHelper.h"
#include "widgets/pictureflow/PictureFlow.h"

#include <QScreen>

ComparePreviewPage::ComparePreviewPage(QWidget *parent)
    : LiveVideoPage(parent)
{
    m_fnSpeech = [](const QString &text) { SpeechHelper::instance()->addSpeech(text); };
    m_fnToday = [] { return QDate::currentDate(); };
}

bool ComparePreviewPage::showsStrangers() const
{
    return VoiceGreetingRules::showsStrangers(m_listStrategy);
}

int ComparePreviewPage::displayMode() const
{
    return VoiceGreetingRules::displayMode(m_listStrategy);
}

bool ComparePreviewPage::isOverTemperatureAlarm(const ParlexSnapTargetSource &source)
{
    return source.get_temperature_present() == 1 && source.get_temperature_state() == 1 &&
            source.get_over_temperature_alarm();
}

void ComparePreviewPage::applyDisplayStrategy()
{
    if (m_listStrategy.isEmpty())
        return;
    const ParlexAiCompareVoiceBroadcastStrategy &first = m_listStrategy.first().strategy;
    PreviewSlideFlow::applyDisplayMode(videoGrid(), first.get_display_mode(), m_bFullScreen,
                                       m_bPendingModeChange);
    if (PreviewSlideStrip *strip = slideStrip())
        strip->setSlideSize(PreviewSlideFlow::slideSize(first.get_card_size()));
}

void ComparePreviewPage::loadStrategies()
{
    m_listStrategy = ZRPClientAIManager::instance()->loadVoiceStrategiesOrDefaults(
            int(ZrpClient::instance()->getUserId()));
}

void ComparePreviewPage::connectLiveParts(DeviceWidget *tree, CompareDownloadIntake *intake)
{
    connectTreeAndGrid(tree);
    connect(videoGrid(), &FormVideoPlayer::fullScreen, this,
            &ComparePreviewPage::slotFullScreenButtonClicked, Qt::UniqueConnection);
    connectPlatform();
    connect(intake, &CompareDownloadIntake::analysisServerUnreachable, this,
            &ComparePreviewPage::tellServerUnreachable, Qt::UniqueConnection);
}

void ComparePreviewPage::connectPlatform()
{
    ZrpClient *client = ZrpClient::instance();
    connect(client, &ZrpClient::signalCompareNotifyReceived, this,
            &ComparePreviewPage::slotCompareNotifyReceived, Qt::UniqueConnection);
    connect(client, &ZrpClient::signalProcessOverTemperatureAlarm, this,
            &ComparePreviewPage::slot_processOverTemperatureAlarm, Qt::UniqueConnection);
}

void ComparePreviewPage::disconnectPlatform()
{
    ZrpClient *client = ZrpClient::instance();
    disconnect(client, &ZrpClient::signalCompareNotifyReceived, this,
               &ComparePreviewPage::slotCompareNotifyReceived);
    disconnect(client, &ZrpClient::signalProcessOverTemperatureAlarm, this,
               &ComparePreviewPage::slot_processOverTemperatureAlarm);
}

void ComparePreviewPage::placeSlideStrip(int bottomMargin)
{
    PreviewSlideStrip *strip = makeSlideStrip();
    strip->attach(videoGrid(), nullptr);
    PictureFlow *flow = strip->flow();
    if (!flow)
        return;
    if (QScreen *screen = PreviewSlideFlow::screenOf(this)) {
        QRect area = screen->geometry();
        area.setTop(area.top() + 50);
        area.setBottom(screen->geometry().bottom() - bottomMargin);
        flow->setGeometry(area);
    }
}

void ComparePreviewPage::sayGreeting(const QString &name, const QString &temp, int temperatureState,
                                     const QString &time, int archiveGroupId)
{
    VoiceGreetingRules::Face face;
    face.name = name;
    face.temp = temp;
    face.temperatureState = temperatureState;
    face.time = time;
    face.archiveGroupId = archiveGroupId;
    const QString text = VoiceGreetingRules::greeting(
            m_listStrategy, face, m_fnToday ? m_fnToday() : QDate::currentDate(),
            AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit);
    if (!text.isEmpty() && m_fnSpeech)
        m_fnSpeech(text);
}

void ComparePreviewPage::slot_fullScreen()
{
    passFullScreenRequest();
}

void ComparePreviewPage::slotCompareNotifyReceived(ParlexCompareNotifyMessageList compareNotifys)
{
    for (const ParlexCompareNotifyMessage &notify : compareNotifys)
        processCompareNotify(notify);
}

void ComparePreviewPage::slot_processOverTemperatureAlarm(QList<int> p_AlarmIdList)
{
    QVector<ParlexSnapTargetSource> records;
    records.reserve(p_AlarmIdList.size());
    for (int id : qAsConst(p_AlarmIdList)) {
        ParlexSnapTargetSource record;
        record.set_alarm_id(id);
        records.append(record);
    }
    removeProcessedAlarms(records);
}

void ComparePreviewPage::slotFullScreenButtonClicked(bool fullscreen)
{
    const bool pending = m_bPendingModeChange;
    m_bFullScreen = fullscreen;
    if (pending) {
        videoGrid()->blockFullScreen(false);
        videoGrid()->blockMousePos(false);
    }
    if (!pending && displayMode() == 1)
        return;
    m_bPendingModeChange = false;
    // A window of its own that the page still owns (the layout skips it meanwhile); the style
    // sheet paints its background while it is one, and the page's shows again once it is back.
    if (fullscreen)
        m_objPageGeometry = geometry();
    PreviewSlideFlow::setMainFullScreen(this, m_pMain, fullscreen, m_objPageGeometry.size());
    followFullScreen(m_pMain, fullscreen);
}

void ComparePreviewPage::slotPreviewParmChanged()
{
    SpeechHelper::instance()->clearSpeech();
    m_listStrategy = ZRPClientAIManager::instance()->getAiCompareVoiceBroadcastStrategies();
    applyDisplayStrategy();
}

void ComparePreviewPage::slotSearch(QString url)
{
    ParamMap params;
    params.insert(QStringLiteral("url"), url);
    emit gotoFunctionCard(FunctionWidget(27), params);
}

#include "moc_ComparePreviewPage.cpp"
