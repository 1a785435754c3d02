#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexPersons.h"

#include <vector>

class QListWidget;
class QListWidgetItem;

// A plain list of face-library names; a click tells which library was chosen.
class AttendanceGroupWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit AttendanceGroupWidget(QWidget *parent = nullptr);

    /// Appends one item per library, in order (the list is not emptied first).
    void setGroups(std::vector<ParlexArchiveGroup> groups);
    QListWidget *list() const { return listWidget; }

signals:
    void signal_itemClicked(QListWidgetItem *item);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

private:
    QListWidget *listWidget = nullptr;
};
