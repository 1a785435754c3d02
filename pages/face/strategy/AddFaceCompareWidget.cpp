#include "pages/face/strategy/AddFaceCompareWidget.h"

#include "pages/face/library/FaceLibTr.h"
#include "pages/face/strategy/FaceCompareCameraList.h"
#include "pages/face/strategy/FaceCompareInfoDlg.h"

#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QComboBox>

namespace add_face_compare_widget {

constexpr int kTemperatureDetector = 14;

const CompareStrategyEditor::Texts &texts()
{
    static const CompareStrategyEditor::Texts t {"AddFaceCompareWidget",
                                                 "labelIsEnable",
                                                 "TK_IsEnable",
                                                 "TK_StrangerStrategy",
                                                 "TK_StrangerPolicyNoDeleted",
                                                 "TK_StrategyTabDeleteConfirm",
                                                 "TK_NoPersonGroupSelect",
                                                 "TK_PersonGroupSelectedTwice",
                                                 1,
                                                 KtMessageBoxFlowDownWidget::MessageError};
    return t;
}

} // namespace add_face_compare_widget

AddFaceCompareWidget::AddFaceCompareWidget(QWidget *parent, int mode)
    : CompareStrategyEditor(parent, mode, add_face_compare_widget::texts())
{
    setUpEditor();
    resize(842, 661);
}

FaceCompareInfoDlg *AddFaceCompareWidget::strategyPage(int index) const
{
    return qobject_cast<FaceCompareInfoDlg *>(strategyTab(index));
}

CompareStrategyTab *AddFaceCompareWidget::createStrategyTab(QWidget *parent)
{
    return new FaceCompareInfoDlg(parent);
}

QVector<Node> AddFaceCompareWidget::libraryNodes() const
{
    return ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
}

QVector<CompareStrategyEditor::Camera> AddFaceCompareWidget::offeredCameras() const
{
    return FaceCompareCameraList::build(clientDevices(), &clientChannelsOf, existStrategies(),
                                        faceTr("TK_Face"));
}

bool AddFaceCompareWidget::currentCameraMeasuresTemperature() const
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel =
            client->getChannelByUid(cameraCombo()->currentData().toString().toStdString());
    if (!channel)
        return false;
    const ParlexDevice *device = client->getDevicesById(channel->get_device_id());
    return device && device->get_device_type_id() == add_face_compare_widget::kTemperatureDetector;
}

void AddFaceCompareWidget::prepareStrategyTab(CompareStrategyTab *page)
{
    if (auto *face = qobject_cast<FaceCompareInfoDlg *>(page))
        face->setTemperatureMode(currentCameraMeasuresTemperature());
}

void AddFaceCompareWidget::cameraChosen(const ParlexDevice &device)
{
    const bool temperature =
            device.get_device_type_id() == add_face_compare_widget::kTemperatureDetector;
    forEachStrategyTab([temperature](CompareStrategyTab *page) {
        if (auto *face = qobject_cast<FaceCompareInfoDlg *>(page))
            face->setTemperatureMode(temperature);
    });
}
