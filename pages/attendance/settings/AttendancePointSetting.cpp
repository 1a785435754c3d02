/*
 * Lists the attendance points in a table and lets the user add, edit or delete them. Whenever the
 * page is shown it loads the points from the server into m_points, which then serves the table,
 * the edit dialog and the list of cameras already taken. Each row is tied to its point by the
 * channel uid, which comes back with operator clicks and with the checked rows. After a successful
 * change the page loads the list again instead of patching it, and has the device tree of
 * attendance points updated.
 */
#include "pages/attendance/settings/AttendancePointSetting.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTableCell.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "pages/attendance/settings/AttendancePointSetDlg.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtTableView.h"

#include <map>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Only the first cell of a row is given an id, the channel uid; the others use the empty default
// and so have no check box.
KtTableData pointCell(const QString &text, const QString &dataId = QString())
{
    // The cell carrying the row's id also carries its check box.
    return attendanceTableCell(text, KtOperatorEdit | KtOperatorDelete, dataId, !dataId.isEmpty());
}

} // namespace

AttendancePointSetting::AttendancePointSetting(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AttendancePointSetting"));
    resize(672, 398);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 9, 0, 9);
    addAttendanceHeading(this, layout, labelTitle, line);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    attendanceAdd = new QPushButton(QIcon(QStringLiteral(":/images/default/devmanage/add_16.png")),
                                    QString(), this);
    attendanceAdd->setObjectName(QStringLiteral("attendanceAdd"));
    attendanceDelete = new QPushButton(
            QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")), QString(), this);
    attendanceDelete->setObjectName(QStringLiteral("attendanceDelete"));
    buttons->addWidget(attendanceAdd);
    buttons->addWidget(attendanceDelete);
    layout->addLayout(buttons);
    tableView = new KtTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    layout->addWidget(tableView, 1);
    // Tied to the table, so it is made after it and before any load can run.
    m_pListWait = new PagedListWait(tableView, nullptr);
    initForm();
}

AttendancePointSetting::~AttendancePointSetting() = default;

// The header is set through retranslateTexts first, before the operator option and the signals of
// the table are dealt with.
void AttendancePointSetting::initForm()
{
    retranslateTexts();
    tableView->m_bAlwaysShowOperator = true;
    // The light tool buttons, on which the accent-coloured icons show.
    for (QPushButton *b : {attendanceAdd, attendanceDelete})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleLightButton);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    // One hidden message dialog is kept for the life of the page, and confirmDelete uses it for
    // each question.
    m_pMessageDialog = new KtMessageDialog(this);
    m_pMessageDialog->hide();
    connect(attendanceAdd, &QPushButton::clicked, this,
            &AttendancePointSetting::slot_addAttendancePiont);
    connect(tableView, &KtTableView::signalOperatorButtonClicked, this,
            &AttendancePointSetting::slot_OperatorButtonClicked);
    connect(attendanceDelete, &QPushButton::clicked, this,
            &AttendancePointSetting::slot_DeleteFaceComp);
    // Add is handed over together with Delete, so both belong to the deletion's wait.
    m_pDeleteWait = new SubmitWait(this, {attendanceDelete, attendanceAdd});
}

void AttendancePointSetting::retranslateTexts()
{
    labelTitle->setText(attendanceTr("TK_AttendancePoint"));
    setTitle(labelTitle->text());
    attendanceAdd->setText(attendanceTr("TK_Add"));
    attendanceDelete->setText(attendanceTr("TK_Delete"));
    // loadAttendancePoints fills its cells in this order: number, camera, groups, state. Moving a
    // column means moving the cell there too.
    const QList<KtTableColumn> columns {KtTableColumn(attendanceTr("TK_Id"), 0.1, 1),
                                        KtTableColumn(attendanceTr("TK_VideoCamera"), 0.3, 4),
                                        KtTableColumn(attendanceTr("TK_AttendanceGroup"), 0.45, 3),
                                        KtTableColumn(attendanceTr("TK_EnableStatus"), 0.2, 4),
                                        KtTableColumn(attendanceTr("TK_Operation"), 0.1, 1)};
    // The header is set up only on the first call, while the table has no columns. Later calls
    // just replace the labels.
    if (tableView->columnCount() == 0)
        tableView->setTableHeader(columns, true, KtOperatorEdit | KtOperatorDelete, true);
    else
        tableView->updateHeaderLabels(columns);
}

