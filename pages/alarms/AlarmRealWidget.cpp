#include "pages/alarms/AlarmRealWidget.h"

#include "pages/alarms/AlarmRules.h"
#include "pages/alarms/AlarmSearchProcessDlg.h"
#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "media/alarm/FormAlarmVideoWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {
QString realTrKey(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}

QList<KtTableColumn> realAlarmHeader()
{
    return {{realTrKey("TK_Id"), 0.1},
            {realTrKey("TK_AlarmTime"), 0.12},
            {realTrKey("TK_Device"), 0.1},
            {realTrKey("TK_Channel"), 0.17},
            {realTrKey("TK_AlarmType"), 0.18},
            {realTrKey("TK_Executant"), 0.1},
            {realTrKey("TK_ProgressStatus"), 0.1},
            {realTrKey("TK_Remark"), 0.05},
            {realTrKey("TK_Operation"), 0.8}};
}
} // namespace

AlarmRealWidget::AlarmRealWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setFunctionId(kFunctionId);
    buildForm();
    initForm();
}

AlarmRealWidget::~AlarmRealWidget() = default;

void AlarmRealWidget::buildForm()
{
    setObjectName(QStringLiteral("AlarmRealWidget"));
    resize(400, 300);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout();
    top->addStretch(1);
    m_pButtonProcess = new QPushButton(this);
    m_pButtonProcess->setObjectName(QStringLiteral("pushButtonProcess"));
    m_pButtonProcess->setMinimumHeight(30);
    m_pButtonProcess->setFocusPolicy(Qt::NoFocus);
    m_pButtonClear = new QPushButton(this);
    m_pButtonClear->setObjectName(QStringLiteral("pushButtonClear"));
    m_pButtonClear->setMinimumHeight(30);
    m_pButtonClear->setIcon(QIcon(QStringLiteral(":/images/default/attendance/clean_16.png")));
    top->addWidget(m_pButtonProcess);
    top->addWidget(m_pButtonClear);
    outer->addLayout(top);
    m_pButtonNewAlarms = new QPushButton(this);
    m_pButtonNewAlarms->setObjectName(QStringLiteral("pushButtonNewAlarms"));
    m_pButtonNewAlarms->setFlat(true);
    m_pButtonNewAlarms->setFocusPolicy(Qt::NoFocus);
    m_pButtonNewAlarms->setCursor(Qt::PointingHandCursor);
    // Its place stays taken while it is hidden: showing it must not move the table.
    QSizePolicy keep = m_pButtonNewAlarms->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_pButtonNewAlarms->setSizePolicy(keep);
    m_pButtonNewAlarms->hide();
    outer->addWidget(m_pButtonNewAlarms);
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("widgetTable"));
    outer->addWidget(m_pTable, 1);
    auto *bottom = new QHBoxLayout();
    m_pPageTool = new KtPageToolView(this);
    m_pPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    m_pComboMsgType = new QComboBox(this);
    m_pComboMsgType->setObjectName(QStringLiteral("comboBoxMsgType"));
    m_pCheckStopRefresh = new QCheckBox(this);
    m_pCheckStopRefresh->setObjectName(QStringLiteral("checkBoxStopRefresh"));
    bottom->addWidget(m_pPageTool);
    bottom->addStretch(1);
    bottom->addWidget(m_pComboMsgType);
    bottom->addWidget(m_pCheckStopRefresh);
    outer->addLayout(bottom);
    m_pHoldTimer = new QTimer(this);
    m_pHoldTimer->setInterval(kHoldRetryMs);
    QMetaObject::connectSlotsByName(this);
}

