#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/alarms/search/GroupAlarmSearchCondition.h"
#include "pages/alarms/search/OverTemperatureSearchCondition.h"

#include <QString>

class FormAlarmVideoWidget;
class QLabel;

// A result page of the all-alarm search for the picture categories (over-temperature,
// face comparison, licence plates). Each page answers the search of its own category; the
// others do nothing.
class AlarmResultPage : public BaseWidget
{
    Q_OBJECT
public:
    explicit AlarmResultPage(QWidget *parent = nullptr);

    virtual void search(OverTemperatureSearchCondition condition);
    virtual void search(GroupAlarmSearchCondition condition);
    virtual void processSelectedAlarms();

    // The last tip shown (for the owner and tests).
    QString lastTips() const { return m_strTips; }
    int lastTipsType() const { return m_eTipsType; }

    // A page that stands in for a category whose result page this client does not have: it
    // says so in its middle (the text of a translation key) and answers a search the same way.
    void setPlaceholderKey(const QString &key);
    QString placeholderText() const;

signals:
    void enableSearchBtn(bool enable);
    void download(const QString &channelUid, const QString &beginTime, const QString &endTime,
                  const int &streamId);
    void lockscreen();

protected:
    void retranslateTexts() override;
    // Makes the page's alarm clip window once (hidden; its clip downloads leave as `download`).
    void prepareAlarmVideo();
    // A row's playback or download button on an alarm of channel `uid` at `time`: the
    // recording around the alarm in the clip window, or a request for its clip (15 s either
    // side). A blank channel or one the client does not know gets its tip.
    void playOrDownloadAlarm(int operatorType, const QString &uid, const QString &time,
                             const QString &name);

private:
    FormAlarmVideoWidget *m_pVideoDlg = nullptr;
    QString m_strPlaceholderKey;
    QLabel *m_pPlaceholder = nullptr;
};
