#pragma once

#include "app/ui/BaseWidget.h"
#include "serverlink/thermal/SnapComparesMessage.h"

#include <QString>

class CircleWidget;
class Piclab;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// One comparison card: the snapshot beside the registered picture, the similarity ring, the
// temperature and the description of the person or stranger. 100 ms after it is made the card
// asks for its greeting once (faceRecognitionSuccess), unless its temperature is below zero.
class CompareWidgetItem : public BaseWidget
{
    Q_OBJECT
public:
    CompareWidgetItem(const SnapComparesMessage &result, int pictureType,
                      QWidget *parent = nullptr);
    ~CompareWidgetItem() override;

    const SnapComparesMessage &record() const { return m_objRecord; }
    QString name() const { return m_strName; }
    QString temp() const { return m_strTemp; }
    int temperatureState() const { return m_nTemperatureState; }
    QString time() const { return m_strTime; }
    Piclab *snapTile() const { return m_ui.widgetSrc; }
    Piclab *personTile() const { return m_ui.widgetDst; }
    CircleWidget *ring() const { return m_ui.widgetCircle; }
    QLabel *temperatureLabel() const { return m_ui.labelTemp; }
    QWidget *personDialog() const { return m_pEnterPerson; }

signals:
    void signalSearch(QString url);
    void faceRecognitionSuccess(QString name, QString temp, int p_nTemperatureState, QString time,
                                int p_nArchiveGroupID);

public slots:
    void slotSearch();
    void slotPicLabClicked();
    void slotSendFaceRecognition();

private:
    void setupForm();
    void fillCard(int pictureType);

    struct Ui
    {
        QWidget *layoutWidget = nullptr;
        QVBoxLayout *verticalLayout_2 = nullptr;
        QHBoxLayout *horizontalLayout_2 = nullptr;
        Piclab *widgetSrc = nullptr;
        QVBoxLayout *verticalLayout = nullptr;
        CircleWidget *widgetCircle = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QLabel *labelTemp = nullptr;
        Piclab *widgetDst = nullptr;
        QLabel *labelAnalyseRs = nullptr;
    };
    Ui m_ui;
    SnapComparesMessage m_objRecord;
    QString m_strName;
    QString m_strTemp;
    int m_nTemperatureState = 0;
    QString m_strTime;
    QWidget *m_pEnterPerson = nullptr;
};