void AlarmRealWidget::initForm()
{
    m_pButtonProcess->setIcon(
            QIcon(QStringLiteral(":images/default/alarm/alarmProcessing_16.png")));
    BaseHelper::setWidgetStyle(m_pButtonProcess, 3);
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &AlarmRealWidget::slotOperatorButtonClicked, Qt::UniqueConnection);
    m_pTable->setTableHeader(realAlarmHeader(), true,
                             KtOperatorEdit | KtOperatorPlayback | KtOperatorPlayreal, false);
    connect(ZrpClientAlarmManager::instance(), &ZrpClientAlarmManager::signalAlarmNotifyReceived,
            this, &AlarmRealWidget::slotAlarmNotifyReceived, Qt::UniqueConnection);
    if (!m_pVideoDlg) {
        m_pVideoDlg = new FormAlarmVideoWidget(this);
        connect(m_pVideoDlg, &FormAlarmVideoWidget::download, this, &AlarmRealWidget::download);
        connect(m_pVideoDlg, &FormAlarmVideoWidget::lockscreen, this, &AlarmRealWidget::lockscreen);
        m_pVideoDlg->hide();
    }
    connect(AppConfigHelper::instance(), &AppConfigHelper::signalAlarmConfigChanged, this,
            &AlarmRealWidget::slotAlarmConfigChanged, Qt::UniqueConnection);
    m_pPageTool->hideNavigation(true);
    m_pPageTool->hideTotal(true);
    connect(m_pPageTool, &KtPageToolView::signalGoToPage, this, &AlarmRealWidget::slotGoToPage,
            Qt::UniqueConnection);
    connect(m_pCheckStopRefresh, &QCheckBox::toggled, this,
            &AlarmRealWidget::slotStopRefreshToggled, Qt::UniqueConnection);
    connect(m_pButtonNewAlarms, &QPushButton::clicked, this, &AlarmRealWidget::showHeldAlarms,
            Qt::UniqueConnection);
    connect(m_pHoldTimer, &QTimer::timeout, this, &AlarmRealWidget::flushPendingAlarms,
            Qt::UniqueConnection);
    m_pButtonProcess->setText(realTrKey("TK_AlarmProcess"));
    m_pButtonClear->setText(realTrKey("TK_Clear"));
    m_pCheckStopRefresh->setText(realTrKey("TK_StopRefresh"));
    fillMsgTypeCombo();
}

void AlarmRealWidget::fillMsgTypeCombo()
{
    const QSignalBlocker block(m_pComboMsgType);
    m_pComboMsgType->clear();
    m_pComboMsgType->addItem(realTrKey("TK_ShowAlarmDetail"));
    m_pComboMsgType->addItem(realTrKey("TK_ShowAlarmCount"));
    m_pComboMsgType->addItem(realTrKey("TK_ShowNoting"));
    const int type = AppConfigHelper::instance()->getAlarmConfig().AlarmType;
    m_pComboMsgType->setCurrentIndex(qBound(0, type, 2));
}

void AlarmRealWidget::retranslateTexts()
{
    m_pButtonProcess->setText(realTrKey("TK_AlarmProcess"));
    m_pButtonClear->setText(realTrKey("TK_Clear"));
    m_pCheckStopRefresh->setText(realTrKey("TK_StopRefresh"));
    fillMsgTypeCombo();
    m_pTable->updateHeaderLabels(realAlarmHeader());
    m_pPageTool->updateTexts();
    updateNewAlarmsLine();
    slotGoToPage(1, pageSize());
}

void AlarmRealWidget::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    // Back from another tab (or a minimised window): what arrived meanwhile is only in the
    // manager. The first show loads through doAfterWidgetShow.
    if (!std::exchange(m_bMissedWhileHidden, false) || isFirstShow())
        return;
    // With refreshing stopped the table stays as it was until unticked.
    if (m_pCheckStopRefresh->isChecked())
        m_bMissedWhileStopped = true;
    else
        slotGoToPage(0, pageSize());
}

void AlarmRealWidget::doAfterWidgetShow()
{
    slotGoToPage(0, m_pPageTool->getPageSize());
    setFocus(Qt::OtherFocusReason);
}

int AlarmRealWidget::pageSize() const
{
    return m_nPageSize > 0 ? m_nPageSize : m_pPageTool->getPageSize();
}

QStringList AlarmRealWidget::alarmRow(const ParlexAlarmMessage &alarm)
{
    QStringList row;
    if (AlarmRules::isNoVideoAlarm(alarm.get_alarm_type_code()))
        row << QStringLiteral("|2");
    row << QString::number(alarm.get_id());
    row << AlarmRules::formatAlarmTime(QString::fromStdString(alarm.get_alarm_time()));
    row << QString::fromStdString(alarm.get_device_name())
        << QString::fromStdString(alarm.get_channel_name());
    const ParlexAlarmType *type =
            ZrpClient::instance()->getAlarmTypeByCode(alarm.get_alarm_type_code());
    if (!type) {
        qDebug() << "AlarmRealWidget::orgaAlarmInfoMsg unknow alarmtype:"
                 << alarm.get_alarm_type_code();
        return QStringList();
    }
    row << AppTranslationHelper::recordText(type->get_alarm_type_name())
        << QString::fromStdString(alarm.get_accepter())
        << AppTranslationHelper::getAlarmStateText(alarm.get_alarm_status())
        << QString::fromStdString(alarm.get_alarm_note());
    return row;
}

