#pragma once

#include "app/ui/BaseWidget.h"

class QLabel;

// Today's snapshot counters of the dashboard's organization: persons, licence plates,
// vehicles, and snapshots with persons and vehicles together (figures 5-8 of the notify).
class SnapStatistics : public BaseWidget
{
    Q_OBJECT
public:
    explicit SnapStatistics(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    /// The eight figures of the dashboard's statistics notify.
    void updateFigures(const QVector<int> &figures);
    /// No figures shown (those of another organization are not this one's).
    void clearFigures();

    QLabel *labelPersonValue = nullptr;
    QLabel *labelLicensePlateValue = nullptr;
    QLabel *labelCarValue = nullptr;
    QLabel *labelPersonCarValue = nullptr;

private:
    QLabel *m_labelTitle = nullptr;
};
