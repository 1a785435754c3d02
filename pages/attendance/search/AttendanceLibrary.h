#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/tree/Node.h"

#include <vector>

class KtTreeView;
class WaitingState;

// The check-box tree of attendance groups and their members on the records page. A group item
// has the group id as its uid, padded with "0" to at least three characters, so that a group
// never lands under another one; a member item "<group uid>#<person id>" sits under its
// group. The page asks it for the checked persons and groups (getChecked); a checked group
// stands for all its members.
class AttendanceLibrary : public BaseWidget
{
    Q_OBJECT
public:
    explicit AttendanceLibrary(QWidget *parent = nullptr);
    ~AttendanceLibrary() override;

    /// The uid of a group item ("007", "042", "1234").
    static QString groupUid(int groupId);
    /// The group ids and person ids a set of fully checked items stands for: members of a
    /// checked group are left out; the ids in uid order.
    static void checkedIds(const QVector<Node> &checked, std::vector<int> &personIds,
                           std::vector<int> &groupIds);

    KtTreeView *tree() const { return treeView; }
    WaitingState *treeWait() const { return m_pWait; }

public slots:
    void slot_updateAttendanceLibrary();
    void slot_updateAttendanceGroup();
    void getChecked(std::vector<int> &personIds, std::vector<int> &groupIds);
    void setAllUnchecked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void showEvent(QShowEvent *event) override;

private:
    KtTreeView *treeView = nullptr;
    WaitingState *m_pWait = nullptr; ///< the tree waiting for the groups' members
    bool m_bRebuild = false;
};