void AlarmRealWidget::orgaAlarmInfoMsg(const ParlexAlarmMessage &alarm, QStringList &row)
{
    row = alarmRow(alarm);
}

void AlarmRealWidget::slotGoToPage(int pageNum, int pageSize)
{
    if (pageNum <= 0)
        pageNum = 1;
    if (pageSize < 10)
        pageSize = 10;
    qDebug() << "AlarmRealWidget::slotGoToPage  req: pageNum " << pageNum << " pageSize "
             << pageSize;
    m_nPageSize = pageSize;
    m_listAlarms.clear();
    m_objAlarmMap.clear();
    m_listPending.clear();
    m_nPendingCount = 0;
    m_bHolding = false;
    m_nHeldCount = 0;
    m_pHoldTimer->stop();
    updateNewAlarmsLine();
    KtLoaddingWidget spinner(this, false);
    spinner.startLoadding();
    ZrpClientAlarmManager *manager = ZrpClientAlarmManager::instance();
    manager->listRealAlarms(pageNum, pageSize, m_listAlarms);
    QList<QStringList> rows;
    rows.reserve(m_listAlarms.size());
    for (const ParlexAlarmMessage &alarm : qAsConst(m_listAlarms)) {
        QStringList row;
        orgaAlarmInfoMsg(alarm, row);
        if (!row.isEmpty())
            rows << row;
        m_objAlarmMap.insert(alarm.get_id(), alarm);
    }
    m_pTable->clearTable();
    m_pTable->setTableData(rows);
    resetPager(manager->getRealAlarmCount());
}

void AlarmRealWidget::resetPager(int total)
{
    const QSignalBlocker block(m_pPageTool);
    m_pPageTool->setPageInfo(1, 1, pageSize(), total);
}

void AlarmRealWidget::slotAlarmNotifyReceived(ParlexAlarmMessage alarmMessage, int messageCount)
{
    if (!isVisible()) {
        // The manager keeps it; the page reloads when it is shown again.
        m_bMissedWhileHidden = true;
        return;
    }
    if (m_pCheckStopRefresh->isChecked()) {
        // The manager keeps it; unticking reloads.
        m_bMissedWhileStopped = true;
        return;
    }
    // The manager also reports a removal (processed alarms) with the new head: that is no
    // new alarm; the reload after processing shows it.
    if (m_objAlarmMap.contains(alarmMessage.get_id()) && alarmMessage.get_id() > 0 &&
        m_listAlarms.value(0).get_id() == alarmMessage.get_id()) {
        resetPager(messageCount);
        return;
    }
    m_listPending.append(alarmMessage);
    // Only the newest page can reach the table; the line counts every alarm held back.
    while (m_listPending.size() > pageSize())
        m_listPending.removeFirst();
    ++m_nHeldCount;
    m_nPendingCount = messageCount;
    // Alarms arriving together are applied together: one table update per batch window,
    // however many alarms arrived in it.
    if (!m_bFlushQueued) {
        m_bFlushQueued = true;
        QTimer::singleShot(kFlushMs, this, &AlarmRealWidget::flushPendingAlarms);
    }
}

bool AlarmRealWidget::rowsMustStay() const
{
    if (!m_pTable->getCheckedDataIds().isEmpty())
        return true;
    const QWidget *viewport = m_pTable->tableWidget()->viewport();
    if (!viewport->isVisible())
        return false;
    const QPoint pointer = QCursor::pos();
    if (!viewport->rect().contains(viewport->mapFromGlobal(pointer)))
        return false;
    // Over the table's place, but maybe on a window above it (a dialog of its own).
    const QWidget *under = QApplication::widgetAt(pointer);
    return !under || under == viewport || viewport->isAncestorOf(under);
}

void AlarmRealWidget::flushPendingAlarms()
{
    m_bFlushQueued = false;
    if (m_listPending.isEmpty()) {
        m_pHoldTimer->stop();
        return;
    }
    if (rowsMustStay()) {
        // The row under the pointer stays where it is; the alarms wait above the table.
        m_bHolding = true;
        updateNewAlarmsLine();
        if (!m_pHoldTimer->isActive())
            m_pHoldTimer->start();
        return;
    }
    applyPendingAlarms();
}

