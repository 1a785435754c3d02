#pragma once

#include "pages/attendance/search/AttendanceSearchTypes.h"
#include "widgets/dialog/KtDialog.h"

class KtTreeView;
class WaitingState;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The status filter of the detail table: six attendance statuses and the persons of every face
// library. It asks the server nothing about attendance; it loads the libraries and their
// persons on each show and drops them on hide. Until the first OK it is in its default state
// (everything chosen); afterwards it shows the last confirmed choice.
class AttendanceSearchFilterWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit AttendanceSearchFilterWidget(QWidget *parent = nullptr);
    ~AttendanceSearchFilterWidget() override;

    const AttendanceSearchFilter &filter() const { return m_filter; }
    KtTreeView *tree() const { return treeView; }
    WaitingState *treeWait() const { return m_pTreeWait; }
    QCheckBox *lateBox() const { return lateCheckBox; }
    QCheckBox *normalBox() const { return normalCheckBox; }
    QList<QCheckBox *> statusBoxes() const;

signals:
    void sendAttendanceSearchFilter(AttendanceSearchFilter filter);

public slots:
    void on_defaultPushButton_clicked();
    void on_surePushButton_clicked();
    void on_cancelPushButton_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void doConfirm() override { }
    // Escape: as Cancel.
    void doCancel() override { on_cancelPushButton_clicked(); }

private:
    QLabel *attendanceSituationlabel = nullptr;
    QCheckBox *lateCheckBox = nullptr;
    QCheckBox *leaveEarlyBox = nullptr;
    QCheckBox *absentCheckBox = nullptr;
    QCheckBox *normalCheckBox = nullptr;
    QCheckBox *withoutCheckInCheckBox = nullptr;
    QCheckBox *withoutCheckOutCheckBox = nullptr;
    QLabel *facedataDaseLabel = nullptr;
    KtTreeView *treeView = nullptr;
    WaitingState *m_pTreeWait = nullptr; ///< the tree waiting for the persons
    QFrame *line = nullptr;
    QPushButton *defaultPushButton = nullptr;
    QPushButton *surePushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;

    AttendanceSearchFilter m_filter;
};
