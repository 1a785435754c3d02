#pragma once

#include "app/ui/BaseWidget.h"
#include "serverlink/thermal/SnapComparesMessage.h"

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// One card of the temperature snapshot list: the snapshot picture beside the person's name
// (or that the face is a stranger or was not compared), the time of day, the device name
// and the measured temperature in the colour of its state. 100 ms after it is built the card
// reports its person, temperature, state and time once (sendTempInfo).
class TempSnapItem : public BaseWidget
{
    Q_OBJECT
public:
    TempSnapItem(const SnapComparesMessage &result, QWidget *parent, int width, int height);

    bool setPicUrl(const QString &url);

    const SnapComparesMessage &result() const { return m_objResult; }
    QString name() const { return m_strName; }
    QString time() const { return m_strTime; }
    QString temperatureText() const { return m_strTemp; }
    int temperatureState() const { return m_nTemperatureState; }
    QLabel *labelName() const { return m_ui.labelName; }
    QLabel *labelTemp() const { return m_ui.labelTemp; }
    QLabel *labelTime() const { return m_ui.labelTime; }
    QLabel *labelImage() const { return m_ui.labelImage; }
    QLabel *labelDeviceName() const { return m_ui.labelDeviceName; }

    // The style variable of a temperature state: 1 over, 2 and 3 abnormal, others normal.
    static QString stateColorName(int state);

signals:
    void sendTempInfo(QString name, QString temp, int p_nTemperatureState, QString time,
                      int p_nArchiveGroupID);

public slots:
    void slot_sendTempInfo();

private:
    void setupForm();
    void fill();

    struct Ui
    {
        QVBoxLayout *verticalLayout = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QLabel *labelImage = nullptr;
        QGridLayout *gridLayout = nullptr;
        QLabel *labelName = nullptr;
        QLabel *labelTime = nullptr;
        QLabel *labelDeviceName = nullptr;
        QLabel *labelTemp = nullptr;
        QFrame *line = nullptr;
    };
    Ui m_ui;
    SnapComparesMessage m_objResult;
    QString m_strName;
    QString m_strTime;
    QString m_strTemp;
    int m_nTemperatureState = 0;
    int m_nWidth = 330;
    int m_nHeight = 143;
};