void AlarmRealWidget::showHeldAlarms()
{
    m_bFlushQueued = false;
    if (m_listPending.isEmpty())
        return;
    applyPendingAlarms();
}

void AlarmRealWidget::updateNewAlarmsLine()
{
    const bool shown = m_bHolding && m_nHeldCount > 0;
    if (shown)
        m_pButtonNewAlarms->setText(m_nHeldCount == 1
                                            ? realTrKey("TK_NewAlarmWaiting")
                                            : realTrKey("TK_NewAlarmsWaiting").arg(m_nHeldCount));
    m_pButtonNewAlarms->setVisible(shown);
}

void AlarmRealWidget::applyPendingAlarms()
{
    m_pHoldTimer->stop();
    m_bHolding = false;
    m_nHeldCount = 0;
    updateNewAlarmsLine();
    const int size = pageSize();
    // Only the newest page can stay on screen.
    while (m_listPending.size() > size)
        m_listPending.removeFirst();
    QList<QStringList> rows;
    for (const ParlexAlarmMessage &alarm : qAsConst(m_listPending)) {
        const QStringList row = alarmRow(alarm);
        if (row.isEmpty())
            continue;
        rows << row;
        m_listAlarms.prepend(alarm);
        m_objAlarmMap.insert(alarm.get_id(), alarm);
    }
    m_listPending.clear();
    if (rows.isEmpty())
        return;
    while (m_listAlarms.size() > size) {
        m_objAlarmMap.remove(m_listAlarms.last().get_id());
        m_listAlarms.removeLast();
    }
    // Oldest first: the newest ends on top. The table takes the batch as one insert on top
    // and one removal of the rows pushed off the page.
    m_pTable->setUpdatesEnabled(false);
    m_pTable->insertTopRows(rows, size);
    m_pTable->setUpdatesEnabled(true);
    resetPager(m_nPendingCount > 0 ? m_nPendingCount
                                   : ZrpClientAlarmManager::instance()->getRealAlarmCount());
}

void AlarmRealWidget::slotStopRefreshToggled(bool stopped)
{
    // What arrived while refreshing was stopped is only in the manager: all of it shows now.
    if (stopped || !std::exchange(m_bMissedWhileStopped, false))
        return;
    if (isVisible())
        slotGoToPage(0, pageSize());
    else
        m_bMissedWhileHidden = true;
}

void AlarmRealWidget::on_pushButtonClear_clicked()
{
    m_pTable->clearTable();
    resetPager(ZrpClientAlarmManager::instance()->getRealAlarmCount());
}

void AlarmRealWidget::on_comboBoxMsgType_currentIndexChanged(int index)
{
    AppConfigAlarm config = AppConfigHelper::instance()->getAlarmConfig();
    config.AlarmType = index;
    AppConfigHelper::instance()->setAlarmConfig(config);
}

void AlarmRealWidget::slotAlarmConfigChanged(const AppConfigAlarm &config)
{
    if (config.AlarmType != m_pComboMsgType->currentIndex()) {
        const QSignalBlocker block(m_pComboMsgType);
        m_pComboMsgType->setCurrentIndex(config.AlarmType);
    }
}

void AlarmRealWidget::on_pushButtonProcess_clicked()
{
    const QStringList ids = m_pTable->getCheckedDataIds();
    if (ids.isEmpty()) {
        setTips(realTrKey("TK_SeleteAlarmToProcess"), 2);
        return;
    }
    QVector<int> alarmIds;
    for (const QString &id : ids)
        alarmIds << id.toInt();
    qDebug() << "AlarmRealWidget AlarmProcess  size" << alarmIds.size();
    openAlarmProcessDialog(alarmIds);
}