// Loads on each showing, so group or camera names changed elsewhere in the meantime are picked up.
void AttendancePointSetting::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    loadAttendancePoints();
}

// The dialog saves 1 for off and 2 for on.
QString AttendancePointSetting::enableStateText(int state)
{
    return attendanceTr(state == 1 ? "TK_StrategyDisabled" : "TK_StrategyEnabled");
}

// The map does two jobs: it orders the points by uid and keeps one for each uid, the last one
// read. Uids b, a, b give a and then the second b. The order is that of strings, so "10" comes
// before "9".
std::vector<ST_MSGAttendanceMapDeviceStrategy> AttendancePointSetting::sortedPoints(
        const std::vector<ST_MSGAttendanceMapDeviceStrategy> &points)
{
    std::map<std::string, ST_MSGAttendanceMapDeviceStrategy> byUid;
    for (const ST_MSGAttendanceMapDeviceStrategy &p : points)
        byUid[p.dev_chn_uid] = p;
    std::vector<ST_MSGAttendanceMapDeviceStrategy> out;
    for (const auto &entry : byUid)
        out.push_back(entry.second);
    return out;
}

// A device that is itself an IP camera is shown by its device name, a channel of another device by
// its channel name. An unknown channel or device gives an empty text; the row still appears and
// can be deleted, as its uid is in the first cell.
QString AttendancePointSetting::channelDisplayName(const std::string &uid)
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelByUid(uid);
    if (!channel)
        return QString();
    const ParlexDevice *device = client->getDevicesById(channel->get_device_id());
    if (!device)
        return QString();
    return QString::fromStdString(ZrpClient::isIPCDeviceType(device->get_device_type_id())
                                          ? device->get_device_name()
                                          : channel->get_channel_name());
}

void AttendancePointSetting::loadAttendancePoints()
{
    // The rows shown before are veiled while the points are awaited; a load asked for
    // meanwhile takes over; a failure is said over the rows, with Retry.
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexGetAttendanceMapDeviceStrategyRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetAttendanceMapDeviceStrategyResponseMessage response;
    // The fetch works on the local request and response by reference, and the response is read
    // right after run returns. The reload action captures only this, so it does not depend on
    // those locals when Retry calls it later.
    const WaitingState::Outcome outcome = m_pListWait->run(
            [&] { return manager->getAttendanceMapDeviceStrategy(request, response); },
            [manager] { return manager->getErrorString(); }, [this] { loadAttendancePoints(); });
    // A newer load has taken over and will fill the table, so this one must not touch m_points or
    // the rows.
    if (outcome == WaitingState::Dropped)
        return;
    // The earlier points are kept, so m_points goes on matching the rows still in the table.
    if (outcome == WaitingState::Failed) {
        setTips(manager->getErrorString(), 2);
        return;
    }
    // Kept as received; sorting and merging by uid apply to the displayed rows only.
    m_points = response.points;
    QList<KtTableDataList> rows;
    int n = 0;
    for (const ST_MSGAttendanceMapDeviceStrategy &p : sortedPoints(m_points)) {
        const std::vector<ParlexAttendanceGroup> groups = manager->getAllAttendanceGroup();
        QStringList names;
        // Names appear in the order of the point's ids, and an id without a matching group is left
        // out. Ids 3, 9 and 5 with 9 unknown give two names joined by a comma.
        for (int id : p.attendance_group_ids) {
            for (const ParlexAttendanceGroup &g : groups) {
                if (g.get_id() == id) {
                    names << ZRPClientAttendanceManager::groupDisplayName(
                            g.get_attendance_group_name());
                    break;
                }
            }
        }
        KtTableDataList row;
        // The number is just the position in the sorted list, counted from 1, and may change with
        // the next load. The uid beside it is what identifies the point.
        row << pointCell(QString::number(++n), QString::fromStdString(p.dev_chn_uid))
            << pointCell(channelDisplayName(p.dev_chn_uid))
            << pointCell(names.join(QStringLiteral(", ")))
            << pointCell(enableStateText(p.enable_state));
        rows.append(row);
    }
    tableView->clearTable();
    tableView->setTableData(rows);
}

// Uses m_points and not the table, so it reflects the last successful load.
QStringList AttendancePointSetting::existingUids() const
{
    QStringList uids;
    for (const ST_MSGAttendanceMapDeviceStrategy &p : m_points)
        uids << QString::fromStdString(p.dev_chn_uid);
    return uids;
}

