#include "media/ptz/PTZPopupWidget.h"

#include "app/events/VarnokEvent.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "media/ptz/FormPTZBallWidget.h"
#include "platform/parlex/ParlexMessage.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}

} // namespace

PTZPopupWidget::PTZPopupWidget(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
    , m_pHost(parent)
    , m_pSender(KtPTZRequestSender::defaultSender())
{
    setObjectName(QStringLiteral("PTZPopupWidget"));
    resize(238, 300);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(5, 5, 5, outer->contentsMargins().bottom());
    auto *titleRow = new QHBoxLayout();
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("label_10"));
    m_pButtonClose = new QPushButton(this);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setFocusPolicy(Qt::NoFocus);
    m_pButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    titleRow->addWidget(m_pTitle);
    titleRow->addStretch();
    titleRow->addWidget(m_pButtonClose);
    outer->addLayout(titleRow);
    auto *padRow = new QHBoxLayout();
    padRow->setObjectName(QStringLiteral("horizontalLayout_7"));
    padRow->setSpacing(5);
    padRow->addStretch();
    // Disabled until the abilities say the channel can be steered.
    m_pPad = new FormPTZBallWidget(this, false);
    m_pPad->setObjectName(QStringLiteral("ptzBallWidget"));
    m_pPad->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_pPad->setMinimumHeight(150);
    padRow->addWidget(m_pPad, 1);
    padRow->addStretch();
    outer->addLayout(padRow, 1);
    auto *speedRow = new QHBoxLayout();
    speedRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    speedRow->setSpacing(5);
    speedRow->setContentsMargins(0, 0, 10, 0);
    m_pSlider = new QSlider(Qt::Horizontal, this);
    m_pSlider->setObjectName(QStringLiteral("horizontalSlider"));
    m_pLineEdit = new QLineEdit(this);
    m_pLineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_pLineEdit->setMaximumWidth(30);
    speedRow->addWidget(m_pSlider, 1);
    speedRow->addWidget(m_pLineEdit);
    outer->addLayout(speedRow);
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_5"));
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(buttons);
    auto add = [this, buttons](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(32, 32);
        buttons->addWidget(b);
        return b;
    };
    m_pButtonAmplifier = add("pushButtonAmplifier");
    m_pButtonShrink = add("pushButtonShrink");
    m_pButtonPerifocus = add("pushButtonPerifocus");
    m_pButtonAfocal = add("pushButtonAfocal");
    m_pButtonNorth = add("pushButtonNorth");
    m_pButtonFocus = add("pushButtonFocus");
    outer->addItem(new QSpacerItem(20, 17, QSizePolicy::Minimum, QSizePolicy::Expanding));
    initForm();
}

PTZPopupWidget::~PTZPopupWidget() = default;

void PTZPopupWidget::initForm()
{
    retranslateTexts();
    m_objPTZManager.setReceiver(this);
    const auto unique = Qt::UniqueConnection;
    connect(m_pButtonClose, &QPushButton::clicked, this,
            &PTZPopupWidget::on_pushButtonClose_clicked, unique);
    connect(m_pPad, &FormPTZBallWidget::controlDirection, this,
            &PTZPopupWidget::slot_controlDirection, unique);
    const std::pair<QPushButton *, void (PTZPopupWidget::*)()> held[] = {
            {m_pButtonAmplifier, &PTZPopupWidget::slot_amplifier},
            {m_pButtonShrink, &PTZPopupWidget::slot_shrink},
            {m_pButtonPerifocus, &PTZPopupWidget::slot_perifocus},
            {m_pButtonAfocal, &PTZPopupWidget::slot_afocal},
            {m_pButtonFocus, &PTZPopupWidget::slot_focus},
            {m_pButtonNorth, &PTZPopupWidget::slot_north},
    };
    for (const auto &h : held) {
        connect(h.first, &QPushButton::pressed, this, h.second, unique);
        connect(h.first, &QPushButton::released, this, &PTZPopupWidget::slot_allEndCommand, unique);
    }
    connect(m_pSlider, &QSlider::valueChanged, this, &PTZPopupWidget::slot_changeSlider, unique);
    connect(m_pLineEdit, &QLineEdit::editingFinished, this, &PTZPopupWidget::slot_changeLineEdit,
            unique);
    setControlsEnabled(false);
}

