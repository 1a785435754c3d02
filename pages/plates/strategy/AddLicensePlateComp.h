#pragma once

#include "media/strategy/CompareStrategyEditor.h"

#include <QString>

class LicensePlateInfoDlg;

// The dialog that deploys the plate comparison strategies of one camera (mode 0, add) or
// changes those a camera has (mode 1, edit): a camera combo, a switch enabling all of them, the
// tab for plates in no library, up to three tabs for plates in chosen libraries, and the add
// tab. OK sends each tab as an addition or a change; in edit mode a stored tab is deleted on
// the platform after a confirmation. The opener deletes the dialog on signal_CloseWin.
class AddLicensePlateComp : public CompareStrategyEditor
{
    Q_OBJECT
public:
    AddLicensePlateComp(QWidget *parent, int mode);
    ~AddLicensePlateComp() override;

    // For the opener and tests.
    KtMessageDialog *deleteDialog() const { return confirmDialog(); }
    LicensePlateInfoDlg *strategyPage(int index) const;
    int alarmOutCount() const { return outputCount(); }

public slots:
    void setTitle(const QString &title) { setTitleLabel(title); }

protected:
    CompareStrategyTab *createStrategyTab(QWidget *parent) override;
    QVector<Node> libraryNodes() const override;
    QVector<Camera> offeredCameras() const override;
};
