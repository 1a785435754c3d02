#pragma once

#include "pages/face/personcar/PersonCarDownloads.h"
#include "pages/face/personcar/PersonCarQuery.h"
#include "pages/face/search/FaceSearchTypes.h"

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "widgets/tree/Node.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QTimer>

#include <functional>

class FileTransStateEvent;
class FormAlarmVideoWidget;
class KtFlowView;
class KtLoaddingWidget;
class KtPageToolView;
class KtTreeView;
class Piclab;
class PictureBrowser;
class PromptWidget;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class WaitingState;

// The person and vehicle search: the structured snapshots of persons or vehicles that the
// analysis servers recorded on the chosen cameras in a time window, filtered by their
// attributes, a page of cards at a time; a clicked card shows its scene picture, attributes
// and a clip of the recording around it, and the picture browser marks the target on the
// scene.
//
// Every analysis server is asked about its own cameras and the answers make one page
// (PersonCarQuery); a search ends when every picture of its page has been counted
// (PersonCarDownloads), by its time-out or by Stop.
class PersonCarSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 29;
    static constexpr int kSearchTimeoutMs = 20000;
    static constexpr int kDebounceMs = 200;

    using SnapQuery = std::function<bool(ParlexGetSnapInfoRequestMessage &,
                                         ParlexGeSnapInfoResponseMessage &, long handle)>;
    using ChannelGrouper = std::function<int(const QVector<Node> &, IAUChannelMap &)>;

    explicit PersonCarSearchWidget(QWidget *parent = nullptr);
    ~PersonCarSearchWidget() override;

    // Tests put in their own query and channel grouping.
    void setSnapQuery(SnapQuery query) { m_query = std::move(query); }
    void setChannelGrouper(ChannelGrouper grouper) { m_grouper = std::move(grouper); }

    // The filters as the form holds them now.
    PersonCarFilters currentFilters() const;
    bool isSearching() const { return m_bSearching; }
    const PersonCarDownloads &downloads() const { return m_downloads; }
    WaitingState *resultsWait() const { return m_pResultsWait; }
    KtPageToolView *pageTool() const { return widgetPageTool; }
    QList<Piclab *> cards() const { return m_mapSnapInfo.keys(); }
    ParlexSnapRetrieval recordOf(Piclab *card) const { return m_mapSnapInfo.value(card); }
    const IAUChannelMap &channelMap() const { return m_mapIAUChannels; }
    PictureBrowser *pictureBrowser() const { return m_pPictureBrowser; }
    QPushButton *pictureBrowserButton() const { return m_picBrowserBtn; }
    QString rawPicturePath() const { return m_strRawPicPath; }
    int selectedSnapId() const { return m_nSelectedSnapId; }

    void doBeforeClose() override;

signals:
    void searchEnded();

public slots:
    void slot_GoToPage(int pageNum, int pageSize);
    void on_pushButtonReset_clicked();
    void on_pushButtonsearch_clicked();
    void slot_DeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType);
    void slot_SearchOutTime();
    void slot_FuzzyQuery();
    void slot_AdjustDatetime(const QDateTime &datetime);
    void slot_GetSnapInfo(int pageNum, int pageSize);
    void slot_showPicInfo();
    void slot_AddWidget(const ParlexSnapRetrieval &snapInfo);
    void slot_ShowRawPIC(const ParlexSnapRetrieval &snapInfo);
    void slot_showPicBrowser();
    void slot_closePicBrowser();
    void slot_switchPropertyWidget(QAbstractButton *p_Button);
    void on_checkBox_all_color_toggled(bool checked);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

