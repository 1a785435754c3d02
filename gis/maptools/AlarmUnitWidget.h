#pragma once

#include "app/ui/BaseWidget.h"

#include <QMetaType>
#include <QPointer>
#include <QString>

class FormAlarmVideoWidget;
class QLabel;
class QPushButton;

// One row of a map's alarm list: number, source name, time of day, alarm type and, for an
// alarm of a channel, a play button that shows the channel live in an alarm video window. The
// window is made only when the row is played, on the host the list names (the page).
class AlarmUnitWidget : public BaseWidget
{
    Q_OBJECT
public:
    struct Param
    {
        int alarmTypeCode = 0;
        QString name;
        QString time;
        int number = 1;
        int channelId = -99999;
        QString channelUid;
        QString alarmTime;
        bool playable = true;
    };

    explicit AlarmUnitWidget(QWidget *parent = nullptr, QWidget *videoHost = nullptr);
    ~AlarmUnitWidget() override;

    void setParam(const Param &param);
    Param getParam() const { return m_objParam; }
    QString typeText() const;
    bool isPlayButtonVisible() const;
    FormAlarmVideoWidget *videoWindow() const;
    /// Hands the row's video window (if any) over with the alarm it shows; the row keeps none.
    QPointer<FormAlarmVideoWidget> takeVideoWindow();
    /// Gives the row the video window of the alarm it now shows (the row owns it).
    void setVideoWindow(const QPointer<FormAlarmVideoWidget> &video);

    void initForm() override;
    void retranslateTexts() override { }

public slots:
    void on_pushButtonPlay_clicked();

private:
    Param m_objParam;
    QWidget *m_pVideoHost;
    QPointer<FormAlarmVideoWidget> m_pVideo;
    QLabel *m_pLabelNumber = nullptr;
    QLabel *m_pLabelDevName = nullptr;
    QLabel *m_pLabelTime = nullptr;
    QLabel *m_pLabelAlarmType = nullptr;
    QPushButton *m_pButtonPlay = nullptr;
};

Q_DECLARE_METATYPE(AlarmUnitWidget::Param)
