/*
 * Shows four image values of the selected camera and writes them back when a slider is released.
 * setCurrentWindow decides whether the window can be adjusted and either loads it at once or
 * leaves the load to showEvent while the panel is hidden. loadImageParams fetches values and
 * ranges into m_objHolder and the sliders; the save slots change one value in m_objHolder and
 * sendImageParams sends the whole set. The controls are enabled only while the window is usable
 * (m_bEnabled) and its values have arrived (m_bOperable).
 */
#include "pages/liveview/picture/FormPictureAdjust.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The value slot_retoreDefault puts into all four settings; it comes from this constant and not
// from the device.
constexpr int kDefaultValue = 50;
constexpr int kImageParameters = 2; // parameter kind of the image values

// The icons of the four rows, grey while the panel has no camera to adjust.
const char kIconStyle[] = R"(
QLabel#brightLabel { background: transparent; image: url(:/images/default/liveview/brightness.png); }
QLabel#hueLabel { background: transparent; image: url(:/images/default/liveview/acuteness.png); }
QLabel#saturationLabel { background: transparent; image: url(:/images/default/liveview/saturation.png); }
QLabel#contrastLabel { background: transparent; image: url(:/images/default/liveview/contrast.png); }
QLabel#brightLabel:disabled { image: url(:/images/default/liveview/brightness_disabled.png); }
QLabel#hueLabel:disabled { image: url(:/images/default/liveview/acuteness_disabeld.png); }
QLabel#saturationLabel:disabled { image: url(:/images/default/liveview/saturation_disabeld.png); }
QLabel#contrastLabel:disabled { image: url(:/images/default/liveview/contrast_disabeld.png); }
)";

QString tr_(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// The label gets no pixmap: its icon comes from kIconStyle, so the name given here must match a
// selector there.
QLabel *iconLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumSize(24, 24);
    return label;
}

QSlider *slider(QWidget *parent, const char *name)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    s->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    s->setSingleStep(1);
    return s;
}

QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(30);
    return label;
}

} // namespace

FormPictureAdjust::FormPictureAdjust(QWidget *parent)
    : liveviewOperatorWinWidget(parent)
{
    buildForm();
    // While a camera's values are awaited nothing of the camera shown before is seen or sent.
    m_pWait = new WaitingState(this);
    m_pWait->setVeilsContent(true);
}

FormPictureAdjust::~FormPictureAdjust() = default;

