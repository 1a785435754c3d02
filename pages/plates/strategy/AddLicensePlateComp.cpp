/*
 * Adapts the shared strategy editor to plates by supplying its texts, its tab type, the plate
 * library tree and the cameras on offer. The base class drives the dialog and reaches these parts
 * through the overrides below.
 */
#include "pages/plates/strategy/AddLicensePlateComp.h"

#include "pages/plates/PlatesTr.h"
#include "pages/plates/strategy/LicensePlateInfoDlg.h"
#include "pages/plates/strategy/PlateCameraList.h"

#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

namespace add_license_plate_comp {

const CompareStrategyEditor::Texts &texts()
{
    // Built on first use and shared by all dialogs, so the reference given to the base constructor
    // stays valid.
    static const CompareStrategyEditor::Texts t {"AddLicensePlateComp",
                                                 "labelLicensePlateComp",
                                                 "TK_LicensePlateComp",
                                                 "TK_NoPutInStorage",
                                                 "TK_UnloadedPolicyNoDeleted",
                                                 "TK_DeletePlateStrategyConfirm",
                                                 "TK_NoPlateGroupSelect",
                                                 "TK_PlateGroupSelectedTwice",
                                                 3,
                                                 KtMessageBoxFlowDownWidget::MessageWarning};
    return t;
}

} // namespace add_license_plate_comp

AddLicensePlateComp::AddLicensePlateComp(QWidget *parent, int mode)
    : CompareStrategyEditor(parent, mode, add_license_plate_comp::texts())
{
    // Called from this constructor's body because virtual calls made in the base constructor would
    // not reach the overrides of this class.
    setUpEditor();
    resize(842, 556);
}

AddLicensePlateComp::~AddLicensePlateComp() = default;

LicensePlateInfoDlg *AddLicensePlateComp::strategyPage(int index) const
{
    // Null when the tab at this index is missing or of another type.
    return qobject_cast<LicensePlateInfoDlg *>(strategyTab(index));
}

CompareStrategyTab *AddLicensePlateComp::createStrategyTab(QWidget *parent)
{
    return new LicensePlateInfoDlg(parent);
}

QVector<Node> AddLicensePlateComp::libraryNodes() const
{
    return ZRPClientAIManager::instance()->getLicensePlateGroupTreeNodes();
}

QVector<CompareStrategyEditor::Camera> AddLicensePlateComp::offeredCameras() const
{
    // Builds on the strategies set through setExistStrategies(), so the opener has to pass them on
    // before the cameras are needed.
    return PlateCameraList::build(clientDevices(), &clientChannelsOf, existStrategies(),
                                  plateTr("TK_LicensePlate"));
}
