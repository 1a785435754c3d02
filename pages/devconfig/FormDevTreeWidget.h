#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/tree/Node.h"

#include <QString>
#include <QVector>

class KtTreeView;
class QHBoxLayout;
class QTimer;

// The left side of the device configuration page: the current user's organizations with
// their devices and channels (those the user may preview). It decides which item is being
// configured and tells the configuration area which dialog the item needs
// (deviceOrChannelConfigSignal, always before the item), the item itself with the tab to
// open (treeItemDoubleClickedSignal), and the page whether the area or a message shows.
//
// It selects the first item once it is first shown; selections asked for before that (a
// device with a tab, or a channel) wait for it and then win. Devices added or removed while
// the page exists rebuild the tree at its next show.
class FormDevTreeWidget : public BaseWidget
{
    Q_OBJECT
public:
    // Device types never shown in this tree.
    static bool isHiddenDeviceType(int type);

    explicit FormDevTreeWidget(QWidget *parent = nullptr);

    void setCurrentDevice(const QString &deviceUid, const QString &tabName);
    void setCurrentChannel(const QString &treeUid, int channelId);

    KtTreeView *treeView() const { return m_pTreeView; }
    const Node &currentItem() const { return m_objCurrentNode; }
    bool isShownOnce() const { return m_bShownOnce; }
    bool isReloadMarked() const { return m_nReloadMark != 0; }
    QString pendingDeviceUid() const { return m_strPendingDeviceUid; }
    QString pendingTabName() const { return m_strPendingTabName; }
    QString pendingChannelUid() const { return m_objPendingChannel.treeUid; }

    // The first-show step (public for tests, which do not wait the 500 ms).
    void doAfterWidgetShow() override;
    void retranslateTexts() override;

signals:
    void treeItemDoubleClickedSignal(Node node, const QString &tabName);
    void showOrHideDevConfigAreaSignal(bool show, QString text);
    void deviceErrorInfoSignal();
    void deviceOrChannelConfigSignal(int kind);

public slots:
    void treeItemClickedSlot(Node node);
    void treeItemDoubleClickedSlot(Node node);
    void deviceInfoChangedSlot(ParlexDevice device, ParlexOperatorType operatorType);
    void orgaInfoChangedSlot(ParlexOrga orga, ParlexOperatorType operatorType);
    void timerOutSlot();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct PendingChannel
    {
        QString treeUid;
        int channelId = -99999;
        QString name;
    };

    void loadTree();
    // The device and channel items of the devices (channel privilege 1), without the hidden
    // types when `dropHidden`.
    QVector<Node> buildDeviceNodes(const std::vector<ParlexDevice> &devices, bool dropHidden);
    void selectNode(const Node &node, const QString &tabName);
    // Takes an item whose device left the cache out of the tree and says so; the item on
    // screen stays chosen.
    void dropRemovedItem(const Node &node);
    bool selectDeviceByUid(const QString &deviceUid, const QString &tabName);
    void selectChannel();
    void applyPendingSelection(const QString &tabName);
    void connectSignals(bool on);
    void showAbnormal();

    QHBoxLayout *m_pLayout = nullptr;
    KtTreeView *m_pTreeView = nullptr;
    QTimer *m_pTimer = nullptr;
    int m_nReloadMark = 0;
    Node m_objCurrentNode;
    QString m_strPendingDeviceUid;
    QString m_strPendingTabName;
    PendingChannel m_objPendingChannel;
    bool m_bAreaShown = true;
    quint8 m_nHideReason = 0; ///< 0 no device, 1 device abnormal
    bool m_bShownOnce = false;
};
