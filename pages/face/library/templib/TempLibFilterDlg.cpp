#include "pages/face/library/templib/TempLibFilterDlg.h"

#include "app/style/BaseHelper.h"
#include "pages/face/library/FaceDialogParts.h"
#include "pages/face/library/FaceLibTr.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "serverlink/ZrpClient.h"
#include "widgets/calendar/SearchSpanClock.h"
#include "widgets/combo/KtCheckboxComboBox.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <map>

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr int kAnyTime = -99999;
constexpr int kMaxRangeDays = 28;

// The device id of an entry ("group code#device id"), -1 when the uid is not an entry's.
int deviceIdOf(const Node &entry)
{
    const QStringList parts = entry.uid.split(QLatin1Char('#'));
    if (parts.size() != 2)
        return -1;
    bool ok = false;
    const int id = parts.at(1).toInt(&ok);
    return ok ? id : -1;
}

void setWeekendFormat(QDateTimeEdit *edit)
{
    QCalendarWidget *calendar = edit->calendarWidget();
    if (!calendar)
        return;
    QTextCharFormat format = calendar->weekdayTextFormat(Qt::Monday);
    format.setForeground(QColor(QStringLiteral("#CCCCCC")));
    calendar->setWeekdayTextFormat(Qt::Saturday, format);
    calendar->setWeekdayTextFormat(Qt::Sunday, format);
}

} // namespace

TempLibFilterDlg::TempLibFilterDlg(QWidget *parent)
    : BaseWidget(parent)
{
    qRegisterMetaType<TempLibFilterParam>("TempLibFilterParam");
    buildForm();
    applyTexts();
    hide();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    initForm();
}

void TempLibFilterDlg::buildForm()
{
    setObjectName(QStringLiteral("TempLibFilterDlg"));
    resize(377, 281);
    const FaceDialogParts::FilterLayout layout = FaceDialogParts::filterLayout(this, 1, 2);
    m_pDevLabel = FaceDialogParts::label(this, "labelDev");
    m_pDevList = new KtCheckboxComboBox(this);
    m_pDevList->setObjectName(QStringLiteral("comboBoxDevList"));
    m_pOccursLabel = FaceDialogParts::label(this, "labelOccurs");
    m_pOccurs = new QLineEdit(this);
    m_pOccurs->setObjectName(QStringLiteral("lineEditOccurs"));
    m_pTimeLabel = FaceDialogParts::label(this, "labelTime");
    m_pTime = new QComboBox(this);
    m_pTime->setObjectName(QStringLiteral("comboBoxTime"));
    m_pStartLabel = FaceDialogParts::label(this, "labelStartTime");
    m_pStart = new QDateTimeEdit(this);
    m_pStart->setObjectName(QStringLiteral("dateTimeEditStart"));
    m_pEndLabel = FaceDialogParts::label(this, "labelEndTime");
    m_pEnd = new QDateTimeEdit(this);
    m_pEnd->setObjectName(QStringLiteral("dateTimeEditEnd"));
    FaceDialogParts::addRows(layout.grid,
                             {{m_pDevLabel, m_pDevList},
                              {m_pOccursLabel, m_pOccurs},
                              {m_pTimeLabel, m_pTime},
                              {m_pStartLabel, m_pStart},
                              {m_pEndLabel, m_pEnd}});
    layout.inner->addLayout(layout.grid);
    m_pLine = FaceDialogParts::cutLine(this, true);
    layout.inner->addWidget(m_pLine);
    const FaceDialogParts::FilterButtons buttons = FaceDialogParts::filterButtons(this);
    buttons.row->setSpacing(6);
    m_pReset = buttons.reset;
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    layout.inner->addLayout(buttons.row);
    layout.outer->addLayout(layout.inner);
    connect(m_pReset, &QPushButton::clicked, this, &TempLibFilterDlg::on_pushButtonReset_clicked);
    connect(m_pOk, &QPushButton::clicked, this, &TempLibFilterDlg::on_pushButtonOk_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &TempLibFilterDlg::on_pushButtonCancel_clicked);
}

void TempLibFilterDlg::initForm()
{
    applyTexts();
    hide();
}

void TempLibFilterDlg::applyTexts()
{
    m_pDevLabel->setText(faceTr("TK_DevName"));
    m_pOccursLabel->setText(faceTr("TK_Occurs") +
                            QStringLiteral("(%1)").arg(faceTr("TK_MoreThan")));
    m_pTimeLabel->setText(faceTr("TK_SnapTime"));
    m_pReset->setText(faceTr("TK_RetoreDefault"));
    m_pOk->setText(faceTr("TK_Confirm"));
    m_pCancel->setText(faceTr("TK_Cancel"));
    for (QPushButton *b : {m_pReset, m_pOk, m_pCancel})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    for (QLabel *l : {m_pDevLabel, m_pOccursLabel, m_pTimeLabel})
        BaseHelper::setWidgetStyle(l, BaseHelper::StyleText);
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    m_pStart->setEnabled(false);
    m_pEnd->setEnabled(false);
    m_pOccurs->setText(QStringLiteral("0"));
}

