#pragma once

#include "app/settings/AppConfigRecords.h"
#include "app/ui/BaseWidget.h"
#include "pages/shell/core/ShellServerLink.h"

#include <QPointer>

class QHBoxLayout;
class QLabel;
class QMediaPlayer;
class QPushButton;
class SpeechHelper;

// Title bar of a navigation window: logo, title, alarm ticker, download, user-menu and
// settings buttons, minimize, maximize and close. It moves its frameless window when
// dragged. In the main window it also hears alarms and face comparisons: it feeds the
// ticker, queues alarms into the alarm processing dialog and sounds the alarm.
class FormTitleWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit FormTitleWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void setMaximizeButtonState(int state);
    void hideMainControls();

    // The spoken-prompt queue (the process-wide one unless a test gives its own).
    void setSpeechHelper(SpeechHelper *helper) { m_pSpeech = helper; }
    SpeechHelper *speechHelper() const;
    QMediaPlayer *soundPlayer() const { return m_pPlayer; }
    QWidget *alarmDialog() const { return m_pAlarmDialog; }
    QWidget *alarmTicker() const { return m_pAlarmLamp; }
    QLabel *alarmTextLabel() const { return m_pLabelAlarmText; }
    QPushButton *maximizeButton() const { return m_pButtonMax; }
    // The spoken text of an alarm prompt for a language (type 5: over-temperature).
    static QString promptText(int type, int languageId);
    // What the operator is told when the speech engine reports a status (-5: no audio device).
    static QString speechErrorText(int code);
    // Whether a comparison result sounds and queues an over-temperature alarm.
    static bool isOverTemperature(const ParlexCompareNotifyMessage &compare);

public slots:
    void slot_alarmNotifyReceived(const ParlexAlarmMessage &alarmMessage, int messageCount);
    void slotAlarmConfigChanged(const AppConfigAlarm &config);
    void slotLoginConfigChanged(const AppConfigLogin &config);
    void slotCompareNotifyReceived(const ParlexCompareNotifyMessageList &compareFaceNotifys);
    void slotMainFlag(bool b_main = false);
    void slotPlaySound(int type = 0, const QString &str = QString());
    void slotShowSpeechErrorInfo(int code);

signals:
    void minimum();
    void maximize();
    void close();
    void alarmLamp();
    void moveDistance(const QPoint &globalPos, const QPoint &distance);
    void signalDownload();
    void signalOperate();
    void signalSetting();
    void signalSystem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QWidget *ensureAlarmDialog();
    void startTicker();
    void stopTicker();

    QLabel *m_pLabelLogo = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QWidget *m_pAlarmLamp = nullptr;
    QLabel *m_pLabelAlarmText = nullptr;
    QPushButton *m_pButtonDownLoad = nullptr;
    QPushButton *m_pButtonMenu = nullptr;
    QPushButton *m_pButtonSet = nullptr;
    QPushButton *m_pButtonMin = nullptr;
    QPushButton *m_pButtonMax = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    bool m_bDragging = false;
    QPoint m_objPressOffset;
    QPointer<QWidget> m_pAlarmDialog;
    int m_nLanguageId = 0;
    QMediaPlayer *m_pPlayer = nullptr;
    SpeechHelper *m_pSpeech = nullptr;
};
