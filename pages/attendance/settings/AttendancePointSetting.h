#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/attendance/settings/AttendanceSettingsConfirm.h"
#include "platform/parlex/generated/ParlexAttendance.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableData.h"

#include <vector>

class AttendancePointSetDlg;
class KtMessageDialog;
class KtTableView;
class PagedListWait;
class QFrame;
class QLabel;
class QPushButton;

class SubmitWait;

// The attendance points of the settings: one row per camera bound to attendance groups, in
// the order of the channel uids, with its groups and whether it is enabled. Adds, edits and
// deletes points; after every change the device trees of attendance cameras rebuild.
class AttendancePointSetting : public BaseWidget
{
    Q_OBJECT
public:
    explicit AttendancePointSetting(QWidget *parent = nullptr);
    ~AttendancePointSetting() override;

    void setConfirmation(AttendanceSettingsConfirm::Confirmation c)
    {
        m_confirmation = std::move(c);
    }
    void loadAttendancePoints();
    static QString enableStateText(int state);
    /// The points by ascending channel uid; of two with the same uid the later one.
    static std::vector<ST_MSGAttendanceMapDeviceStrategy> sortedPoints(
            const std::vector<ST_MSGAttendanceMapDeviceStrategy> &points);
    /// The camera's text: the device name of a single-camera device, else the channel name.
    static QString channelDisplayName(const std::string &uid);

    KtTableView *table() const { return tableView; }
    PagedListWait *listWait() const { return m_pListWait; }
    AttendancePointSetDlg *dialog() const { return m_pDialog; }
    const std::vector<ST_MSGAttendanceMapDeviceStrategy> &points() const { return m_points; }

public slots:
    void slot_addAttendancePiont(bool checked = false);
    void slot_OperatorButtonClicked(KtOperatorType type, QString dataId);
    void slot_DeleteFaceComp(bool checked = false);
    void slot_ConfirmToDeleteMultipleDevs(QStringList uids);
    void slot_newAttendancePointSuccess();
    void slot_modifyAttendancePointSuccess();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void showEvent(QShowEvent *event) override;

private:
    void ensureDialog();
    QStringList existingUids() const;
    bool confirmDelete();

    QLabel *labelTitle = nullptr;
    QFrame *line = nullptr;
    QPushButton *attendanceAdd = nullptr;
    QPushButton *attendanceDelete = nullptr;
    KtTableView *tableView = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the rows waiting for the points

    AttendancePointSetDlg *m_pDialog = nullptr;
    KtMessageDialog *m_pMessageDialog = nullptr;
    std::vector<ST_MSGAttendanceMapDeviceStrategy> m_points;
    AttendanceSettingsConfirm::Confirmation m_confirmation;
    SubmitWait *m_pDeleteWait =
            nullptr; // A delete on its way: a spinner after a moment, no second one meanwhile.
};
