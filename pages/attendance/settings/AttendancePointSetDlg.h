#pragma once

#include "platform/parlex/generated/ParlexAttendance.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "widgets/dialog/KtDialog.h"
#include "widgets/tree/Node.h"

#include <functional>
#include <vector>
#include <QStringList>

class KtSwitchControl;
class KtTreeView;
class QComboBox;
class QLabel;
class QPushButton;

class SubmitWait;

// Sets one attendance point: the camera channel (when adding, only cameras without a point),
// the switch and the attendance groups bound to it.
class AttendancePointSetDlg : public KtDialog
{
    Q_OBJECT
public:
    /// A camera offered for a new point.
    struct Candidate
    {
        std::string uid;
        QString text;
    };

    explicit AttendancePointSetDlg(QWidget *parent = nullptr);
    ~AttendancePointSetDlg() override;

    /// The cameras a new point may use: the first channel of a device of type 14, 15 or 18,
    /// the channels of type 14, 15 or 18 of the other devices without configuration (types
    /// 2, 5, 16 and 21), less those that already are points. A recorder's channel reads
    /// "<device>[<channel>]".
    static std::vector<Candidate> candidateChannels(
            const std::vector<ParlexDevice> &devices,
            const std::function<std::vector<ParlexChannel>(int deviceId)> &channelsOf,
            const QStringList &existingUids);
    /// The tree nodes of the attendance groups, uids padded as in the records page's picker
    /// so that no group is taken for another one's child.
    static QVector<Node> groupNodes(const std::vector<ParlexAttendanceGroup> &groups,
                                    const std::vector<int> &checkedIds);

    void setExistingChannelUids(const QStringList &uids) { m_existingUids = uids; }
    void setAttendancePoint(const ST_MSGAttendanceMapDeviceStrategy &point) { m_point = point; }
    const ST_MSGAttendanceMapDeviceStrategy &attendancePoint() const { return m_point; }
    void showMode(int mode);
    void fillCameraList();
    void fillGroupTree();

    QComboBox *cameraBox() const { return comboBox; }
    KtTreeView *tree() const { return treeView; }
    KtSwitchControl *switchControl() const { return widgetSwitchControl; }

signals:
    void signal_newAttendancePointSuccess();
    void signal_modifyAttendancePointSuccess();

public slots:
    void slot_save();
    void slot_ConfirmedSave();
    void on_pushButtonSave_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

private:
    QLabel *labelIcon = nullptr;
    QLabel *labelTitle = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *labelVideoCamera = nullptr;
    QComboBox *comboBox = nullptr;
    QLabel *labelIsEnabledStr = nullptr;
    KtSwitchControl *widgetSwitchControl = nullptr;
    QLabel *labelAttendanceStr = nullptr;
    KtTreeView *treeView = nullptr;
    QPushButton *pushButtonSave = nullptr;
    QPushButton *pushButtonCancel = nullptr;

    int m_nMode = 0;
    QStringList m_existingUids;
    ST_MSGAttendanceMapDeviceStrategy m_point;
    const char *m_titleKey = "TK_NewAttendancePoint";
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};