void TempLibFilterDlg::retranslateTexts()
{
    initFilterItems();
    applyTexts();
    m_pOccurs->setPlaceholderText(QString());
}

void TempLibFilterDlg::doAfterWidgetShow()
{
    initFilterItems();
}

// ---- entries ----

QVector<Node> TempLibFilterDlg::buildDeviceEntries()
{
    ZrpClient *client = ZrpClient::instance();
    std::vector<ParlexDevice> devices = client->getDevices();
    client->filterDevices(devices, 10);
    // One entry per device: a device of several channels is offered as one camera.
    std::map<int, std::vector<ParlexChannel>> channels = client->getChannelList();
    for (const ParlexDevice &device : devices) {
        auto it = channels.find(device.get_id());
        if (it == channels.end() || it->second.size() <= 1)
            continue;
        ParlexChannel first = it->second.front();
        first.set_channel_type_id(14);
        it->second = {first};
    }
    QVector<Node> nodes;
    client->initDeviceTree(devices, channels, 1, nodes);
    QVector<Node> entries;
    for (const Node &node : qAsConst(nodes))
        if (node.uid.split(QLatin1Char('#')).size() == 2)
            entries.append(node);
    return entries;
}

std::vector<std::string> TempLibFilterDlg::channelUidsOf(const Node &entry)
{
    std::vector<std::string> uids;
    const int deviceId = deviceIdOf(entry);
    if (deviceId < 0)
        return uids;
    std::vector<ParlexChannel> channels;
    ZrpClient::instance()->getChannelsOfDevice(deviceId, channels);
    for (const ParlexChannel &c : channels)
        if (ZrpClient::instance()->getChannelById(c.get_id()))
            uids.push_back(c.get_channel_uid());
    return uids;
}

QString TempLibFilterDlg::devTextFor(int checked, int total, const std::vector<std::string> &uids)
{
    if (checked == total)
        return faceTr("TK_SelectAll");
    if (checked == 0)
        return faceTr("TK_UNSelectAll");
    return uids.empty() ? faceTr("TK_HaveSelected") : QString::fromStdString(uids.front());
}

bool TempLibFilterDlg::parseOccurs(const QString &text, int *occurs, QString *errorKey)
{
    if (text.isEmpty()) {
        *errorKey = QStringLiteral("TK_StrCanNotEmpty");
        return false;
    }
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,}\\z"));
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!digits.match(text).hasMatch() || !ok) {
        *errorKey = QStringLiteral("TK_FormatError");
        return false;
    }
    *occurs = value;
    return true;
}

QString TempLibFilterDlg::rangeRefusal(const QDateTime &start, const QDateTime &end)
{
    if (!start.isValid() || !end.isValid() || start > end)
        return QStringLiteral("TK_InvalidTime");
    if (end > start.addMonths(1))
        return QStringLiteral("TK_TempRangeTooLong");
    return QString();
}

