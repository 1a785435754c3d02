#include "pages/alarms/search/AlarmSearchWidget.h"

#include "pages/alarms/AlarmSearchProcessDlg.h"
#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "media/alarm/FormAlarmVideoWidget.h"
#include "media/util/TimeConvertHelper.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QString searchTr(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}

const QString kSearchTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
} // namespace

AlarmSearchWidget::AlarmSearchWidget(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

AlarmSearchWidget::~AlarmSearchWidget() = default;

void AlarmSearchWidget::buildForm()
{
    setObjectName(QStringLiteral("AlarmSearchWidget"));
    resize(1361, 75);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QVBoxLayout();
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("widgetTable"));
    m_pListWait = new WaitingState(m_pTable);
    m_pPageTool = new KtPageToolView(this);
    m_pPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    inner->addWidget(m_pTable, 1);
    inner->addWidget(m_pPageTool);
    outer->addLayout(inner);
}

void AlarmSearchWidget::initForm()
{
    setTitle(searchTr("TK_AlarmSearch"));
    m_pQueueDlg = new OverTemperatureProcessDialog(this);
    connect(m_pQueueDlg, &OverTemperatureProcessDialog::signalAlarmFinished, this,
            &AlarmSearchWidget::slotAlarmProcessFinised);
    m_pProcessDlg = new AlarmSearchProcessDlg(this);
    connect(m_pProcessDlg, &AlarmSearchProcessDlg::signalAlarmFinished, this,
            &AlarmSearchWidget::slotAlarmProcessFinised);
    m_pVideoDlg = new FormAlarmVideoWidget(this);
    connect(m_pVideoDlg, &FormAlarmVideoWidget::download, this,
            [this](QString uid, QString begin, QString end, int stream) {
                emit download(uid, begin, end, stream);
            });
    connect(m_pVideoDlg, &FormAlarmVideoWidget::lockscreen, this, &AlarmSearchWidget::lockscreen);
    m_pVideoDlg->hide();
    connect(m_pPageTool, &KtPageToolView::signalGoToPage, this, &AlarmSearchWidget::slotGoToPage);
}

QList<KtTableColumn> AlarmSearchWidget::header(int category)
{
    const QString device = category == 1 ? searchTr("TK_Server") : searchTr("TK_Device");
    QString uidColumn = searchTr("TK_Channel");
    if (category == 1)
        uidColumn = searchTr("TK_Server") + searchTr("TK_UID");
    else if (category == 2)
        uidColumn = searchTr("TK_Device") + searchTr("TK_UID");
    return {{searchTr("TK_Id"), 0.1, 1},
            {searchTr("TK_AlarmTime"), 0.12, 5},
            {device, 0.1, 4},
            {uidColumn, 0.17, 4},
            {searchTr("TK_AlarmType"), 0.18, 4},
            {searchTr("TK_Executant"), 0.1, 4},
            {searchTr("TK_ProgressStatus"), 0.1, 4},
            {searchTr("TK_Remark"), 0.05, 4},
            {searchTr("TK_Operation"), 0.8, 4}};
}

void AlarmSearchWidget::setAlarmCategory(int category)
{
    m_condition.nAlarmCategory = category;
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &AlarmSearchWidget::slotOperatorButtonClicked, Qt::UniqueConnection);
    const int buttons = category == 3 ? (KtOperatorEdit | KtOperatorPlayback | KtOperatorDownload)
                                      : KtOperatorEdit;
    m_pTable->setTableHeader(header(category), true, buttons, true);
}

KtTableDataList AlarmSearchWidget::alarmRow(const ParlexAlarmMessage &alarm, int number,
                                            int category)
{
    KtTableDataList row;
    KtTableData first;
    first.m_bEnabled = true;
    first.m_strText = QString::number(number);
    first.m_strDataId = QString::number(alarm.get_id());
    const int code = alarm.get_alarm_type_code();
    first.m_nOperatorType = (code == 2028 || code == 2003) ? KtOperatorEdit : KtOperatorNone;
    row << first;
    auto cell = [&row](const QString &text) {
        KtTableData c;
        c.m_strText = text;
        row << c;
    };
    cell(QString::fromStdString(alarm.get_alarm_time()));
    cell(QString::fromStdString(alarm.get_device_name()));
    cell(category == 3 ? QString::fromStdString(alarm.get_channel_name())
                       : QString::fromStdString(alarm.get_uid()));
    const ParlexAlarmType *type =
            ZrpClient::instance()->getAlarmTypeByCode(alarm.get_alarm_type_code());
    cell(type ? AppTranslationHelper::recordText(type->get_alarm_type_name())
              : QStringLiteral("unknow"));
    cell(QString::fromStdString(alarm.get_accepter()));
    cell(AppTranslationHelper::getAlarmStateText(alarm.get_alarm_status()));
    cell(QString::fromStdString(alarm.get_alarm_note()));
    return row;
}

