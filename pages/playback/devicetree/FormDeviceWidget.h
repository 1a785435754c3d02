#pragma once

#include "platform/parlex/generated/ParlexCore.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "widgets/tree/Node.h"

#include <QVector>
#include <QWidget>

class KtTreeView;
class QModelIndex;
class QVBoxLayout;

// The channel tree of the playback page: organizations, devices and the channels the user
// may play back, with check boxes. The checks become three change signals (channels added,
// channels removed, all cleared); the split mode of the playback grid limits how many
// channels may be checked.
class FormDeviceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FormDeviceWidget(QWidget *parent = nullptr);

    // Checks the items of the nodes and handles them as the operator's checks.
    void setCheckedNodes(const QVector<Node> &nodes);

    KtTreeView *treeView() const { return m_pTreeView; }
    QVector<int> checkedChannelIds() const { return m_vecChannelId; }
    int maxCheckedCount() const { return m_nMaxChecked; }

    // Checked channels allowed in a split mode of the playback grid.
    static int maxCheckedOfLayoutMode(int mode);
    // A node stands for one channel: a channel uid ("code#device#channel"), or a single-camera
    // device holding at most one channel.
    static bool isChannelNode(const Node &node);

signals:
    void addChannel(QVector<int> channelIds);
    void deleteChannel(QVector<int> channelIds);
    void clearAllChannel();
    void checkedCountIsFull();

public slots:
    void slot_DeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType);
    void setTreeCheckable(bool Checkable);
    void slot_recordChannelList(QVector<QString> channelUids);
    void slot_selectedItems(QVector<Node> nodes);
    void slot_selectedLayoutMode(int p_nLayoutMode);
    void slot_treeEnabled(bool p_bEnabled);
    void slot_resetNodesChecked();
    void slot_cancelCheckedByChannelId(int p_nChannelId);
    void slot_winSelected(QString p_strChannelUID);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Channel id of a channel node from the client's cache; 0 when the node has no channel.
    static int channelIdOf(const Node &node);
    // Device and channel nodes of the devices the user may play back, all unchecked.
    QVector<Node> playbackNodes(const std::vector<ParlexDevice> &devices) const;
    void uncheckNodes(const QVector<Node> &nodes);
    // The operator pressed an item: remembers a device node whose check may add several
    // channels at once.
    void rememberPressed(const QModelIndex &index);
    // The remembered device node's check stopped at the limit with some of its channels left
    // out.
    bool deviceCheckCutByLimit(const QVector<int> &added) const;

    QVBoxLayout *m_pLayout = nullptr;
    KtTreeView *m_pTreeView = nullptr;
    QVector<int> m_vecChannelId;
    Node m_pressedDevice;
    int m_nMaxChecked = 1;
    bool m_bFirstShow = true;
    bool m_bConnected = false;
};