// Creates the widgets once, from the constructor; initForm and the later methods rely on every
// m_ui pointer used here being set.
void FormPictureAdjust::buildForm()
{
    setObjectName(QStringLiteral("FormPictureAdjust"));
    resize(400, 300);
    setStyleSheet(QLatin1String(kIconStyle));
    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(40);
    // A negative margin leaves that side to the style's default, so only the top is fixed.
    m_ui.verticalLayout->setContentsMargins(-1, 40, -1, -1);
    m_ui.gridLayout = new QGridLayout();
    m_ui.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_ui.gridLayout->setHorizontalSpacing(6);
    // One line of the grid. The double pointers address the m_ui fields, so the loop below can
    // store the widgets it creates straight into them.
    struct Row
    {
        QLabel **icon;
        const char *iconName;
        QSlider **slider;
        const char *sliderName;
        QLabel **value;
        const char *valueName;
    };
    // The order here is the order on screen: brightness lands in grid row 0 and contrast in row 3.
    // An object name has to stay equal to its selector in kIconStyle, or the row loses its icon.
    const Row rows[] = {{&m_ui.brightLabel, "brightLabel", &m_ui.brightSlider, "brightSlider",
                         &m_ui.brightValueLabel, "brightValueLabel"},
                        {&m_ui.hueLabel, "hueLabel", &m_ui.hueSlider, "hueSlider",
                         &m_ui.hueValueLabel, "hueValueLabel"},
                        {&m_ui.saturationLabel, "saturationLabel", &m_ui.saturationSlider,
                         "saturationSlider", &m_ui.saturationValueLabel, "saturationValueLabel"},
                        {&m_ui.contrastLabel, "contrastLabel", &m_ui.contrastSlider,
                         "contrastSlider", &m_ui.contrastValueLabel, "contrastValueLabel"}};
    int line = 0;
    for (const Row &row : rows) {
        *row.icon = iconLabel(this, row.iconName);
        *row.slider = slider(this, row.sliderName);
        *row.value = valueLabel(this, row.valueName);
        m_ui.gridLayout->addWidget(*row.icon, line, 0);
        m_ui.gridLayout->addWidget(*row.slider, line, 1);
        m_ui.gridLayout->addWidget(*row.value, line, 2);
        ++line;
    }
    // The grid was created without a parent; addLayout hands it over to the vertical layout.
    m_ui.verticalLayout->addLayout(m_ui.gridLayout);
    m_ui.gridLayout_2 = new QGridLayout();
    m_ui.gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    // Expanding spacers in columns 0 and 2 keep the button in the middle.
    m_ui.gridLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding), 0, 0);
    m_ui.pushButtonDefault = new QPushButton(this);
    m_ui.pushButtonDefault->setObjectName(QStringLiteral("pushButtonDefault"));
    m_ui.pushButtonDefault->setMinimumSize(80, 28);
    m_ui.gridLayout_2->addWidget(m_ui.pushButtonDefault, 0, 1);
    m_ui.gridLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding), 0, 2);
    m_ui.verticalLayout->addLayout(m_ui.gridLayout_2);
    m_ui.verticalLayout->addItem(
            new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Sets texts and styles, connects the controls and leaves them disabled until setCurrentWindow
// brings a usable window whose values load. Unique connections keep a second call from doubling
// the writes to the camera.
void FormPictureAdjust::initForm()
{
    retranslateTexts();
    BaseHelper::setWidgetStyle(m_ui.pushButtonDefault, 0);
    for (QSlider *s :
         {m_ui.brightSlider, m_ui.hueSlider, m_ui.saturationSlider, m_ui.contrastSlider}) {
        s->setOrientation(Qt::Horizontal);
        s->setSingleStep(1);
    }
    m_ui.brightValueLabel->setNum(m_ui.brightSlider->value());
    m_ui.hueValueLabel->setNum(m_ui.hueSlider->value());
    m_ui.saturationValueLabel->setNum(m_ui.saturationSlider->value());
    m_ui.contrastValueLabel->setNum(m_ui.contrastSlider->value());
    // sliderReleased comes once at the end of a drag and not from setValue, so a drag costs one
    // request and showParamValues can move the sliders without writing to the camera.
    connect(m_ui.brightSlider, &QSlider::sliderReleased, this, &FormPictureAdjust::slot_saveBright,
            Qt::UniqueConnection);
    connect(m_ui.contrastSlider, &QSlider::sliderReleased, this,
            &FormPictureAdjust::slot_saveContrast, Qt::UniqueConnection);
    connect(m_ui.hueSlider, &QSlider::sliderReleased, this, &FormPictureAdjust::slot_saveHue,
            Qt::UniqueConnection);
    connect(m_ui.saturationSlider, &QSlider::sliderReleased, this,
            &FormPictureAdjust::slot_saveSaturation, Qt::UniqueConnection);
    connect(m_ui.pushButtonDefault, &QPushButton::clicked, this,
            &FormPictureAdjust::slot_retoreDefault, Qt::UniqueConnection);
    setControlsEnabled(false);
    // Emitted last, so a receiver that reacts at once finds the panel connected and disabled.
    emit sendServer(this);
}

void FormPictureAdjust::retranslateTexts()
{
    m_ui.pushButtonDefault->setText(tr_("TK_RetoreDefault"));
    m_ui.brightLabel->setToolTip(tr_("TK_Brightness"));
    // The widgets and accessors named hue carry the fourth value of the image record, which the
    // user sees as sharpness.
    m_ui.hueLabel->setToolTip(tr_("TK_Sharpness"));
    m_ui.saturationLabel->setToolTip(tr_("TK_Saturation"));
    m_ui.contrastLabel->setToolTip(tr_("TK_Contrast"));
}

// Whatever liveviewOperatorWinWidget does in event() is bypassed for this panel. QWidget::event
// still dispatches to the virtual handlers, so showEvent below keeps working.
bool FormPictureAdjust::event(QEvent *event)
{
    // The panel's keys belong to its sliders: no confirm/cancel translation here.
    return QWidget::event(event); // NOLINT(bugprone-parent-virtual-call)
}

// Passes the grid's selection on; touring becomes marked, which makes the window unusable whatever
// its play state is.
void FormPictureAdjust::setSelectedWindow(const int &channelId, const int &playState,
                                          const bool &touring)
{
    setCurrentWindow(channelId, playState, touring);
}

// This panel takes no area selection, so the call has no effect here.
void FormPictureAdjust::start3D(const int &, const int &, QVector<int>) { }

// Takes over the grid's selection. An unusable window only switches the controls off and leaves
// the remembered channel as it is; a different usable window, or a changed play state of the same
// one, leads to a new load.
void FormPictureAdjust::setCurrentWindow(const int &channelId, const int &playState,
                                         const bool &marked)
{
    // Play states 0, 1, 2 and 4 rule the window out. Channel 12 in state 3 and unmarked is usable;
    // the same channel in state 4, or marked, is not.
    const bool usable = channelId > 0 && playState != 0 && playState != 1 && playState != 2 &&
            playState != 4 && !marked;
    if (!usable) {
        // The controls would otherwise still write to the camera of the last window.
        m_bEnabled = false;
        setControlsEnabled(false);
        return;
    }
    // Read before the flag is overwritten, because the branch below must know whether the controls
    // had been switched off.
    const bool wasEnabled = m_bEnabled;
    m_bEnabled = true;
    if (channelId == m_nChannelId && playState == m_nPlayState) {
        m_bPending = false;
        // Back on the loaded window after an unusable one: its values are still shown.
        if (!wasEnabled && m_bOperable)
            setControlsEnabled(true);
        return;
    }
    m_nChannelId = channelId;
    m_nPlayState = playState;
    // While hidden, the panel only remembers the choice. Choosing channel 3 and then channel 8
    // leads to one request at the next show, for channel 8.
    if (!isVisible()) {
        m_bPending = true;
        return;
    }
    loadChannel();
}

void FormPictureAdjust::showEvent(QShowEvent *event)
{
    // m_bPending starts as true, so the test of m_bEnabled is what keeps a first show without a
    // usable window from loading anything.
    if (m_bEnabled && m_bPending) {
        m_bPending = false;
        loadChannel();
    }
    liveviewOperatorWinWidget::showEvent(event);
}

// Resolves m_nChannelId into the uid and device id that both the read and the write request take
// from m_objHolder. m_nChannelId must therefore be set before the call.
void FormPictureAdjust::loadChannel()
{
    QString uid;
    int deviceId = 0;
    if (!lookupChannel(m_nChannelId, uid, deviceId))
        return;
    m_objHolder.setChannelUid(uid);
    m_objHolder.setDeviceId(deviceId);
    loadImageParams();
}

// Leaves uid and deviceId untouched when the channel is not found.
bool FormPictureAdjust::lookupChannel(int channelId, QString &uid, int &deviceId)
{
    ParlexChannel *channel = ZrpClient::instance()->getChannelById(channelId);
    if (!channel)
        return false;
    uid = QString::fromStdString(channel->get_channel_uid());
    deviceId = channel->get_device_id();
    return true;
}

// The error text is read from the manager directly after the failed call, before another request
// can replace it; on success error is not touched.
bool FormPictureAdjust::requestSensorParam(ParlexGetSensorParamRequestMessage &request,
                                           ParlexGetSensorParamResponseMessage &response,
                                           QString &error)
{
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    if (manager->getSensorParam(request, response))
        return true;
    error = manager->getErrorString();
    return false;
}

// Reports failure the same way as requestSensorParam.
bool FormPictureAdjust::requestSetSensorParam(ParlexSetSensorParamRequestMessage &request,
                                              QString &error)
{
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    if (manager->setSensorParam(request))
        return true;
    error = manager->getErrorString();
    return false;
}

void FormPictureAdjust::showToast(const QString &text, int kind)
{
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(kind));
}

