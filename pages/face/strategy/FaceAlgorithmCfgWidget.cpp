#include "pages/face/strategy/FaceAlgorithmCfgWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

FaceAlgorithmCfgWidget::FaceAlgorithmCfgWidget(QWidget *parent)
    : BaseWidget(parent)
{
    m_fnRead = [](ParlexGetFaceBoxAnithmeticParamsRequestMessage &request,
                  ParlexGetFaceBoxAnithmeticParamsResponseMessage &response) {
        return ZRPClientDeviceParamManager::instance()->getFaceBoxAnithmeticParam(request,
                                                                                  &response);
    };
    m_fnWrite = [](ParlexSetFaceBoxAnithmeticParamsRequestMessage &request,
                   ParlexSetFaceBoxAnithmeticParamsResponseMessage &response) {
        return ZRPClientDeviceParamManager::instance()->setFaceBoxAnithmeticParam(request,
                                                                                  &response);
    };
    setupForm();
    // While a device's values are awaited the sliders show none of the device read before.
    m_pWait = new WaitingState(this);
    m_pWait->setVeilsContent(true);
    initForm();
}

void FaceAlgorithmCfgWidget::setupForm()
{
    setObjectName(QStringLiteral("FaceAlgorithmCfgWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(775, 366);
    auto *outer = new QVBoxLayout(this);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto *row = new QHBoxLayout();
    m_pWidgetSlider = new QWidget(this);
    m_pWidgetSlider->setObjectName(QStringLiteral("widgetSlider"));
    m_pWidgetSlider->setFixedWidth(500);
    m_pWidgetSlider->setMinimumHeight(120);
    m_pWidgetSlider->setMaximumHeight(1200);
    auto *sliders = new QVBoxLayout(m_pWidgetSlider);
    sliders->setContentsMargins(0, 35, 0, 0);
    // One grid: the name, the slider over columns 1 and 2, and its "0" and "1" ends.
    auto grid = [this](const char *name, const char *slider, const char *min, const char *max,
                       QLabel *&label, QSlider *&out) {
        auto *g = new QGridLayout();
        label = new QLabel(m_pWidgetSlider);
        label->setObjectName(QLatin1String(name));
        label->setMinimumWidth(70);
        out = new QSlider(Qt::Horizontal, m_pWidgetSlider);
        out->setObjectName(QLatin1String(slider));
        auto *low = new QLabel(QStringLiteral("0"), m_pWidgetSlider);
        low->setObjectName(QLatin1String(min));
        auto *high = new QLabel(QStringLiteral("1"), m_pWidgetSlider);
        high->setObjectName(QLatin1String(max));
        high->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(label, 0, 0);
        g->addWidget(out, 0, 1, 1, 2);
        g->addWidget(low, 1, 1);
        g->addWidget(high, 1, 2);
        return g;
    };
    sliders->addLayout(grid("labelZhixindu", "horizontalSliderZhixindu", "labelZhixinduMin",
                            "labelZhixinduMax", m_pLabelZhixindu, m_pSliderZhixindu));
    sliders->addItem(new QSpacerItem(20, 43, QSizePolicy::Minimum, QSizePolicy::Fixed));
    sliders->addLayout(grid("labelQuality", "horizontalSliderQuality", "labelQualityMin",
                            "labelQualityMax", m_pLabelQuality, m_pSliderQuality));
    row->addWidget(m_pWidgetSlider);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(row);
    outer->addItem(new QSpacerItem(20, 116, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void FaceAlgorithmCfgWidget::initForm()
{
    for (QSlider *slider : {m_pSliderZhixindu, m_pSliderQuality}) {
        slider->setRange(0, 10);
        slider->setSingleStep(1);
        slider->setValue(8);
        connect(slider, &QSlider::valueChanged, this, &FaceAlgorithmCfgWidget::slotSliderMoved,
                Qt::UniqueConnection);
    }
    if (!m_pLabelQualityValue) {
        m_pLabelQualityValue = new QLabel(m_pWidgetSlider);
        m_pLabelZhixinduValue = new QLabel(m_pWidgetSlider);
        for (QLabel *label : {m_pLabelQualityValue, m_pLabelZhixinduValue}) {
            label->setAlignment(Qt::AlignCenter);
            label->resize(25, 25);
        }
    }
    retranslateTexts();
}

void FaceAlgorithmCfgWidget::retranslateTexts()
{
    m_pLabelZhixindu->setText(AppLanguageTr::text(QStringLiteral("TK_ConfidenceCoefficient")));
    m_pLabelQuality->setText(AppLanguageTr::text(QStringLiteral("TK_MassFraction")));
}

void FaceAlgorithmCfgWidget::doAfterWidgetShow()
{
    placeLabel(m_pLabelZhixinduValue, m_pSliderZhixindu, m_pSliderZhixindu->value());
    placeLabel(m_pLabelQualityValue, m_pSliderQuality, m_pSliderQuality->value());
}

void FaceAlgorithmCfgWidget::setRequestFunctions(Reader read, Writer write)
{
    m_fnRead = std::move(read);
    m_fnWrite = std::move(write);
}

int FaceAlgorithmCfgWidget::sliderPosition(float value)
{
    const float scaled = value * 10.0f;
    if (!(scaled > 0.0f)) // negative or not a number
        return 0;
    return scaled >= 10.0f ? 10 : int(std::trunc(scaled));
}

float FaceAlgorithmCfgWidget::deviceValue(int position)
{
    return float(double(position) * 0.1);
}

int FaceAlgorithmCfgWidget::labelX(int sliderX, int sliderWidth, int value, int maximum)
{
    if (maximum <= 0)
        return sliderX;
    return sliderX + int(double(value) * sliderWidth / maximum - 12.5);
}

QString FaceAlgorithmCfgWidget::labelText(int value, int maximum)
{
    return maximum > 0 ? QString::number(double(value) / maximum, 'f', 1) : QString();
}

void FaceAlgorithmCfgWidget::placeLabel(QLabel *label, QSlider *slider, int value)
{
    if (!label)
        return;
    label->move(labelX(slider->x(), slider->width(), value, slider->maximum()), slider->y() - 30);
    label->setText(labelText(value, slider->maximum()));
}

void FaceAlgorithmCfgWidget::slotSliderMoved(int value)
{
    if (sender() == m_pSliderQuality)
        placeLabel(m_pLabelQualityValue, m_pSliderQuality, value);
    else
        placeLabel(m_pLabelZhixinduValue, m_pSliderZhixindu, value);
}

void FaceAlgorithmCfgWidget::showError(const QString &text)
{
    KtMessageBoxFlowDownWidget::showMessage(text, this, KtMessageBoxFlowDownWidget::MessageError);
}

const ParlexChannel *FaceAlgorithmCfgWidget::channel() const
{
    return m_nChannelId > 0 ? ZrpClient::instance()->getChannelById(m_nChannelId) : nullptr;
}

void FaceAlgorithmCfgWidget::getFaceBoxParams(ParlexChannel *channel)
{
    // Whatever happens below, the sliders no longer hold this channel's device's values
    // until its read succeeds.
    m_nLoadedDeviceId = 0;
    if (!channel) {
        m_nChannelId = 0;
        m_nDeviceId = 0;
        showError(AppLanguageTr::text(QStringLiteral("TK_ParamError")));
        return;
    }
    m_nChannelId = channel->get_id();
    m_nDeviceId = channel->get_device_id();
    ST_MsgChannelUidInfo info;
    info.device_id = m_nDeviceId;
    ParlexGetFaceBoxAnithmeticParamsRequestMessage request;
    request.setDeviceInfo(info);
    ParlexGetFaceBoxAnithmeticParamsResponseMessage response;
    const int channelId = m_nChannelId;
    const WaitingState::Ticket ticket = m_pWait->begin([this, channelId] {
        if (ParlexChannel *again = ZrpClient::instance()->getChannelById(channelId))
            getFaceBoxParams(again);
    });
    QPointer<FaceAlgorithmCfgWidget> self(this);
    const bool ok = m_fnRead && m_fnRead(request, response);
    // The read let the event loop run: the device may have been chosen away meanwhile.
    if (!self || !m_pWait->isCurrent(ticket) || info.device_id != m_nDeviceId)
        return;
    if (!ok) {
        // Said over the sliders, with Retry.
        m_pWait->fail(ticket, ZRPClientDeviceParamManager::instance()->getErrorString());
        return;
    }
    m_pWait->finish(ticket);
    m_pSliderZhixindu->setValue(sliderPosition(response.confidence));
    m_pSliderQuality->setValue(sliderPosition(response.quality));
    m_nLoadedDeviceId = m_nDeviceId;
}

void FaceAlgorithmCfgWidget::setFaceBoxParams()
{
    // Without a channel read first there is no device to write to: nothing is sent.
    const ParlexChannel *current = channel();
    if (!current || m_nDeviceId <= 0) {
        showError(AppLanguageTr::text(QStringLiteral("TK_ParamError")));
        return;
    }
    // The device on screen, still in the cache (another operator may have removed it; a
    // removed device's channels stay without a uid).
    if (current->get_channel_uid().empty() || current->get_device_id() != m_nDeviceId ||
        !ZrpClient::instance()->getDevicesById(m_nDeviceId)) {
        showError(AppLanguageTr::text(QStringLiteral("TK_FaceBoxDeviceGone")));
        return;
    }
    // The sliders show another device's values (or none) when this device's read failed.
    if (!isLoaded()) {
        showError(AppLanguageTr::text(QStringLiteral("TK_FaceBoxValuesNotRead")));
        return;
    }
    ST_MsgChannelUidInfo info;
    info.device_id = m_nDeviceId;
    ParlexSetFaceBoxAnithmeticParamsRequestMessage request;
    request.setDeviceInfo(info);
    request.confidence = deviceValue(m_pSliderZhixindu->value());
    request.quality = deviceValue(m_pSliderQuality->value());
    ParlexSetFaceBoxAnithmeticParamsResponseMessage response;
    if (!m_fnWrite || !m_fnWrite(request, response)) {
        showError(ZRPClientDeviceParamManager::instance()->getErrorString());
        return;
    }
    KtMessageBoxFlowDownWidget::showMessage(AppLanguageTr::text(QStringLiteral("TK_SaveSuccess")),
                                            this, KtMessageBoxFlowDownWidget::MessageSuccess);
}

#include "moc_FaceAlgorithmCfgWidget.cpp"