// The dialog is created at first use and then reused. Its signals are connected only here, since
// connecting them at each opening would run the success slots several times.
void AttendancePointSetting::ensureDialog()
{
    if (m_pDialog)
        return;
    m_pDialog = new AttendancePointSetDlg(this);
    connect(m_pDialog, &AttendancePointSetDlg::signal_newAttendancePointSuccess, this,
            &AttendancePointSetting::slot_newAttendancePointSuccess);
    connect(m_pDialog, &AttendancePointSetDlg::signal_modifyAttendancePointSuccess, this,
            &AttendancePointSetting::slot_modifyAttendancePointSuccess);
}

void AttendancePointSetting::slot_addAttendancePiont(bool)
{
    ensureDialog();
    // Has to come before showMode, which fills the camera box at once and leaves these uids out.
    m_pDialog->setExistingChannelUids(existingUids());
    m_pDialog->showMode(0);
}

// An answer of 0 counts as no; anything else lets the deletion go ahead.
bool AttendancePointSetting::confirmDelete()
{
    return AttendanceSettingsConfirm::ask(m_pMessageDialog, m_confirmation,
                                          attendanceTr("TK_AttendancePoint"),
                                          attendanceTr("TK_DeleteAttendancePointConfirm")) != 0;
}

void AttendancePointSetting::slot_OperatorButtonClicked(KtOperatorType type, QString dataId)
{
    if (type == KtOperatorEdit) {
        ensureDialog();
        // The point is handed over before showMode(1) reads it. If a uid occurs twice the last
        // match wins, as in sortedPoints, so the dialog opens the point that the row shows.
        for (const ST_MSGAttendanceMapDeviceStrategy &p : m_points)
            if (QString::fromStdString(p.dev_chn_uid) == dataId)
                m_pDialog->setAttendancePoint(p);
        m_pDialog->setExistingChannelUids(existingUids());
        m_pDialog->showMode(1);
    } else if (type == KtOperatorDelete) {
        // A single row goes through the same method as several, as a list of one uid.
        if (confirmDelete())
            slot_ConfirmToDeleteMultipleDevs({dataId});
    }
}

// Deletes the checked points. The uids are read before the question is asked, so the answer
// applies to the rows that were ticked at the click.
void AttendancePointSetting::slot_DeleteFaceComp(bool)
{
    const QStringList uids = tableView->getCheckedDataIds();
    if (uids.isEmpty()) {
        setTips(attendanceTr("TK_SeleteDeviceToDelete"), 2);
        return;
    }
    if (confirmDelete())
        slot_ConfirmToDeleteMultipleDevs(uids);
}

// Does not ask for itself, so callers confirm first. All uids go into one request, which gives a
// single success or failure for the whole selection.
void AttendancePointSetting::slot_ConfirmToDeleteMultipleDevs(QStringList uids)
{
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    ParlexDelAttendanceMapDeviceStrategyRequestMessage request;
    for (const QString &uid : uids)
        request.addDevChnUID(uid.toStdString());
    ParlexDelAttendanceMapDeviceStrategyResponseMessage response;
    if (!ZRPClientAttendanceManager::instance()->delAttendanceMapDeviceStrategy(request,
                                                                                response)) {
        // Returning here leaves the rows and m_points as they were, and the device tree is not
        // updated.
        setTips(attendanceTr("TK_DeleteFailed"), 2);
        return;
    }
    ZrpClient::instance()->updateDeviceTree(PARLEX_SHOW_ATTENDANCE_POINTS);
    loadAttendancePoints();
    setTips(attendanceTr("TK_DeleteSuccess"), 1);
}

// Runs while the dialog is still open, inside its emit. The reload puts the new uid into m_points,
// so the next Add no longer offers that camera.
void AttendancePointSetting::slot_newAttendancePointSuccess()
{
    loadAttendancePoints();
    setTips(attendanceTr("TK_AddSuccess"), 1);
    ZrpClient::instance()->updateDeviceTree(PARLEX_SHOW_ATTENDANCE_POINTS);
}

// The same steps as after an addition; only the tip differs.
void AttendancePointSetting::slot_modifyAttendancePointSuccess()
{
    loadAttendancePoints();
    setTips(attendanceTr("TK_ModifySuccess"), 1);
    ZrpClient::instance()->updateDeviceTree(PARLEX_SHOW_ATTENDANCE_POINTS);
}
