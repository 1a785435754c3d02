#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/tree/Node.h"

#include <functional>
#include <vector>

class KtTreeView;
class OptionalLabel;
class QLabel;

// Today's attendance of one person group: should attend, attended, late, left early. The group
// is chosen in a drop-down tree of the person groups; the overlay asks for the figures.
class ComprehensiveAttendance : public BaseWidget
{
    Q_OBJECT
public:
    using GroupSource = std::function<QVector<Node>()>;

    /// `groups` gives the person groups as tree nodes (the platform's, asked again, when empty).
    explicit ComprehensiveAttendance(QWidget *parent = nullptr, GroupSource groups = {});

    void initForm() override;
    void retranslateTexts() override;

    std::vector<int> currentAttendanceGroupIds() const;
    void setAttendanceGroupName(const QString &name);
    /// should, real, late, leave-early counts of one group.
    void setAttendanceInfo(int should, int real, int late, int leaveEarly);
    /// No figures shown (those of another group are not this one's).
    void clearAttendanceInfo();
    /// The figures under the group's name.
    QWidget *figuresArea() const { return m_pFigures; }
    KtTreeView *attendanceGroupTree() const { return m_tree; }
    /// The name of the group shown, whole.
    QString attendanceGroupText() const;
    /// The person groups as the source gives them.
    QVector<Node> groupNodes() const;

    OptionalLabel *labelAttendanceGroup = nullptr;
    QLabel *labelShouldValue = nullptr;
    QLabel *labelRealValue = nullptr;
    QLabel *labelLateValue = nullptr;
    QLabel *labelLeaveEarlyValue = nullptr;

signals:
    void sig_attendanceGroupChanged(std::vector<int> ids);

public slots:
    void slotDropDownWidgetClicked(Node node);
    void slotLabelAttendanceGroupClicked(bool open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadAttendanceGroups();

    GroupSource m_groups;
    KtTreeView *m_tree = nullptr;
    QLabel *m_labelTitle = nullptr;
    QWidget *m_pFigures = nullptr;
    QLabel *m_labelShould = nullptr;
    QLabel *m_labelReal = nullptr;
    QLabel *m_labelLate = nullptr;
    QLabel *m_labelLeaveEarly = nullptr;
};