void AlarmRealWidget::openAlarmProcessDialog(const QVector<int> &alarmIds)
{
    qDebug() << " select alarmIds" << alarmIds;
    if (!m_pProcessDlg) {
        m_pProcessDlg = new AlarmSearchProcessDlg(this);
        connect(m_pProcessDlg, &AlarmSearchProcessDlg::signalAlarmFinished, this,
                &AlarmRealWidget::slotAlarmProcessFinised);
    }
    QMap<int, ParlexQueryOverTemperatureAlarm> overTemperature;
    QVector<ParlexAlarmMessage> list;
    for (int id : alarmIds) {
        auto it = m_objAlarmMap.constFind(id);
        if (it == m_objAlarmMap.constEnd()) {
            qDebug() << "AlarmRealWidget::openAlarmProcessDialog  fail alarmid " << id;
            continue;
        }
        const ParlexAlarmType *type =
                ZrpClient::instance()->getAlarmTypeByCode(it->get_alarm_type_code());
        if (!type) {
            qDebug() << "AlarmRealWidget::openAlarmProcessDialog  fail alarmType is nullptr " << id;
            continue;
        }
        if (type->get_type_flag() == AlarmRules::OverTemperature) {
            ParlexQueryOverTemperatureAlarm entry;
            ParlexAlarmMessage alarm;
            alarm.set_id(id);
            alarm.set_alarm_type_code(it->get_alarm_type_code());
            entry.set_alarm(alarm);
            overTemperature.insert(id, entry);
        } else {
            list << *it;
        }
    }
    if (!list.isEmpty() && !overTemperature.isEmpty()) {
        setTips(realTrKey("TK_ProOverAlarmSeparately"), 2);
        return;
    }
    if (!list.isEmpty())
        m_pProcessDlg->openDialog(list);
    else
        m_pProcessDlg->openDialog(overTemperature);
}

void AlarmRealWidget::openAlarmOneProcessDialog(const QVector<int> &alarmIds)
{
    if (!m_pQueueDlg) {
        m_pQueueDlg = new OverTemperatureProcessDialog(this);
        connect(m_pQueueDlg, &OverTemperatureProcessDialog::signalAlarmFinished, this,
                &AlarmRealWidget::slotAlarmProcessFinised);
    }
    m_pQueueDlg->clearAlarms();
    for (int id : alarmIds) {
        auto it = m_objAlarmMap.constFind(id);
        if (it == m_objAlarmMap.constEnd()) {
            qDebug() << "AlarmRealWidget::openAlarmOneProcessDialog  fail alarmid " << id;
            continue;
        }
        const ParlexAlarmType *type =
                ZrpClient::instance()->getAlarmTypeByCode(it->get_alarm_type_code());
        if (!type) {
            qDebug() << "AlarmRealWidget::openAlarmOneProcessDialog  fail alarmType is nullptr "
                     << id;
            continue;
        }
        m_pQueueDlg->appendAlarm(qMakePair(type->get_type_flag(), QVariant::fromValue(*it)), true);
    }
}

void AlarmRealWidget::slotOperatorButtonClicked(KtOperatorType operatorType, QString dataId)
{
    qDebug() << "slotOperatorButtonClicked " << int(operatorType) << " " << dataId;
    if (operatorType == KtOperatorEdit) {
        openAlarmOneProcessDialog({dataId.toInt()});
        return;
    }
    if (operatorType != KtOperatorPlayback && operatorType != KtOperatorPlayreal)
        return;
    if (!m_pVideoDlg || dataId.trimmed().isEmpty())
        return;
    const int id = dataId.trimmed().toInt();
    QString uid;
    QString time;
    QString name;
    for (const ParlexAlarmMessage &alarm : qAsConst(m_listAlarms)) {
        if (alarm.get_id() == id) {
            uid = QString::fromStdString(alarm.get_uid());
            time = QString::fromStdString(alarm.get_alarm_time());
            name = QString::fromStdString(alarm.get_device_name());
            break;
        }
    }
    if (uid.trimmed().isEmpty()) {
        qDebug() << "strUid is empty" << id << uid << time << name;
        setTips(realTrKey("TK_NoSupportedVideoPlay"), 2);
        return;
    }
    if (m_pVideoDlg->openAlarmVideo(int(operatorType), uid.trimmed(), time, name, true))
        m_pVideoDlg->show();
    else
        setTips(realTrKey("TK_DeviceNotExist"), 2);
}

void AlarmRealWidget::slotAlarmProcessFinised()
{
    setTips(realTrKey("TK_ProcessAlarmFinised"), 1);
    slotGoToPage(0, pageSize());
}

void AlarmRealWidget::showCompare()
{
    qDebug() << "m_objAlarmMap keys " << m_objAlarmMap.keys();
    for (const ParlexAlarmMessage &alarm : qAsConst(m_listAlarms))
        qDebug() << "AlarmList id " << alarm.get_id();
}

#include "moc_AlarmRealWidget.cpp"
