#include "pages/playback/download/FormBatchBackup.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "serverlink/ZrpClient.h"
#include "widgets/tree/KtTreeView.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {
const QString kBatchTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString batchText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}
} // namespace

FormBatchBackup::FormBatchBackup(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    buildForm();
    initForm();
}

void FormBatchBackup::buildForm()
{
    setObjectName(QStringLiteral("FormBatchBackup"));
    resize(400, 506);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(15);
    auto *title = new QHBoxLayout;
    m_pLabelPixmap = new QLabel(this);
    m_pLabelPixmap->setObjectName(QStringLiteral("labelPixmap"));
    m_pLabelPixmap->setFixedSize(20, 20);
    m_pLabelName = new QLabel(this);
    m_pLabelName->setObjectName(QStringLiteral("labelName"));
    m_pButtonClose = new QPushButton(this);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setFixedSize(20, 20);
    m_pButtonClose->setFlat(true);
    m_pButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/main/window_close.png")));
    title->addWidget(m_pLabelPixmap);
    title->addWidget(m_pLabelName);
    title->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    title->addWidget(m_pButtonClose);
    layout->addLayout(title);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(50);
    grid->setVerticalSpacing(10);
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_pLabelStreamType = label("labelStreamType");
    m_pComboBoxStreamType = new QComboBox(this);
    m_pComboBoxStreamType->setObjectName(QStringLiteral("comboBoxStreamType"));
    m_pLabelBeginTime = label("labelBeginTime");
    m_pDateTimeEditBegin = new QDateTimeEdit(this);
    m_pDateTimeEditBegin->setObjectName(QStringLiteral("dateTimeEditBeginTime"));
    m_pLabelEndTime = label("labelEndTime");
    m_pDateTimeEditEnd = new QDateTimeEdit(this);
    m_pDateTimeEditEnd->setObjectName(QStringLiteral("dateTimeEditEndTime"));
    m_pLabelDevice = label("labelDevice");
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    auto *frameLayout = new QVBoxLayout(m_pFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_pTreeView = new KtTreeView(m_pFrame);
    m_pTreeView->setObjectName(QStringLiteral("treeView"));
    frameLayout->addWidget(m_pTreeView);
    auto *deviceColumn = new QVBoxLayout;
    deviceColumn->addWidget(m_pLabelDevice);
    deviceColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addWidget(m_pLabelStreamType, 0, 0);
    grid->addWidget(m_pComboBoxStreamType, 0, 1);
    grid->addWidget(m_pLabelBeginTime, 1, 0);
    grid->addWidget(m_pDateTimeEditBegin, 1, 1);
    grid->addWidget(m_pLabelEndTime, 2, 0);
    grid->addWidget(m_pDateTimeEditEnd, 2, 1);
    grid->addLayout(deviceColumn, 3, 0);
    grid->addWidget(m_pFrame, 3, 1);
    grid->setRowStretch(3, 1);
    layout->addLayout(grid, 1);

    m_pLine = new QFrame(this);
    m_pLine->setObjectName(QStringLiteral("line"));
    m_pLine->setFrameShape(QFrame::HLine);
    layout->addWidget(m_pLine);

    auto *buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pButtonOK = new QPushButton(this);
    m_pButtonOK->setObjectName(QStringLiteral("pushButtonOK"));
    m_pButtonCancel = new QPushButton(this);
    m_pButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *button : {m_pButtonOK, m_pButtonCancel}) {
        button->setMinimumWidth(80);
        button->setMinimumHeight(28);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

void FormBatchBackup::initForm()
{
    BaseHelper::setWidgetStyle(m_pLabelName, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(this, BaseHelper::StyleBackground1);
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(m_pButtonOK, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pButtonCancel, BaseHelper::StyleDefaultButton);
    retranslateTexts();
    QTextCharFormat weekend;
    weekend.setForeground(QColor(QStringLiteral("#CCCCCC")));
    const QDateTime now = QDateTime::currentDateTime();
    for (QDateTimeEdit *edit : {m_pDateTimeEditBegin, m_pDateTimeEditEnd}) {
        edit->setDisplayFormat(kBatchTimeFormat);
        edit->setCalendarPopup(true);
        if (QCalendarWidget *calendar = edit->calendarWidget()) {
            calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
            calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
        }
    }
    m_pDateTimeEditBegin->setDateTime(now.addSecs(-3600));
    m_pDateTimeEditEnd->setDateTime(now);
    connect(m_pDateTimeEditBegin, &QDateTimeEdit::dateTimeChanged, this,
            &FormBatchBackup::slot_AdjustDatetime);
    connect(m_pDateTimeEditEnd, &QDateTimeEdit::dateTimeChanged, this,
            &FormBatchBackup::slot_AdjustDatetime);
    connect(m_pButtonOK, &QPushButton::clicked, this, &FormBatchBackup::slot_ok);
    connect(m_pButtonCancel, &QPushButton::clicked, this, &FormBatchBackup::slot_cancel);
    connect(m_pButtonClose, &QPushButton::clicked, this, &FormBatchBackup::slot_cancel);
}

void FormBatchBackup::retranslateTexts()
{
    m_pLabelName->setText(batchText("TK_BatchBackup"));
    m_pLabelStreamType->setText(batchText("TK_Stream"));
    m_pLabelBeginTime->setText(batchText("TK_StartTime"));
    m_pLabelEndTime->setText(batchText("TK_EndTime"));
    m_pLabelDevice->setText(batchText("TK_Device"));
    m_pButtonOK->setText(batchText("TK_OK"));
    m_pButtonCancel->setText(batchText("TK_Cancel"));
    const int previous = m_pComboBoxStreamType->currentIndex();
    m_pComboBoxStreamType->clear();
    m_pComboBoxStreamType->addItem(batchText("TK_Mainstream"));
    m_pComboBoxStreamType->addItem(batchText("TK_Secondarystream"));
    m_pComboBoxStreamType->setCurrentIndex(previous >= 1 ? previous : 1);
}

void FormBatchBackup::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Only the tree's items follow the language; the dialog's own texts stay.
        ZrpClient::instance()->fillOrgaCheckTree(m_pTreeView);
        ZrpClient::instance()->fillDeviceTree(m_pTreeView);
        return;
    }
    QWidget::changeEvent(event);
}

void FormBatchBackup::showDialog()
{
    showInCenter();
    m_pTreeView->clear();
    m_pTreeView->setCheckable(true);
    loadDeviceTree();
}

void FormBatchBackup::loadDeviceTree()
{
    ZrpClient *client = ZrpClient::instance();
    m_pTreeView->setShowToolTip(true);
    client->fillOrgaTree(m_pTreeView);
    addDeviceNodes(client->getDevices());
    QStringList codes;
    client->getGroupCodes(codes);
    m_pTreeView->expandNodes(codes);
    m_pTreeView->setMultiSelection(false);
    // Once per dialog, however often it opens.
    connect(client, &ZrpClient::signalDeviceInfoChanged, this,
            &FormBatchBackup::slot_DeviceInfoChanged, Qt::UniqueConnection);
}

void FormBatchBackup::addDeviceNodes(const std::vector<ParlexDevice> &devices)
{
    ZrpClient *client = ZrpClient::instance();
    QVector<Node> nodes;
    client->initDeviceTree(devices, client->getChannelList(), 2, nodes);
    for (Node &node : nodes)
        node.checked = false;
    m_pTreeView->appendItemData(nodes, true);
}

void FormBatchBackup::slot_AdjustDatetime(const QDateTime &time)
{
    const QDateTime begin = m_pDateTimeEditBegin->dateTime();
    const QDateTime end = m_pDateTimeEditEnd->dateTime();
    if (sender() == m_pDateTimeEditBegin) {
        const qint64 span = time.secsTo(end);
        if (span < 0 || span > MaxSpanSeconds)
            m_pDateTimeEditEnd->setDateTime(time.addSecs(MaxSpanSeconds));
    } else if (sender() == m_pDateTimeEditEnd) {
        const qint64 span = begin.secsTo(time);
        if (span < 0 || span > MaxSpanSeconds)
            m_pDateTimeEditBegin->setDateTime(time.addSecs(-MaxSpanSeconds));
    }
}

QString FormBatchBackup::checkRequest(int channelCount, int streamIndex, const QDateTime &begin,
                                      const QDateTime &end)
{
    if (channelCount <= 0)
        return QStringLiteral("TK_NoSelectedChannels");
    if (channelCount > MaxChannels)
        return QStringLiteral("TK_ChannelCountTooBig");
    if (streamIndex != 0 && streamIndex != 1)
        return QStringLiteral("TK_InvalidStreamType");
    const qint64 span = begin.secsTo(end);
    if (!begin.isValid() || !end.isValid() || span < 0 || span > MaxSpanSeconds)
        return QStringLiteral("TK_DataTimeError");
    return QString();
}

QVector<int> FormBatchBackup::collectChannelIds(const QVector<Node> &nodes)
{
    QVector<int> ids;
    for (const Node &node : nodes) {
        const bool channelNode = node.uid.split(QLatin1Char('#')).size() == 3;
        const bool singleCamera = ZrpClient::isIPCDeviceType(node.type) && node.count <= 1;
        if (!(channelNode || singleCamera) || !node.checked)
            continue;
        const auto *channel = static_cast<const ParlexChannel *>(node.record);
        if (!channel) {
            qDebug() << "selected item with DeviceWidget is NULL!";
            continue;
        }
        ids.append(channel->get_id());
    }
    return ids;
}

void FormBatchBackup::slot_ok()
{
    QVector<Node> nodes;
    m_pTreeView->getAllItemData(nodes);
    const QVector<int> ids = collectChannelIds(nodes);
    const QDateTime begin = m_pDateTimeEditBegin->dateTime();
    const QDateTime end = m_pDateTimeEditEnd->dateTime();
    const QString refusal =
            checkRequest(ids.size(), m_pComboBoxStreamType->currentIndex(), begin, end);
    if (!refusal.isEmpty()) {
        setTips(AppLanguageTr::text(refusal), 2);
        return;
    }
    const int streamId = m_pComboBoxStreamType->currentIndex() == 0 ? 1 : 2;
    QVector<RecordInfoBySegment> records;
    ZrpClient *client = ZrpClient::instance();
    for (const int id : ids) {
        const ParlexChannel *channel = client->getChannelById(id);
        if (!channel || channel->get_channel_state() == 2 || channel->get_channel_state() == 7) {
            qDebug() << "The Point of Channel is NULL or no device" << id;
            continue;
        }
        RecordInfoBySegment record;
        record.streamId = streamId;
        record.channelUid = QString::fromStdString(channel->get_channel_uid());
        RecordList segment;
        segment.beginTime = begin.toString(kBatchTimeFormat);
        segment.endTime = end.toString(kBatchTimeFormat);
        segment.channelUid = record.channelUid;
        record.segments.append(segment);
        records.append(record);
    }
    closeDialog();
    emit download(records);
}

void FormBatchBackup::slot_cancel()
{
    closeDialog();
}

void FormBatchBackup::slot_DeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType)
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexDevice *cached = client->getDevicesById(device.get_id());
    if (!cached) {
        qInfo() << "slot_DeviceInfoChanged failed! device not find!"
                << QString::fromStdString(device.get_device_name());
        return;
    }
    QVector<Node> nodes;
    client->initDeviceTree({*cached}, client->getChannelList(), 2, nodes);
    for (Node &node : nodes)
        node.checked = false;
    switch (operatorType) {
    case PARLEX_OPERATOR_ADD:
        m_pTreeView->appendItemData(nodes, true);
        break;
    case PARLEX_OPERATOR_DELETE:
        m_pTreeView->removeItemData(nodes);
        break;
    case PARLEX_OPERATOR_MODIFY:
        m_pTreeView->updateItemData(nodes);
        break;
    default:
        break;
    }
}

#include "moc_FormBatchBackup.cpp"
