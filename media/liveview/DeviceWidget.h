#pragma once

#include "app/core/AppTypes.h"
#include "app/ui/BaseWidget.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexCore.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexUsers.h"

#include <QVector>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class KtTreeView;
class QAction;
class QLineEdit;
class QTimer;
class QVBoxLayout;

// The organization, device and channel tree of the video pages, built from the client's
// caches with the channel filter its owner chooses and kept current from the cache's change
// signals. A double click plays a channel; the context menu plays, stops or switches the
// stream of channels and opens the remote configuration of a device or channel.
class DeviceWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int DeviceListKind = 14;
    // The attendance cameras: the devices with attendance points, and of them only the
    // channels that are points (the points decide; the channel filter does not apply).
    static constexpr int AttendancePointsKind = PARLEX_SHOW_ATTENDANCE_POINTS;
    static constexpr int MaxMenuChannels = 64;

    // Opens the remote configuration page with the keys "devId", "channelId", "type" and
    // "codeId". The navigation layer fills it at start-up; until then the request is logged.
    using DevConfigOpener = std::function<void(const ParamMap &params)>;
    static void setDevConfigOpener(DevConfigOpener opener);

    explicit DeviceWidget(QWidget *parent = nullptr);
    ~DeviceWidget() override;

    void doAfterWidgetShow() override;
    void retranslateTexts() override;

    void setDeviceFilterType(int kind) { m_nFilterType = kind; }
    int deviceFilterType() const { return m_nFilterType; }
    // Which devices the tree lists (ZrpClient::filterDevices kind; DeviceListKind by default,
    // 10 on the face-comparison preview, 7 on the intelligent preview).
    void setTreeKind(int kind) { m_nTreeKind = kind; }
    int treeKind() const { return m_nTreeKind; }
    // The kind of device list built at first show and rebuilt by slot_updateDeviceTree for
    // the same kind (AttendancePointsKind for the attendance cameras).
    void setDeviceShowType(int kind) { setTreeKind(kind); }
    void setMultiSelection(bool multi);
    void showSearch(bool show);
    bool isSearchShown() const;
    void getAllItemData(QVector<Node> &out);

    KtTreeView *treeView() const { return m_ui.treeView; }
    QLineEdit *searchLine() const { return m_ui.lineEditSearch; }
    QTimer *toolTipTimer() const { return m_pToolTipTimer; }
    // What the last context menu collected (for its actions).
    int menuChannelId() const { return m_nMenuChannelId; }
    QVector<int> menuChannels() const { return m_vecMenuChannels; }
    // Fills the menu state for the node under a point of the tree's viewport; false when no
    // node is there or a camera's channel record is missing (no menu is shown then).
    bool prepareMenuAt(const QPoint &viewportPos, QStringList *actionKeys = nullptr);
    // The configuration parameters of a node (empty when the node has no usable uid).
    static ParamMap devConfigParams(const Node &node);

signals:
    void changeStream(const int &streamId, const int &channelId);
    void startPlay(const QVector<int> &channels);
    void stopPlay(const QVector<int> &channels);
    void doubleClickedPlay(const int &channelId);

public slots:
    void slot_treeItemDoubleClicked(const Node node);
    void slot_deviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType);
    void slot_orgaInfoChanged(ParlexOrga orga, ParlexOperatorType operatorType);
    void slot_winSelected(const QString &channelUid);
    void slot_updateDeviceTree(ParlexDeviceShowType showType);
    void slot_stream1();
    void slot_stream2();
    void slot_stream3();
    void slot_playAll();
    void slot_closeAll();
    void slotUpdateTreeTootip();
    void slotSearchTextChanged(const QString text);
    void slotSearchEntered();
    void slot_devConfig();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createActions();
    void fillTree();
    QVector<Node> buildDeviceNodes(const std::vector<ParlexDevice> &devices);
    bool listsAttendancePoints() const { return m_nTreeKind == AttendancePointsKind; }
    // Asks the platform for the attendance points again (attendance list only).
    void reloadAttendancePoints();
    // Filters a copy of devices down to those the list shows.
    void keepShownDevices(std::vector<ParlexDevice> &devices) const;
    // The user's channels of the attendance points, by device id.
    std::map<int, std::vector<ParlexChannel>> attendancePointChannels() const;
    void addDevicesNodes(const std::vector<ParlexDevice> &devices);
    void startToolTipTimer();
    // The uids of the tree's nodes whose names hold the text (any case).
    QStringList matchingUids(const QString &text) const;

    struct Ui
    {
        QVBoxLayout *verticalLayout = nullptr;
        QLineEdit *lineEditSearch = nullptr;
        KtTreeView *treeView = nullptr;
    };
    Ui m_ui;
    int m_nFilterType = 6;
    int m_nTreeKind = DeviceListKind;
    QAction *m_pActStream1 = nullptr;
    QAction *m_pActStream2 = nullptr;
    QAction *m_pActStream3 = nullptr;
    QAction *m_pActPlayAll = nullptr;
    QAction *m_pActCloseAll = nullptr;
    QAction *m_pActDevConfig = nullptr;
    int m_nMenuChannelId = 0;
    QVector<int> m_vecMenuChannels;
    Node m_objMenuNode;
    QTimer *m_pToolTipTimer = nullptr;
    bool m_bFilled = false;
    // The attendance points of the last reload: their channel uids and devices.
    std::set<std::string> m_setPointChannels;
    std::set<int> m_setPointDevices;
};