private:
    void buildForm();
    QWidget *buildQueryColumn();
    QWidget *buildResultColumn();
    QWidget *buildDetailColumn();
    void fillComboBoxes();
    void retranslateCombos();
    bool preStartSearch();
    int getIAUAndChannelsSelected();
    void clearFlowLayout();
    void clearDetailLabels();
    void downloadPic(const QString &url, const ParlexSnapRetrieval &record, int kind);
    void processTransEvent(const FileTransStateEvent *event);
    void checkDownloadFinished();
    void loadDeviceTree();
    void reloadDeviceTree();
    void updatePageTool();
    void initAlarmVideoWidget();
    void fillDetailLabels(const ParlexSnapRetrieval &record);
    void endSearch();
    void setFormEnabled(bool enabled);

    // The form.
    QPushButton *carRadio = nullptr;
    QPushButton *personRadio = nullptr;
    QDateTimeEdit *dateTimeEditStart = nullptr;
    QDateTimeEdit *dateTimeEditEnd = nullptr;
    KtTreeView *treeView = nullptr;
    QWidget *carPropertyWidget = nullptr;
    QCheckBox *checkBox_all_color = nullptr;
    QComboBox *carBrandComboBox = nullptr;
    QComboBox *carTypeComboBox = nullptr;
    QComboBox *moveDirectComboBox = nullptr;
    QComboBox *orientationComboBox = nullptr;
    QLineEdit *carLincenseLineEdit = nullptr;
    QWidget *personPropertyWidget = nullptr;
    QComboBox *SexComboBox = nullptr;
    QComboBox *AgeComboBox = nullptr;
    QPushButton *pushButtonReset = nullptr;
    QPushButton *pushButtonsearch = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    KtFlowView *marginWidget = nullptr;
    PromptWidget *tipWidget = nullptr;
    KtPageToolView *widgetPageTool = nullptr;
    QLabel *BigPiclabel = nullptr;
    QLabel *deviceinfoLabel = nullptr;
    QLabel *pictimeinfoLabel = nullptr;
    QWidget *personInfoWidget = nullptr;
    QLabel *faceInfoLabel = nullptr;
    QLabel *sexInfoLabel = nullptr;
    QLabel *ageInfoLabel = nullptr;
    QLabel *cyclingInfoLabel = nullptr;
    QWidget *carInfoWidget = nullptr;
    QLabel *carLincenseInfoLabel = nullptr;
    QLabel *carColorLogoLabel = nullptr;
    QLabel *carColorInfoLabel = nullptr;
    QLabel *carBrandInfoLabel = nullptr;
    QLabel *carTypeInfoLabel = nullptr;
    QLabel *moveDirectInfoLabel = nullptr;
    QLabel *orientationInfoLabel = nullptr;
    QWidget *videoWidget = nullptr;
    // Captions: object name -> key.
    QList<QPair<QLabel *, const char *>> m_listCaptions;
    QList<QPair<QAbstractButton *, const char *>> m_listButtonTexts;

    QMap<Piclab *, ParlexSnapRetrieval> m_mapSnapInfo;
    QTimer *m_pSearchTimer = nullptr;
    QTimer *m_pQueryTimer = nullptr;
    PersonCarDownloads m_downloads;
    bool m_bPageLoading = false;
    bool m_bSearching = false;
    IAUChannelMap m_mapIAUChannels;
    FormAlarmVideoWidget *m_pAlarmVideoWidget = nullptr;
    QPushButton *m_picBrowserBtn = nullptr;
    PictureBrowser *m_pPictureBrowser = nullptr;
    QString m_strRawPicPath;
    QString m_strRawPicUrl;
    QList<QPair<int, QPushButton *>> m_listColorButtons;
    QList<QPair<int, QCheckBox *>> m_listCyclingBoxes;
    int m_nSelectedSnapId = -99999;
    KtLoaddingWidget *m_pLoadingWidget = nullptr;
    WaitingState *m_pResultsWait = nullptr; ///< the results waiting for their query
    QString m_strChannelUid;
    Piclab *m_pSelectedPiclab = nullptr;
    QButtonGroup *m_pTypeGroup = nullptr;
    PersonCarPage m_objPage;
    bool m_bPagerConnected = false;
    SnapQuery m_query;
    ChannelGrouper m_grouper;
};
