#pragma once

#include "media/strategy/CompareStrategyEditor.h"

#include <QList>
#include <QString>

class FaceCompareInfoDlg;

// The dialog that deploys the face-comparison strategies of one camera (mode 0, add) or
// changes those a camera has (mode 1, edit): a camera combo, a switch enabling all of them,
// the stranger tab, up to three tabs for registered persons and the add tab. OK sends each
// tab as an addition or a modification; in edit mode a removed tab is deleted on the platform
// after a confirmation. The opener closes and deletes the dialog on signal_CloseWin. On a
// temperature detector the tabs offer the temperature kinds of the app and mail pushes.
class AddFaceCompareWidget : public CompareStrategyEditor
{
    Q_OBJECT
public:
    AddFaceCompareWidget(QWidget *parent, int mode);

    void setTitleText(const QString &text) { setTitleLabel(text); }
    void setChannelUidList(const QList<QString> &uids) { m_listChannelUids = uids; }

    // For the opener and tests.
    FaceCompareInfoDlg *strategyPage(int index) const;
    int ioOutputCount() const { return outputCount(); }

protected:
    CompareStrategyTab *createStrategyTab(QWidget *parent) override;
    QVector<Node> libraryNodes() const override;
    QVector<Camera> offeredCameras() const override;
    void prepareStrategyTab(CompareStrategyTab *page) override;
    void cameraChosen(const ParlexDevice &device) override;

private:
    bool currentCameraMeasuresTemperature() const;

    QList<QString> m_listChannelUids;
};
