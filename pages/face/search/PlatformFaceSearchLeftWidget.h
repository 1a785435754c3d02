#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/face/search/FaceSearchTypes.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexFace.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>

class KtTreeView;
class Piclab;
class PlatformPersonTree;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

// The conditions of a face search: common mode (the snapshots of the checked channels, by
// library membership or compared with a sample picture at a minimum similarity) or personnel
// mode (the snapshots of the checked library persons); a time range of at most 28 days; an
// optional body-temperature range in the configured unit. startSearch checks them, groups
// the channels by analysis server and hands the packed request on with reqPackFinished.
class PlatformFaceSearchLeftWidget : public BaseWidget
{
    Q_OBJECT
public:
    // What goes with the packed request: who runs the search (the platform, or the analysis
    // servers comparing the sample picture) and the channels of each analysis server.
    struct IAUSearchParam
    {
        bool bSearchCMU = true;
        QString strPicPath;
        IAUChannelMap iauChannels;
    };
    using ChannelGrouper = std::function<int(const QVector<Node> &nodes, IAUChannelMap &out)>;

    explicit PlatformFaceSearchLeftWidget(QWidget *parent = nullptr);

    void startSearch(int pageNum, int pageSize);
    void resetParam();
    void setSearchPicture(const QString &path);
    // Groups the checked channels (0 grouped, 1 nothing checked, 2 no analysis server, 3 too slow).
    int getIAUAndChannelsSelected();
    // Replaces the channel grouping (tests).
    void setChannelGrouper(ChannelGrouper grouper) { m_grouper = std::move(grouper); }

    // For the page and tests.
    KtTreeView *deviceTree() const { return treeView; }
    PlatformPersonTree *personTree() const { return widgetPerson; }
    Piclab *sampleTile() const { return sampleWidget; }
    QString picturePath() const { return m_strPicPath; }
    const IAUChannelMap &channelGrouping() const { return m_iauChannels; }

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doBeforeClose() override;

public slots:
    void on_uploadPushButton_clicked();
    void on_pushButtonCommonMode_clicked();
    void on_pushButtonPersonMode_clicked();
    void on_checkBoxTemperatureScreen_clicked(bool checked);
    void slotAdjustDatetime(const QDateTime &datetime);
    void slotDeletePic();
    void slotDeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType);
    void slotStartAnimation(bool start);
    void slotSearchByPic(const QString &url);
    void slotGoToPage(int pageNum, int pageSize);

signals:
    void showTips(bool error, QString tips);
    void searchBtnTextChanged(QString text);
    void reqPackFinished(bool ret, const PlatformFaceSearchLeftWidget::IAUSearchParam &param,
                         const ParlexSearchSnapFaceRequestMessage &req);
    // A search waits (true) for the analysis servers of the chosen channels, or no more.
    void serversAwaited(bool waiting);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void loadDeviceTree();
    void reloadDeviceTree();
    void fillConditions();
    void setDefaultTemperatures();
    void setControlsEnabled(bool enabled);
    void refuse(const char *key, const QString &prefix = QString());
    bool packCommon(ParlexSearchSnapFaceRequestMessage &req, int pageNum, int pageSize);
    void packPlatformSearchRequest(int pageNum, int pageSize);
    void packIAUSearchRequest(int pageNum, int pageSize, const QString &picPath);
    int temperatureUnit() const;

    QLabel *labelMode = nullptr;
    QPushButton *pushButtonCommonMode = nullptr;
    QPushButton *pushButtonPersonMode = nullptr;
    QButtonGroup *m_pModeGroup = nullptr;
    QFrame *line = nullptr;
    QLabel *timeLabel = nullptr;
    QDateTimeEdit *dateTimeEditStart = nullptr;
    QDateTimeEdit *dateTimeEditEnd = nullptr;
    QWidget *widgetSearchCondition = nullptr;
    QLabel *labelSearchCondition = nullptr;
    QComboBox *comboBoxSearchCondition = nullptr;
    QCheckBox *checkBoxTemperatureScreen = nullptr;
    QLineEdit *lineEditLowTemperature = nullptr;
    QLabel *labelSeparator = nullptr;
    QLineEdit *lineEditHeighTemperature = nullptr;
    QWidget *widgetPersonTree = nullptr;
    QLabel *labelPerson = nullptr;
    PlatformPersonTree *widgetPerson = nullptr;
    QLabel *deviceLabel = nullptr;
    KtTreeView *treeView = nullptr;
    QWidget *widgetPersonPic = nullptr;
    QLabel *samplePictureLabel = nullptr;
    QPushButton *uploadPushButton = nullptr;
    Piclab *sampleWidget = nullptr;
    QLabel *similarityLabel = nullptr;
    QSlider *horizontalSlider = nullptr;
    QSpinBox *spinBox = nullptr;

    IAUChannelMap m_iauChannels;
    QString m_strPicPath;
    ChannelGrouper m_grouper;
};