void PTZPopupWidget::retranslateTexts()
{
    setWindowTitle(text("TK_PTZControll"));
    m_pTitle->setText(text("TK_PTZControll"));
    m_pButtonAmplifier->setToolTip(text("TK_Amplifier"));
    m_pButtonShrink->setToolTip(text("TK_Shrink"));
    m_pButtonPerifocus->setToolTip(text("TK_Perifocus"));
    m_pButtonAfocal->setToolTip(text("TK_Afocal"));
    m_pButtonFocus->setToolTip(text("TK_Focus"));
    m_pButtonNorth->setToolTip(text("TK_North"));
}

void PTZPopupWidget::setRequestSender(KtPTZRequestSender *sender)
{
    m_pSender = sender ? sender : KtPTZRequestSender::defaultSender();
}

bool PTZPopupWidget::fillHolder()
{
    QString uid;
    int deviceId = 0;
    if (m_nChannelId <= 0 || !m_pSender->channelOf(m_nChannelId, uid, deviceId))
        return false;
    m_objPTZManager.setChannelUid(uid);
    m_objPTZManager.setDeviceId(deviceId);
    m_objPTZManager.setChannelId(m_nChannelId);
    return true;
}

void PTZPopupWidget::setChannel(const ParlexChannel *channel)
{
    // A new channel: the replies still due and the abilities belong to the previous one.
    m_objPTZManager.clearPendingReplies();
    m_arrAbility.fill(0);
    setControlsEnabled(false);
    m_nChannelId = channel ? channel->get_id() : 0;
    if (!channel)
        return;
    m_objPTZManager.setChannelUid(QString::fromStdString(channel->get_channel_uid()));
    m_objPTZManager.setDeviceId(channel->get_device_id());
    m_objPTZManager.setChannelId(channel->get_id());
    m_nAbilityHandle = m_pSender->send(KtPTZRequestSender::RequestAbility, &m_objPTZManager);
}

void PTZPopupWidget::setControlsEnabled(bool enabled)
{
    m_bControlsEnabled = enabled;
    m_pPad->setPadEnabled(enabled);
    for (QWidget *w : std::initializer_list<QWidget *> {
                 m_pButtonAmplifier, m_pButtonShrink, m_pButtonPerifocus, m_pButtonAfocal,
                 m_pButtonNorth, m_pButtonFocus, m_pSlider, m_pLineEdit})
        w->setEnabled(enabled);
}

void PTZPopupWidget::updateControlsEnabled()
{
    if (m_bAbilityFailed) {
        m_bAbilityFailed = false;
        setControlsEnabled(false);
        return;
    }
    setControlsEnabled(m_arrAbility[0] != 0 && m_nChannelId > 0 &&
                       m_pSender->mayControl(m_nChannelId));
}

void PTZPopupWidget::getPTZAbilityData(const ParlexPTZAbilityResponseMessage *message)
{
    if (!message) {
        qDebug() << "PTZPopupWidget::getPTZAbilityData, message is NULL!";
        return;
    }
    m_arrAbility = {message->ptz,          message->positioning_3d, message->light,
                    message->wiper,        message->member5,        message->member6,
                    message->lowest_speed, message->highest_speed};
    updateControlsEnabled();
    {
        // Setting the range is no speed change of the operator's: nothing is sent.
        const QSignalBlocker block(m_pSlider);
        if (m_arrAbility[6] > 0 && m_arrAbility[7] > 0) {
            m_pSlider->setRange(m_arrAbility[6] + 1, m_arrAbility[7]);
            m_pSlider->setValue(32);
        } else {
            m_pSlider->setRange(1, 64);
            m_pSlider->setValue(50);
        }
        m_pSlider->setSingleStep(8);
    }
    m_pLineEdit->setValidator(
            new QIntValidator(m_pSlider->minimum(), m_pSlider->maximum(), m_pLineEdit));
    m_pLineEdit->setText(QString::number(m_pSlider->value()));
    m_objPTZManager.setSpeed(m_pSlider->value());
    fillHolder();
}