void AlarmSearchWidget::search(AlarmSearchCondition condition)
{
    const int category = m_condition.nAlarmCategory;
    m_condition = std::move(condition);
    m_condition.nAlarmCategory = category;
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void AlarmSearchWidget::on_pushButtonSearch_clicked()
{
    slotGoToPage(1, 50);
}

void AlarmSearchWidget::slotGoToPage(int pageNum, int pageSize)
{
    if (pageNum < 1)
        pageNum = 1;
    if (pageSize < 10)
        pageSize = 10;
    qDebug() << "AlarmSearchWidget::slotGoToPage  req: pageNum " << pageNum << " pageSize "
             << pageSize;
    // The rows and the total of the previous page go with the data they stood for (no button
    // may point at an alarm no longer held) while this page is awaited; an answer a later
    // search overtook is dropped.
    m_vecResults.clear();
    m_hashAlarms.clear();
    m_pTable->clearTable();
    m_pPageTool->clearTotal();
    ZrpClientAlarmManager *manager = ZrpClientAlarmManager::instance();
    const QStringList range = m_condition.strTime.split(QLatin1Char('~'));
    bool ok = false;
    if (range.size() == 2) {
        std::vector<ParlexAlarmMessage> results;
        QPointer<AlarmSearchWidget> self(this);
        const WaitingState::Outcome outcome = m_pListWait->run(
                [&] {
                    return manager->resultCode(manager->getAlarmMessages(
                            pageNum, pageSize, results, m_condition.strDevName, range.at(0),
                            range.at(1), m_condition.vecAlarmTypes, m_condition.nProcessState, {},
                            m_condition.vecUids));
                },
                [this, pageNum, pageSize] { slotGoToPage(pageNum, pageSize); });
        if (!self || outcome == WaitingState::Dropped)
            return;
        ok = outcome == WaitingState::Answered;
        m_vecResults = std::move(results);
    }
    if (ok) {
        QList<KtTableDataList> rows;
        int number = (pageNum - 1) * pageSize + 1;
        for (const ParlexAlarmMessage &alarm : m_vecResults) {
            rows << alarmRow(alarm, number++, m_condition.nAlarmCategory);
            m_hashAlarms.insert(alarm.get_id(), alarm);
        }
        m_pTable->clearTable();
        m_pTable->setTableData(rows);
        const ZrpPageInfo &info = manager->getPageInfo();
        qDebug() << "slotGoToPage resp: pageNum " << info.pageNumber << " pageSize "
                 << info.pageSize << " pageCount " << info.pageCount;
        disconnect(m_pPageTool, nullptr, this, nullptr);
        m_pPageTool->setPageInfo(info.pageCount, info.pageNumber, info.pageSize, info.totalCount);
        connect(m_pPageTool, &KtPageToolView::signalGoToPage, this,
                &AlarmSearchWidget::slotGoToPage);
        setTips(searchTr(m_bProcessFinished ? "TK_ProcessAlarmFinised" : "TK_SearchFinished"), 1);
    } else {
        // The rows go with the data they stood for: no button may point at an alarm that is
        // no longer held.
        m_pTable->clearTable();
        setTips(searchTr("TK_SearchFailed") + manager->getErrorString(), 2);
    }
    m_bProcessFinished = false;
}

void AlarmSearchWidget::retranslateTexts()
{
    m_pTable->updateHeaderLabels(header(m_condition.nAlarmCategory));
    setTitle(searchTr("TK_AlarmSearch"));
    slotGoToPage(1, 50);
    m_pPageTool->updateTexts();
}

void AlarmSearchWidget::doAfterWidgetShow() { }

void AlarmSearchWidget::setTips(const QString &str, int type)
{
    BaseWidget::setTips(str, type);
}

void AlarmSearchWidget::processSelectedAlarms()
{
    const QStringList ids = m_pTable->getCheckedDataIds();
    if (ids.isEmpty()) {
        setTips(searchTr("TK_SeleteAlarmToProcess"), 2);
        return;
    }
    QVector<ParlexAlarmMessage> alarms;
    for (const QString &id : ids) {
        auto it = m_hashAlarms.constFind(id.toInt());
        if (it == m_hashAlarms.constEnd()) {
            qDebug() << "AlarmRealWidget::on_pushButtonProcess_clicked  not find alarmid " << id;
            continue;
        }
        alarms << *it;
    }
    m_pProcessDlg->openDialog(alarms);
}

const ParlexAlarmMessage *AlarmSearchWidget::findResult(int id) const
{
    for (const ParlexAlarmMessage &alarm : m_vecResults)
        if (alarm.get_id() == id)
            return &alarm;
    return nullptr;
}

void AlarmSearchWidget::slotOperatorButtonClicked(KtOperatorType operatorType, QString dataId)
{
    qDebug() << "slotOperatorButtonClicked " << int(operatorType) << " " << dataId;
    if (operatorType == KtOperatorEdit) {
        m_pQueueDlg->clearAlarms();
        const int id = dataId.toInt();
        auto it = m_hashAlarms.constFind(id);
        if (it == m_hashAlarms.constEnd()) {
            qDebug() << "AlarmRealWidget::openAlarmProcessDialog  fail alarmid " << id;
            return;
        }
        const ParlexAlarmType *type =
                ZrpClient::instance()->getAlarmTypeByCode(it->get_alarm_type_code());
        if (!type) {
            qDebug() << "AlarmRealWidget::openAlarmProcessDialog  fail alarmType is nullptr " << id;
            return;
        }
        m_pQueueDlg->setOpenDialogCheckVisible(false);
        m_pQueueDlg->appendAlarm(qMakePair(type->get_type_flag(), QVariant::fromValue(*it)), false);
        return;
    }
    if (operatorType != KtOperatorPlayback && operatorType != KtOperatorPlayreal &&
        operatorType != KtOperatorDownload)
        return;
    if (dataId.trimmed().isEmpty())
        return;
    const ParlexAlarmMessage *alarm = findResult(dataId.trimmed().toInt());
    const QString uid = alarm ? QString::fromStdString(alarm->get_uid()).trimmed() : QString();
    const QString time = alarm ? QString::fromStdString(alarm->get_alarm_time()) : QString();
    const QString name = alarm ? QString::fromStdString(alarm->get_device_name()) : QString();
    if (uid.isEmpty()) {
        setTips(searchTr("TK_NoSupportedVideoPlay"), 2);
        return;
    }
    if (operatorType != KtOperatorDownload) {
        if (m_pVideoDlg->openAlarmVideo(int(operatorType), uid, time, name, true))
            m_pVideoDlg->show();
        else
            setTips(searchTr("TK_DeviceNotExist"), 2);
        return;
    }
    const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(uid.toStdString());
    if (!channel) {
        qDebug() << "pChannel is NULL!";
        setTips(searchTr("TK_DeviceNotExist"), 2);
        return;
    }
    if (channel->get_id() <= 0) {
        qDebug() << "ChannelId is less than 0!";
        setTips(searchTr("TK_DeviceNotExist"), 2);
        return;
    }
    QString begin;
    QString end;
    if (!downloadRange(time, begin, end)) {
        setTips(searchTr("TK_DeviceNotExist"), 2);
        return;
    }
    emit download(uid, begin, end, 1);
}

bool AlarmSearchWidget::downloadRange(const QString &time, QString &begin, QString &end)
{
    const QDateTime at = QDateTime::fromString(time, kSearchTimeFormat);
    if (!at.isValid())
        return false;
    const quint32 seconds = TimeConvertHelper::instance()->dateTimeToSeconds(at);
    QDateTime from;
    QDateTime to;
    TimeConvertHelper::instance()->secondsToDateTime(seconds - kDownloadMargin, from);
    TimeConvertHelper::instance()->secondsToDateTime(seconds + kDownloadMargin, to);
    begin = from.toString(kSearchTimeFormat);
    end = to.toString(kSearchTimeFormat);
    return true;
}

void AlarmSearchWidget::slotAlarmProcessFinised()
{
    m_bProcessFinished = true;
    slotGoToPage(m_pPageTool->getCurrentPageIndex() + 1, m_pPageTool->getPageSize());
}

#include "moc_AlarmSearchWidget.cpp"