// Reads the camera's values and ranges, stores them in m_objHolder and shows them. The panel may
// be destroyed, or another load may begin, while the request runs, so nothing of the answer is
// used before both have been ruled out.
void FormPictureAdjust::loadImageParams()
{
    ParlexGetSensorParamRequestMessage request;
    request.setChannelUID(m_objHolder.getChannelUid().toStdString());
    request.setCmd("get_sensor_param");
    request.device_id = m_objHolder.getDeviceId();
    // The read request carries the parameter kind in this field, while the write request has
    // parameter_kind for it.
    request.further_integer_field = kImageParameters;
    ParlexGetSensorParamResponseMessage response;
    QString error;
    // The values of the camera shown before are neither shown nor written to this one while
    // its own are awaited; a window chosen meanwhile takes over and this answer is dropped.
    m_bOperable = false;
    setControlsEnabled(false);
    const WaitingState::Ticket ticket = m_pWait->begin();
    QPointer<FormPictureAdjust> self(this);
    const bool ok = requestSensorParam(request, response, error);
    // The order matters: if the panel is gone, m_pWait is gone with it, so self has to be tested
    // first.
    if (!self || !m_pWait->isCurrent(ticket))
        return;
    // Reached only by the load that is still current; an overtaken one leaves the wait to its
    // successor.
    m_pWait->finish(ticket);
    if (!ok) {
        // A failed load is a failure, not a success.
        showToast(error, KtMessageBoxFlowDownWidget::MessageError);
        // m_bOperable stays false, so the controls stay off, also when setCurrentWindow returns to
        // this window after an unusable one.
        return;
    }
    m_bOperable = true;
    // A window made unusable meanwhile keeps its controls off.
    setControlsEnabled(m_bEnabled);
    const ParlexImageParam &image = response.image;
    m_objHolder.setBrightness(image.get_brightness_value());
    m_objHolder.setSaturation(image.get_saturation_value());
    m_objHolder.setContrast(image.get_contrast_value());
    m_objHolder.setHue(image.get_fourth_value());
    m_objHolder.setMode1(response.scheme_index);
    m_objHolder.setMode2(response.sensor_mode);
    // Ranges go first because setValue clamps to the current range. A QSlider starts with 0..99,
    // so a value of 100 set before the range grew to 0..100 would end up as 99.
    applyParamRanges(image);
    showParamValues();
}