void TempLibFilterDlg::initFilterItems()
{
    m_pDevList->clearItems();
    const QVector<Node> entries = buildDeviceEntries();
    m_nDevCount = 0;
    if (!entries.isEmpty()) {
        m_pDevList->setItems(entries);
        m_pDevList->AllCheckBoxState(true);
        m_pDevList->setCurrentIndex(0);
        BaseHelper::setWidgetStyle(m_pDevList, BaseHelper::StyleBackground2);
        m_nDevCount = entries.size();
        m_vecAllDevNodes = entries;
    } else {
        m_vecAllDevNodes.clear();
        KtMessageBoxFlowDownWidget::showMessage(faceTr("TK_NoDevice"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
    }
    disconnect(m_pTime, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &TempLibFilterDlg::slotTimeTypeChanged);
    m_pTime->clear();
    m_pTime->addItem(faceTr("TK_ALL"), kAnyTime);
    m_pTime->addItem(faceTr("TK_Custom"), 1);
    connect(m_pTime, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TempLibFilterDlg::slotTimeTypeChanged);
    slotTimeTypeChanged(m_pTime->currentIndex());
    const QDateTime now = QDateTime::currentDateTime();
    for (QDateTimeEdit *edit : {m_pStart, m_pEnd}) {
        edit->setDisplayFormat(kDateTimeFormat);
        edit->setCalendarPopup(true);
    }
    m_pStart->setDateTime(now.addDays(-1));
    setWeekendFormat(m_pStart);
    setWeekendFormat(m_pEnd);
    m_pEnd->setDateTime(now);
    if (!m_bDateConnected) {
        connect(m_pStart, &QDateTimeEdit::dateTimeChanged, this,
                &TempLibFilterDlg::slotAdjustDatetime);
        connect(m_pEnd, &QDateTimeEdit::dateTimeChanged, this,
                &TempLibFilterDlg::slotAdjustDatetime);
        m_bDateConnected = true;
    }
    m_pStart->setMaximumDateTime(now.addDays(1));
    m_pEnd->setMaximumDateTime(now.addDays(1));
    // Until the operator sets the range, it reaches up to now.
    if (SearchSpanClock::of(m_pEnd))
        SearchSpanClock::rearmClock(m_pEnd);
    else
        new SearchSpanClock(m_pEnd);
    m_vecSavedDevNodes = entries;
    m_strSavedOccurs = QStringLiteral("0");
    m_nSavedTimeType = kAnyTime;
}

// ---- the page's tips ----

void TempLibFilterDlg::setCheckedDevNodes(const QVector<Node> &nodes)
{
    m_pDevList->setCheckedNodes(nodes);
}

void TempLibFilterDlg::setOccurs(int occurs)
{
    m_pOccurs->setText(QString::number(occurs));
}

void TempLibFilterDlg::setTimeTypeIndex(int index)
{
    m_pTime->setCurrentIndex(index);
}

// ---- buttons ----

void TempLibFilterDlg::on_pushButtonOk_clicked()
{
    TempLibFilterParam param;
    QString errorKey;
    if (!parseOccurs(m_pOccurs->text(), &param.occurs, &errorKey)) {
        refuseInput(m_pOccurs, faceTr(errorKey.toLatin1().constData()));
        return;
    }
    QVector<Node> checked;
    m_pDevList->getCheckedNodes(checked);
    m_pDevList->setCheckedNodes(checked);
    for (const Node &entry : qAsConst(checked))
        for (const std::string &uid : channelUidsOf(entry))
            param.channelUids.push_back(uid);
    if (m_pTime->currentData().toInt() != kAnyTime) {
        SearchSpanClock::followClock(m_pEnd);
        // The range rule corrects most ranges as they are entered; what it leaves (an end
        // before the start on the same day) is refused here.
        const QString refusal = rangeRefusal(m_pStart->dateTime(), m_pEnd->dateTime());
        if (!refusal.isEmpty()) {
            KtMessageBoxFlowDownWidget::showMessage(faceTr(refusal.toLatin1().constData()), this,
                                                    KtMessageBoxFlowDownWidget::MessageWarning);
            return;
        }
        param.startTime = m_pStart->dateTime().toString(kDateTimeFormat);
        param.endTime = m_pEnd->dateTime().toString(kDateTimeFormat);
    }
    param.devText = devTextFor(checked.size(), m_nDevCount, param.channelUids);
    hide();
    m_strSavedOccurs = m_pOccurs->text();
    m_vecSavedDevNodes = checked;
    m_nSavedTimeType = m_pTime->currentIndex();
    emit startFilterSearch(param);
}

void TempLibFilterDlg::doConfirm()
{
    on_pushButtonOk_clicked();
}

void TempLibFilterDlg::on_pushButtonCancel_clicked()
{
    m_pOccurs->setText(m_strSavedOccurs);
    m_pDevList->setCheckedNodes(m_vecSavedDevNodes);
    if (m_nSavedTimeType == kAnyTime)
        m_nSavedTimeType = 0;
    m_pTime->setCurrentIndex(m_nSavedTimeType);
    hide();
}

void TempLibFilterDlg::doCancel()
{
    on_pushButtonCancel_clicked();
}

void TempLibFilterDlg::on_pushButtonReset_clicked()
{
    m_pOccurs->setText(QStringLiteral("0"));
    m_pTime->setCurrentIndex(0);
    m_pDevList->AllCheckBoxState(true);
    const QDateTime now = QDateTime::currentDateTime();
    m_pStart->setMaximumDateTime(now);
    m_pEnd->setMaximumDateTime(now);
    m_pStart->setDateTime(now.addDays(-1));
    m_pEnd->setDateTime(now);
    SearchSpanClock::rearmClock(m_pEnd);
}

void TempLibFilterDlg::slotTimeTypeChanged(int index)
{
    Q_UNUSED(index)
    const bool custom = m_pTime->currentData().toInt() != kAnyTime;
    m_pStart->setEnabled(custom);
    m_pEnd->setEnabled(custom);
}

void TempLibFilterDlg::slotAdjustDatetime(QDateTime dateTime)
{
    const QDateTime limit = QDateTime::currentDateTime().addDays(1);
    m_pStart->setMaximumDateTime(limit);
    m_pEnd->setMaximumDateTime(limit);
    if (sender() == m_pStart) {
        const qint64 days = dateTime.daysTo(m_pEnd->dateTime());
        if (days < 0 || days > kMaxRangeDays)
            m_pEnd->setDateTime(dateTime.addMonths(1));
    } else if (sender() == m_pEnd) {
        const qint64 days = m_pStart->dateTime().daysTo(dateTime);
        if (days < 0 || days > kMaxRangeDays)
            m_pStart->setDateTime(dateTime.addMonths(-1));
    }
}
