#pragma once

#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/dialog/KtDialog.h"
#include "widgets/tree/Node.h"

#include <functional>
#include <vector>
#include <QSet>

class KtLoaddingWidget;
class KtTreeViewSimplify;
class QCheckBox;
class QLabel;
class QPushButton;

// Which persons of the face libraries belong to one attendance group: the libraries with their
// persons on the left (persons of any group disabled, this group's checked), the members on
// the right, arrows to move checked persons across, Save to replace the group's members.
//
class SubmitWait;

// Save stays disabled until the trees of the current opening are loaded. When a library's
// persons or any group's members could not all be read, the dialog warns and refuses to save
// (an incomplete list would drop members or let a person into two groups); members of the
// group that were read but are not among the persons shown are kept in what is saved.
class AttendanceListManageWidget : public KtDialog
{
    Q_OBJECT
public:
    /// Face libraries and their persons; false when they could not all be read.
    using PersonSource = std::function<bool(std::vector<ParlexPersonGroup> &libraries,
                                            std::vector<ParlexArchive> &persons)>;

    explicit AttendanceListManageWidget(QWidget *parent = nullptr);
    ~AttendanceListManageWidget() override;

    /// Replaces where persons come from (tests); an empty function restores the face
    /// request manager's.
    static void setPersonSource(PersonSource source);

    void setGroupInfo(const QString &name, int id);
    /// Loads both trees now (setGroupInfo starts it 100 ms later).
    void loadTrees();
    bool isLoaded() const { return m_bLoaded; }
    bool isComplete() const { return m_bComplete; }
    /// The ids a save sends: the member tree's, then members that could not be shown.
    std::vector<int> memberIds() const;

    KtTreeViewSimplify *libraryTree() const { return treeView; }
    KtTreeViewSimplify *memberTree() const { return treeViewAttendanceGroup; }
    QString libraryCount() const;
    QString memberCount() const;
    bool saveEnabled() const;

    /// The person nodes of the libraries: id = archive id, uid = library code "#" id.
    static QVector<Node> personNodes(const std::vector<ParlexPersonGroup> &libraries,
                                     const std::vector<ParlexArchive> &persons);

signals:
    void sendAttendancePersonChange();

public slots:
    void on_pushButtonClose_clicked();
    void on_cancelPushButton_clicked();
    void on_savePushButton_clicked();
    void on_pushButtonAddAttendance_clicked();
    void on_pushButtonSubAttendance_clicked();
    void slot_treeItemClicked(Node p_Node);
    void slot_showLoadingTips(Node p_Node);
    void slot_updateTreeView();
    void on_faceLibCheckBox_clicked(bool checked);
    void on_attendanceGroupCheckBox_clicked(bool checked);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doConfirm() override;
    void doCancel() override;

private:
    void refreshLibraryCount();
    void refreshGroupCount();
    void setButtonsEnabled(bool enabled);

    QLabel *logoLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *attendanceGroupNameText = nullptr;
    QCheckBox *faceLibCheckBox = nullptr;
    QLabel *personNumLabel = nullptr;
    KtTreeViewSimplify *treeView = nullptr;
    QPushButton *pushButtonAddAttendance = nullptr;
    QPushButton *pushButtonSubAttendance = nullptr;
    QCheckBox *attendanceGroupCheckBox = nullptr;
    QLabel *attendanceNumabel = nullptr;
    KtTreeViewSimplify *treeViewAttendanceGroup = nullptr;
    QPushButton *savePushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;

    KtLoaddingWidget *m_pLoadding = nullptr;
    QString m_strGroupName;
    int m_nGroupId = -99999;
    std::vector<ParlexArchive> m_persons;
    /// Which opening the running load belongs to, so that a load of an earlier one is dropped.
    int m_nOpening = 0;
    bool m_bLoaded = false;
    bool m_bLoading = false;
    bool m_bComplete = false;
    /// Members of this group that are not among the persons shown.
    std::vector<int> m_hiddenMembers;
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};