// Sends all four values and both modes even if one slider moved, so m_objHolder must hold the
// camera's current values beforehand. Returns false after showing the error as a toast.
bool FormPictureAdjust::sendImageParams()
{
    ParlexSetSensorParamRequestMessage request;
    request.setChannelUID(m_objHolder.getChannelUid().toStdString());
    request.setCmd("set_sensor_param");
    request.device_id = m_objHolder.getDeviceId();
    const int mode1 = m_objHolder.getMode1();
    const int mode2 = m_objHolder.getMode2();
    // A mode outside the accepted range is replaced by 0: a scheme index of 2 is sent as 2, but 5
    // or -1 as 0. The sensor mode is treated alike, with 0 and 1 accepted.
    request.scheme_index = mode1 >= 0 && mode1 <= 3 ? mode1 : 0;
    request.sensor_mode = mode2 >= 0 && mode2 <= 1 ? mode2 : 0;
    request.parameter_kind = kImageParameters;
    request.image_param.set_brightness_value(m_objHolder.getBrightness());
    request.image_param.set_saturation_value(m_objHolder.getSaturation());
    request.image_param.set_contrast_value(m_objHolder.getContrast());
    request.image_param.set_fourth_value(m_objHolder.getHue());
    QString error;
    if (!requestSetSensorParam(request, error)) {
        showToast(error, KtMessageBoxFlowDownWidget::MessageError);
        return false;
    }
    return true;
}