void PTZPopupWidget::sendControl(int action, int stopCode)
{
    if (!m_bControlsEnabled || !m_pSender->mayControl(m_nChannelId) || !fillHolder()) {
        KtMessageBoxFlowDownWidget::showMessage(text("TK_CtrlDirectionFail"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        m_nPendingStopCode = -1;
        return;
    }
    m_objPTZManager.setAction(action);
    m_pSender->send(KtPTZRequestSender::RequestControl, &m_objPTZManager);
    m_nPendingStopCode = stopCode;
}

void PTZPopupWidget::slot_controlDirection(const int &code)
{
    sendControl(code, -1);
}

void PTZPopupWidget::slot_changeSlider(int value)
{
    // The speed goes with the next command; a speed change repeats nothing.
    m_pLineEdit->setText(QString::number(value));
    m_objPTZManager.setSpeed(value);
}

void PTZPopupWidget::slot_changeLineEdit()
{
    m_pSlider->setValue(m_pLineEdit->text().toInt());
    m_objPTZManager.setSpeed(m_pSlider->value());
}

void PTZPopupWidget::slot_amplifier()
{
    sendControl(9, 10);
}

void PTZPopupWidget::slot_shrink()
{
    sendControl(11, 12);
}

void PTZPopupWidget::slot_ringPlus()
{
    sendControl(0, 1);
}

void PTZPopupWidget::slot_ringReduce()
{
    sendControl(2, 3);
}

void PTZPopupWidget::slot_perifocus()
{
    sendControl(4, 5);
}

void PTZPopupWidget::slot_afocal()
{
    sendControl(6, 7);
}

void PTZPopupWidget::slot_focus()
{
    sendControl(57, 58);
}

void PTZPopupWidget::slot_north()
{
    sendControl(60, -1);
}

void PTZPopupWidget::slot_allEndCommand()
{
    if (m_nPendingStopCode < 0)
        return;
    const int code = m_nPendingStopCode;
    m_nPendingStopCode = -1;
    if (!fillHolder())
        return;
    m_objPTZManager.setAction(code);
    m_pSender->send(KtPTZRequestSender::RequestControl, &m_objPTZManager);
}

void PTZPopupWidget::on_pushButtonClose_clicked()
{
    hide();
}

void PTZPopupWidget::doCancel()
{
    hide();
}

bool PTZPopupWidget::event(QEvent *event)
{
    if (!event) {
        qDebug() << "PTZPopupWidget::event, event is NULL!";
        return false;
    }
    if (event->type() != QEvent::Type(kZRPAsyncMessageRecvEventType))
        return KtDialog::event(event);
    auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(event);
    if (!reply)
        return KtDialog::event(event);
    event->accept();
    const long handle = reply->getRequestHandle();
    if (!m_objPTZManager.takePendingReply(handle))
        return true; // a reply for a channel left behind
    const bool ability = handle == m_nAbilityHandle;
    ParlexMessage *response = reply->getResponse();
    const int code = reply->getResultCode();
    if (!response) {
        qDebug() << "PTZPopupWidget::event respMsg is NULL" << code;
        KtMessageBoxFlowDownWidget::showMessage(text("TK_SDKTimeout"), this,
                                                KtMessageBoxFlowDownWidget::MessageError);
        if (ability) {
            m_bAbilityFailed = true;
            updateControlsEnabled();
        }
        return true;
    }
    if (ability) {
        auto *m = dynamic_cast<ParlexPTZAbilityResponseMessage *>(response);
        if (code == 0 && m) {
            getPTZAbilityData(m);
        } else {
            qDebug() << "ParlexPTZAbilityResponseMessage::event fail, ResultCode = " << code;
            KtMessageBoxFlowDownWidget::showMessage(
                    ZRPErrorCodeTranslator::instance()->translate(code), this,
                    KtMessageBoxFlowDownWidget::MessageWarning);
            m_bAbilityFailed = true;
            updateControlsEnabled();
        }
        return true;
    }
    if (code != 0 || !dynamic_cast<ParlexPTZCtrlResponseMessage *>(response)) {
        qDebug() << "ParlexPTZCtrlResponseMessage::event fail, ResultCode = " << code;
        KtMessageBoxFlowDownWidget::showMessage(text("TK_CtrlDirectionFail"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
    }
    return true;
}

void PTZPopupWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bDragging = true;
    m_objDragOffset = event->globalPos() - pos();
    event->accept();
}

void PTZPopupWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_bDragging || event->buttons() == Qt::NoButton || isFullScreen())
        return;
    QPoint target = event->globalPos() - m_objDragOffset;
    if (m_pHost) {
        const QPoint origin = m_pHost->mapToGlobal(QPoint(0, 0));
        const QSize area =
                m_pHost->parentWidget() ? m_pHost->parentWidget()->size() : m_pHost->size();
        target.setX(qMax(target.x(), origin.x()));
        target.setY(qMax(target.y(), origin.y()));
        target.setX(qMin(target.x(), origin.x() + area.width() - width()));
        target.setY(qMin(target.y(), origin.y() + area.height() - height()));
    }
    move(target);
    event->accept();
}

#include "moc_PTZPopupWidget.cpp"