// The limits come with the camera's answer, so they can differ from one camera to the next.
// setRange may shift a slider's old value into the new limits; showParamValues then overwrites it.
void FormPictureAdjust::applyParamRanges(const ParlexImageParam &image)
{
    m_ui.brightSlider->setRange(image.get_brightness_minimum(), image.get_brightness_maximum());
    m_ui.saturationSlider->setRange(image.get_saturation_minimum(), image.get_saturation_maximum());
    m_ui.contrastSlider->setRange(image.get_contrast_minimum(), image.get_contrast_maximum());
    m_ui.hueSlider->setRange(image.get_fourth_minimum(), image.get_fourth_maximum());
}

// Labels are set along with the sliders because they are not tied to the slider movement: a number
// changes on load, on restore and on release, not during a drag.
void FormPictureAdjust::showParamValues()
{
    m_ui.brightValueLabel->setNum(m_objHolder.getBrightness());
    m_ui.brightSlider->setValue(m_objHolder.getBrightness());
    m_ui.saturationValueLabel->setNum(m_objHolder.getSaturation());
    m_ui.saturationSlider->setValue(m_objHolder.getSaturation());
    m_ui.contrastValueLabel->setNum(m_objHolder.getContrast());
    m_ui.contrastSlider->setValue(m_objHolder.getContrast());
    m_ui.hueValueLabel->setNum(m_objHolder.getHue());
    m_ui.hueSlider->setValue(m_objHolder.getHue());
}

// The icon labels are included because their :disabled selectors in kIconStyle switch them to the
// grey pictures.
void FormPictureAdjust::setControlsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *> {
                 m_ui.brightLabel, m_ui.hueLabel, m_ui.saturationLabel, m_ui.contrastLabel,
                 m_ui.brightSlider, m_ui.hueSlider, m_ui.saturationSlider, m_ui.contrastSlider,
                 m_ui.brightValueLabel, m_ui.hueValueLabel, m_ui.saturationValueLabel,
                 m_ui.contrastValueLabel, m_ui.pushButtonDefault})
        w->setEnabled(enabled);
}

// Stores the released position in m_objHolder before sending, since sendImageParams reads from
// there and not from the sliders. The other save slots follow the same order.
void FormPictureAdjust::slot_saveBright()
{
    m_ui.brightValueLabel->setNum(m_ui.brightSlider->value());
    m_objHolder.setBrightness(m_ui.brightSlider->value());
    sendImageParams();
}

void FormPictureAdjust::slot_saveContrast()
{
    m_ui.contrastValueLabel->setNum(m_ui.contrastSlider->value());
    m_objHolder.setContrast(m_ui.contrastSlider->value());
    sendImageParams();
}

void FormPictureAdjust::slot_saveHue()
{
    m_ui.hueValueLabel->setNum(m_ui.hueSlider->value());
    m_objHolder.setHue(m_ui.hueSlider->value());
    sendImageParams();
}

void FormPictureAdjust::slot_saveSaturation()
{
    m_ui.saturationValueLabel->setNum(m_ui.saturationSlider->value());
    m_objHolder.setSaturation(m_ui.saturationSlider->value());
    sendImageParams();
}

// Puts the default into all four values and sends them in one request. Without a usable window it
// shows the failure toast and changes nothing.
void FormPictureAdjust::slot_retoreDefault()
{
    if (m_nChannelId < 1 || !m_bEnabled) {
        showToast(tr_("TK_RetoreDefaultFail"), KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    m_objHolder.setBrightness(kDefaultValue);
    m_objHolder.setSaturation(kDefaultValue);
    m_objHolder.setContrast(kDefaultValue);
    m_objHolder.setHue(kDefaultValue);
    showParamValues();
    // The success toast depends on the device accepting the values; on failure sendImageParams has
    // already shown the error.
    if (sendImageParams())
        showToast(tr_("TK_FactoryConfigRecoverySuccess"),
                  KtMessageBoxFlowDownWidget::MessageSuccess);
}

#include "moc_FormPictureAdjust.cpp"
