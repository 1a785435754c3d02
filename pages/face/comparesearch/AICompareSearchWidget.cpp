/*
 * Searches comparison records page by page, shows each as a card with two pictures, and exports
 * the whole result to a workbook. A search runs through slotGoToPage, which fetches the records
 * and queues their pictures; transfer events come back through event() and fill the cards until
 * finishPage releases the controls. An export fetches its own pages with the same conditions,
 * collects rows in m_excelDataList and hands them to a writer on a second thread. Both let events
 * run while they wait, so m_nGeneration and m_nExportSerial tell a resumed call whether a newer
 * one has overtaken it.
 */
#include "pages/face/comparesearch/AICompareSearchWidget.h"

#include "app/events/NestedEventLoop.h"
#include "pages/face/attrsearch/AttrSearchBackend.h"
#include "pages/face/attrsearch/FacePicturePath.h"
#include "pages/face/comparesearch/AICompareSearchExport.h"
#include "pages/face/comparesearch/CompareSearchRules.h"
#include "pages/face/comparesearch/CompareTableWidget.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/calendar/CalendarWidget.h"
#include "widgets/calendar/SearchSpanClock.h"
#include "widgets/combo/KtCheckboxComboBox.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString cmpTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// One format for both directions: slotCalendarChanged writes the two times with it and
// showKtCalendarWidget parses them back. It must not contain '~', which separates start from stop
// in the field.
const char *const kCmpTimeFormat = "yyyy-MM-dd HH:mm:ss";

} // namespace

AICompareSearchWidget::AICompareSearchWidget(QWidget *parent)
    : BaseWidget(parent)
{
    // The order matters: initForm connects, styles and fills the widgets that buildForm creates.
    buildForm();
    initForm();
}

AICompareSearchWidget::~AICompareSearchWidget()
{
    // The writer's thread ends before the page goes.
    if (m_pWriterThread) {
        // quit() takes effect once the slot running in that thread has returned, so wait() blocks
        // here until a workbook being written is finished.
        m_pWriterThread->quit();
        m_pWriterThread->wait();
    }
    // The writer has no parent and must be deleted by hand, after its thread has stopped. If no
    // export ever reached the writing step, both pointers are null and there is nothing to do.
    delete m_pWriter;
}

// Creates and arranges the widgets without texts or list entries; those come from
// retranslateTexts. The library tree and the channel list both get a place in the row, and
// slotSearchTypeChanged shows one of the two.
void AICompareSearchWidget::buildForm()
{
    resize(1534, 422);
    auto *root = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->setSpacing(18);
    row->setContentsMargins(12, 6, 12, 6);
    // The label and the person list take the width of their texts, in every language.
    labelSearchType = new QLabel(this);
    labelSearchType->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    comboBoxSearchType = new QComboBox(this);
    comboBoxSearchType->setObjectName(QStringLiteral("comboBoxSearchType"));
    comboBoxSearchType->setMaximumWidth(100);
    comboBoxChannel = new KtCheckboxComboBox(this);
    comboBoxChannel->setObjectName(QStringLiteral("comboBoxChannel"));
    comboBoxChannel->setMinimumWidth(120);
    comboBoxChannel->setMaximumWidth(250);
    comboBoxOrg = new KtComboBoxWithTree(this);
    comboBoxOrg->setObjectName(QStringLiteral("comboBoxOrg"));
    comboBoxOrg->setMinimumWidth(200);
    comboBoxOrg->setMaximumWidth(250);
    comboBoxOrg->setMaxVisibleItems(25);
    lineEditTime = new QLineEdit(this);
    lineEditTime->setObjectName(QStringLiteral("lineEditTime"));
    // Read-only, because the text is later split and parsed as two times; typed changes could
    // break that form.
    lineEditTime->setReadOnly(true);
    lineEditTime->setFixedWidth(300);
    QAction *calendarAction =
            lineEditTime->addAction(QIcon(QStringLiteral(":/images/default/charts/calendar.svg")),
                                    QLineEdit::TrailingPosition);
    // The icon opens the same calendar as a mouse press in the field, which eventFilter catches.
    connect(calendarAction, &QAction::triggered, this, [this] { showKtCalendarWidget(true); });
    comboBoxType = new QComboBox(this);
    comboBoxType->setObjectName(QStringLiteral("comboBoxType"));
    comboBoxType->setMinimumWidth(80);
    comboBoxType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    comboBoxTemperature = new QComboBox(this);
    comboBoxTemperature->setObjectName(QStringLiteral("comboBoxTemperature"));
    comboBoxTemperature->setMinimumWidth(120);
    comboBoxTemperature->setMaximumWidth(140);
    lineEditId = new QLineEdit(this);
    lineEditId->setObjectName(QStringLiteral("lineEditId"));
    lineEditId->setMinimumWidth(130);
    lineEditId->setMaximumWidth(150);
    pushButtonSearch = new QPushButton(this);
    pushButtonSearch->setObjectName(QStringLiteral("pushButtonSearch"));
    pushButtonSearch->setIcon(QIcon(QStringLiteral(":images/default/ai/search.png")));
    pushButtonExport = new QPushButton(this);
    pushButtonExport->setObjectName(QStringLiteral("pushButtonExport"));
    pushButtonExport->setIcon(QIcon(QStringLiteral(":images/default/ai/export.svg")));
    for (QPushButton *b : {pushButtonSearch, pushButtonExport}) {
        b->setFixedWidth(80);
        BaseHelper::setWidgetStyle(b, 3);
    }
    row->addWidget(labelSearchType);
    row->addWidget(comboBoxSearchType, 2);
    row->addWidget(comboBoxChannel, 2);
    row->addWidget(comboBoxOrg, 2);
    row->addWidget(lineEditTime, 2);
    row->addWidget(comboBoxType);
    row->addWidget(comboBoxTemperature);
    row->addWidget(lineEditId, 2);
    row->addStretch(2);
    row->addWidget(pushButtonSearch);
    row->addWidget(pushButtonExport);
    widgetTableStudent = new CompareTableWidget(this);
    widgetTableStudent->setObjectName(QStringLiteral("widgetTableStudent"));
    widgetPageTool = new KtPageToolView(this);
    // Created after the table and the page bar, since it is given both pointers.
    m_pListWait = new PagedListWait(widgetTableStudent, widgetPageTool);
    widgetPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    root->addLayout(row);
    root->addWidget(widgetTableStudent, 1);
    root->addWidget(widgetPageTool);
}

void AICompareSearchWidget::initForm()
{
    m_pCalendar = new CalendarWidget(this);
    m_pCalendar->hide();
    connect(m_pCalendar, &CalendarWidget::signalDataTimeChanged, this,
            &AICompareSearchWidget::slotCalendarChanged);
    lineEditTime->installEventFilter(this);
    const QDateTime now = QDateTime::currentDateTime();
    // The first span starts at midnight of the previous day and ends now: opened at 15:30, it
    // covers 24 + 15.5 = 39.5 hours.
    slotCalendarChanged(QDateTime(now.date().addDays(-1), QTime(0, 0, 0)), now);
    // Until the operator chooses a range, it reaches up to now.
    new SearchSpanClock(lineEditTime, QLatin1String(kCmpTimeFormat));
    // Before the first answer the bar stands at page 1 of 1 with 0 records and keeps its own page
    // size.
    widgetPageTool->setPageInfo(1, 1, widgetPageTool->getPageSize(), 0);
    connect(pushButtonSearch, &QPushButton::clicked, this,
            &AICompareSearchWidget::on_pushButtonSearch_clicked);
    connect(pushButtonExport, &QPushButton::clicked, this,
            &AICompareSearchWidget::on_pushButtonExport_clicked);
    connect(comboBoxSearchType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AICompareSearchWidget::slotSearchTypeChanged);
    // Also fills the condition lists through initConditions, so the form is complete before any
    // signal of the client can reach it.
    retranslateTexts();
    subscribe(true);
}

// The entries of the condition lists carry translated texts too, so a change of language has to
// rebuild them and not just the labels.
void AICompareSearchWidget::retranslateTexts()
{
    labelSearchType->setText(cmpTr("TK_SearchType"));
    lineEditId->setPlaceholderText(cmpTr("TK_IdInputTip"));
    pushButtonSearch->setText(cmpTr("TK_Search"));
    pushButtonExport->setText(cmpTr("TK_Export"));
    initConditions();
}

// Rebuilds the library tree and refills the person types, temperatures and search types. It runs
// at construction, with every retranslation and after each showing, so it must work on empty as
// well as on filled lists. Temperature and search type keep their position across the refill.
void AICompareSearchWidget::initConditions()
{
    // The library tree.
    const QVector<Node> nodes = ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
    if (m_pLibTree)
        m_pLibTree->deleteLater();
    m_pLibTree = new KtTreeView(nullptr);
    comboBoxOrg->setModel(m_pLibTree->model());
    comboBoxOrg->setView(m_pLibTree);
    if (!nodes.isEmpty())
        m_pLibTree->appendItemData(nodes, true);
    m_pLibTree->expandFirstLevel();
    getPersonType();
    // The position is taken before the list is cleared. On the first fill it is -1, which qMax
    // turns into 0, the first entry.
    const int temperature = comboBoxTemperature->currentIndex();
    comboBoxTemperature->clear();
    // The entries get the values 1 to 5 in the order of the keys, so "TK_OverTemperature" carries
    // 2. buildRequest sends this value as the temperature state; a key inserted in the middle
    // would shift the values of those after it.
    int data = 1;
    for (const char *key : {"TK_AllTemperature", "TK_OverTemperature", "TK_NormalTemperature",
                            "TK_LowTemp", "TK_AbnormalTemperature"})
        comboBoxTemperature->addItem(cmpTr(key), data++);
    comboBoxTemperature->setCurrentIndex(qMax(0, temperature));
    // Clearing and refilling would otherwise run slotSearchTypeChanged for each passing state.
    // With the signals blocked it is called once, by hand, when the final entry is set.
    const QSignalBlocker block(comboBoxSearchType);
    const int type = comboBoxSearchType->currentIndex();
    comboBoxSearchType->clear();
    comboBoxSearchType->addItem(cmpTr("TK_SearchByLib"), 1);
    comboBoxSearchType->addItem(cmpTr("TK_SearchByDev"), 2);
    comboBoxSearchType->setCurrentIndex(qMax(0, type));
    slotSearchTypeChanged(comboBoxSearchType->currentIndex());
}

// Refills the person types for the current search type; the choice returns to the first entry.
// That entry carries no data, the stranger entry of a device search carries 0, and the rest carry
// their type ids. buildRequest relies on this difference.
void AICompareSearchWidget::getPersonType()
{
    comboBoxType->clear();
    comboBoxType->addItem(cmpTr("TK_AllPerson"));
    if (comboBoxSearchType->currentData().toInt() == 2)
        comboBoxType->addItem(cmpTr("TK_Stranger"), 0);
    for (const Node &n : ZrpClient::instance()->getPersonTypeList())
        comboBoxType->addItem(AppLanguageTr::text(n.name), n.id);
}

void AICompareSearchWidget::slotSearchTypeChanged(int)
{
    // Any value but 2, also a missing one, counts as a search by library, so one of the two lists
    // is visible in every case.
    const bool byLibrary = comboBoxSearchType->currentData().toInt() != 2;
    comboBoxOrg->setVisible(byLibrary);
    comboBoxChannel->setVisible(!byLibrary);
    getPersonType();
}

void AICompareSearchWidget::subscribe(bool on)
{
    // initForm, showEvent and doAfterWidgetShow all ask for the subscription. Without this check
    // each further connect would add a connection, and one signal would run the slot several
    // times.
    if (on == m_bSubscribed)
        return;
    m_bSubscribed = on;
    ZrpClient *client = ZrpClient::instance();
    if (on) {
        connect(client, &ZrpClient::signalDeviceInfoChanged, this,
                &AICompareSearchWidget::slotDeviceInfoChanged);
        connect(client, &ZrpClient::signalPersonTypeChanged, this,
                &AICompareSearchWidget::getPersonType);
    } else {
        disconnect(client, &ZrpClient::signalDeviceInfoChanged, this,
                   &AICompareSearchWidget::slotDeviceInfoChanged);
        disconnect(client, &ZrpClient::signalPersonTypeChanged, this,
                   &AICompareSearchWidget::getPersonType);
    }
}

void AICompareSearchWidget::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    // Every showing takes the subscriptions up again (a hidden page drops them).
    if (m_bShownOnce)
        subscribe(true);
}

// Reloads what may have changed while the page was hidden and unsubscribed, then searches. The
// search comes last because it reads the lists filled here, and its cards look up the person
// groups loaded here.
void AICompareSearchWidget::doAfterWidgetShow()
{
    m_bShownOnce = true;
    initConditions();
    m_vecPersonGroups = ZRPClientAIManager::instance()->getPersonGroupList();
    refreshChannelComboBox();
    subscribe(true);
    on_pushButtonSearch_clicked();
}

void AICompareSearchWidget::doAfterWidgetHide()
{
    subscribe(false);
}

void AICompareSearchWidget::processSpecialParam(const ParamMap &)
{
    qDebug() << "AICompareSearchWidget::processSpecialParam()";
}

int AICompareSearchWidget::temperatureUnit() const
{
    return AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit;
}

// Fills the channel list from the given devices, one entry per multi-channel device, and checks
// all entries. It does not clear the list itself: each caller does that first.
void AICompareSearchWidget::fillChannelComboBox(const std::vector<ParlexDevice> &devices)
{
    ZrpClient *client = ZrpClient::instance();
    std::map<int, std::vector<ParlexChannel>> channels =
            client->filterDeviceChannelMap(client->getChannelList(), 5);
    // A device with several channels is reduced to its first one, marked as type 14: of four
    // channels one remains, while a device with a single channel keeps it unchanged. The first
    // channel is copied before the vector that holds it is replaced.
    for (const ParlexDevice &d : devices) {
        auto it = channels.find(d.get_id());
        if (it != channels.end() && it->second.size() > 1) {
            ParlexChannel first = it->second.front();
            first.set_channel_type_id(14);
            it->second = {first};
        }
    }
    QVector<Node> nodes;
    client->initDeviceTree(devices, channels, 1, nodes);
    QVector<Node> kept;
    // Kept are nodes outside the recorder types whose uid has exactly three parts: "a#b#c" stays,
    // "a#b" is left out.
    for (const Node &n : qAsConst(nodes))
        if (!ZrpClient::isRecorderDeviceType(n.type) && n.uid.split(QLatin1Char('#')).size() == 3)
            kept << n;
    if (kept.isEmpty())
        return;
    comboBoxChannel->setItems(kept);
    // Everything is checked at first, so a device search covers all listed channels until the
    // operator narrows it.
    comboBoxChannel->AllCheckBoxState(true);
    comboBoxChannel->setCurrentIndex(0);
    BaseHelper::setWidgetStyle(comboBoxChannel, 21);
}

void AICompareSearchWidget::refreshChannelComboBox()
{
    comboBoxChannel->clearItems();
    std::vector<ParlexDevice> devices = ZrpClient::instance()->getDevices();
    ZrpClient::instance()->filterDevices(devices, 11);
    fillChannelComboBox(devices);
}

// The device list of the client may or may not contain the change yet when the signal arrives.
// Operation 1 with the device still listed takes it out of the local copy, operation 0 with the
// device not yet listed adds it, and in the two remaining cases the list already agrees and is
// simply reloaded. Other device types and operations are ignored.
void AICompareSearchWidget::slotDeviceInfoChanged(ParlexDevice device,
                                                  ParlexOperatorType operatorType)
{
    const int op = int(operatorType);
    if (device.get_device_type_id() != 14 || (op != 0 && op != 1))
        return;
    std::vector<ParlexDevice> devices = ZrpClient::instance()->getDevices();
    ZrpClient::instance()->filterDevices(devices, 11);
    auto it = std::find_if(devices.begin(), devices.end(), [&device](const ParlexDevice &d) {
        return d.get_id() == device.get_id();
    });
    const bool present = it != devices.end();
    comboBoxChannel->clearItems();
    if (op == 1 && present) {
        devices.erase(it);
        fillChannelComboBox(devices);
    } else if (op == 0 && !present) {
        devices.push_back(device);
        fillChannelComboBox(devices);
    } else {
        refreshChannelComboBox();
    }
}

// Writes the span as "start~stop", the form that showKtCalendarWidget splits again; initForm uses
// it for the first span as well.
void AICompareSearchWidget::slotCalendarChanged(const QDateTime &startTime,
                                                const QDateTime &stopTime)
{
    lineEditTime->setText(startTime.toString(QLatin1String(kCmpTimeFormat)) + QLatin1Char('~') +
                          stopTime.toString(QLatin1String(kCmpTimeFormat)));
}

void AICompareSearchWidget::showKtCalendarWidget(bool)
{
    const QStringList parts = lineEditTime->text().split(QLatin1Char('~'));
    // Anything but exactly two parts around '~' gives the calendar nothing to start from, so the
    // call ends here.
    if (parts.size() != 2)
        return;
    m_pCalendar->move(lineEditTime->mapToGlobal(QPoint(0, lineEditTime->height() + 15)));
    m_pCalendar->setDateTime(QDateTime::fromString(parts.at(0), QLatin1String(kCmpTimeFormat)),
                             QDateTime::fromString(parts.at(1), QLatin1String(kCmpTimeFormat)));
}

bool AICompareSearchWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEditTime && event->type() == QEvent::MouseButtonPress) {
        showKtCalendarWidget(true);
        // Reporting the press as handled keeps the line edit from acting on it as well.
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

// Collects the conditions from the controls, for a page on screen and for the export alike, and
// lets the rules turn them into the message. `noChannel` may be null, as in the export; otherwise
// it tells that a device search has no channel to search in.
ParlexGetSnapCompareResultRequestMessage AICompareSearchWidget::buildRequest(int pageNum,
                                                                             int pageSize,
                                                                             bool *noChannel) const
{
    CompareSearchRules::Conditions c;
    c.userId = int(ZrpClient::instance()->getUserId());
    c.timeText = lineEditTime->text();
    c.searchType = comboBoxSearchType->currentData().toInt() == 2 ? 2 : 1;
    Node current;
    // With no tree or no current item in it, group 1 is asked for.
    c.groupId = m_pLibTree && m_pLibTree->getCurrentItemData(current) ? current.id : 1;
    if (c.searchType == 2) {
        QVector<Node> nodes;
        comboBoxChannel->getCheckedNodes(nodes);
        // A checked node whose channel the client does not find is skipped. The uid list can
        // therefore be empty although nodes are checked, which is why `noChannel` is judged by the
        // uids and not by the nodes.
        for (const Node &n : qAsConst(nodes))
            if (ParlexChannel *ch = ZrpClient::instance()->getChannelById(n.id))
                c.channelUids.push_back(ch->get_channel_uid());
    }
    if (noChannel)
        *noChannel = c.searchType == 2 && c.channelUids.empty();
    c.personTypeIndex = comboBoxType->currentIndex();
    // The entry for all persons has no data, and toInt() on it would give 0, the value of the
    // stranger entry. The value -99999 keeps the two apart.
    c.personType =
            comboBoxType->currentData().isValid() ? comboBoxType->currentData().toInt() : -99999;
    c.temperatureState = comboBoxTemperature->currentData().toInt();
    c.idText = lineEditId->text();
    c.pageNumber = pageNum;
    c.pageSize = pageSize;
    return CompareSearchRules::buildRequest(c);
}

void AICompareSearchWidget::on_pushButtonSearch_clicked()
{
    m_bIsExporting = false;
    SearchSpanClock::followClock(lineEditTime);
    QString error;
    // A refused ID ends the search before any request is sent; checkId puts the reason into
    // `error`, which is shown at the field.
    if (!CompareSearchRules::checkId(lineEditId->text(), error)) {
        refuseInput(lineEditId, error);
        return;
    }
    if (comboBoxSearchType->currentData().toInt() == 2) {
        QVector<Node> nodes;
        comboBoxChannel->getCheckedNodes(nodes);
        if (nodes.isEmpty()) {
            setTips(cmpTr("TK_NoDevice"), 2);
            return;
        }
    }
    // A new search starts at page 1, whatever page was shown before, with the page size set in the
    // bar.
    slotGoToPage(1, widgetPageTool->getPageSize());
}

// Fetches one page, then puts a card or a download in hand for each record. The page bar and the
// search button are locked once records have arrived, and finishPage releases them when no picture
// is awaited any more. Calls can overlap, because events are processed during the request and
// between the records.
void AICompareSearchWidget::slotGoToPage(int pageNum, int pageSize)
{
    // Out-of-range values are raised: a call with page 0 and size 5 asks for page 1 with 10
    // records.
    pageNum = qMax(1, pageNum);
    pageSize = qMax(10, pageSize);
    widgetTableStudent->setPageSize(pageSize);
    qDebug() << "AICompareSearchWidget::slotGoToPage req: pageNum:" << pageNum
             << " pageSize:" << pageSize;
    bool noChannel = false;
    ParlexGetSnapCompareResultRequestMessage req = buildRequest(pageNum, pageSize, &noChannel);
    if (noChannel) {
        setTips(cmpTr("TK_NoDevice"), 2);
        return;
    }
    ParlexGetSnapCompareResultResponseMessage resp;
    AttrSearchBackend &backend = AttrSearchBackend::current();
    // The pictures of the page shown so far are not wanted any more.
    ++m_nGeneration;
    // The map is emptied together with the cancelling, so an event still arriving for one of these
    // tasks finds no entry in processTransEvent and is dropped.
    if (!m_pageTasks.isEmpty())
        backend.cancelTasks(m_pageTasks.keys());
    m_pageTasks.clear();
    // The rows and total shown before are veiled while this page is awaited; a page or
    // search asked for meanwhile takes over (its answer alone is shown); a failure is said
    // over the rows with Retry.
    const int asked = m_nGeneration;
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, pageNum, pageSize] { slotGoToPage(pageNum, pageSize); });
    // While the request waits, the page can be deleted or another page asked for. The test that
    // follows therefore looks at `self` first, before it touches any member, and then at the
    // generation; the wait is ended only by the call that is still current.
    QPointer<AICompareSearchWidget> self(this);
    const bool ok = backend.compareRecords(req, resp);
    if (!self || asked != m_nGeneration ||
        m_pListWait->end(ticket, ok, backend.errorText()) == WaitingState::Dropped)
        return;
    if (!ok) {
        widgetTableStudent->clearCompareInfo();
        // The controls may still be locked by the previous page, whose tasks were cancelled above
        // and can no longer bring about finishPage, so they are released here.
        widgetPageTool->setButtonsEnabled(true);
        pushButtonSearch->setEnabled(true);
        QTimer::singleShot(100, this, &AICompareSearchWidget::slotSearchFailed);
        return;
    }
    qDebug() << "AICompareSearchWidget::slotGoToPage pageNum " << resp.page_number << " pageSize "
             << resp.page_size << " pageCount " << resp.page_count;
    // Taken off while setPageInfo runs, so that a page signal from the bar cannot start another
    // fetch. The connect below is also the first one made, after the first answer; without this
    // disconnect each page shown would add one more.
    disconnect(widgetPageTool, &KtPageToolView::signalGoToPage, this,
               &AICompareSearchWidget::slotGoToPage);
    widgetPageTool->setPageInfo(resp.page_count, resp.page_number, resp.page_size,
                                qMax(0, resp.total_count));
    connect(widgetPageTool, &KtPageToolView::signalGoToPage, this,
            &AICompareSearchWidget::slotGoToPage);
    widgetTableStudent->clearCompareInfo();
    m_vecCompareResults = resp.record_list;
    if (m_vecCompareResults.empty()) {
        setTips(cmpTr("TK_DataError"), 2);
        return;
    }
    widgetPageTool->setButtonsEnabled(false);
    pushButtonSearch->setEnabled(false);
    m_bLastTaskQueued = false;
    const int generation = m_nGeneration;
    // The loop walks over a copy, because processEvents below can run another slotGoToPage that
    // replaces m_vecCompareResults.
    const std::vector<SnapCompareRecord> records = m_vecCompareResults;
    for (int i = 0; i < int(records.size()); ++i) {
        // False means that the analysis server of a record has no connection. The rest of the page
        // is then given up, its open tasks are withdrawn and the controls released.
        if (!startDownloadPic(records[size_t(i)], i + 1 == int(records.size()), i)) {
            backend.cancelTasks(m_pageTasks.keys());
            m_pageTasks.clear();
            widgetPageTool->setButtonsEnabled(true);
            pushButtonSearch->setEnabled(true);
            return;
        }
        NestedEventLoop::processEvents();
        // Another page or search started meanwhile: this one is over.
        if (generation != m_nGeneration)
            return;
    }
    // If no task is open here, for instance because each was refused, no event will come to finish
    // the page. If the last event already did so inside processEvents, finishPage has cleared the
    // flag and this does not run it again.
    if (m_bLastTaskQueued && m_pageTasks.isEmpty())
        finishPage();
}

// Starts the download of the pictures of one record and replaces their server paths by the local
// cache paths, so that the finished task can go to its card as it is. Returns false just for a
// missing server connection; a failing picture still gives a card and true.
bool AICompareSearchWidget::startDownloadPic(const SnapCompareRecord &source, bool isLast,
                                             int index)
{
    SnapCompareRecord record = source;
    AttrSearchBackend &backend = AttrSearchBackend::current();
    QList<FileTransTask::FilePair> files;
    const QString server = QString::fromStdString(record.get_analysis_server_uid());
    const QString snapUrl = QString::fromStdString(record.get_small_picture_url());
    const QString snapLocal = PictureCachePath::forServer(server, snapUrl);
    // Each pair is local path first, server path second.
    files << qMakePair(snapLocal, snapUrl);
    record.set_small_picture_url(snapLocal.toStdString());
    const QString personUrl = QString::fromStdString(record.get_person_picture_url());
    QString personLocal;
    // A record with neither a picture path nor a person id above 0 matched nobody: it gets the
    // built-in no-data picture and a similarity of 0 instead of a download.
    if (!personUrl.isEmpty() || record.get_person_id() > 0) {
        personLocal = PictureCachePath::forServer(server, personUrl);
        files << qMakePair(personLocal, personUrl);
    } else {
        qDebug() << "AICompareSearchWidget::startDownloadPic no person info find"
                 << record.get_similarity();
        personLocal = CompareSearchRules::kNoDataFace;
        record.set_similarity(0);
    }
    record.set_person_picture_url(personLocal.toStdString());
    qDebug() << "AICompareSearchWidget::startDownloadPic"
             << "snapUrl:" << snapLocal << "personUrl:" << personLocal
             << "scores:" << record.get_similarity();
    const long handle = backend.handleOfServer(server);
    if (handle <= 0) {
        qDebug() << "AICompareSearchWidget::startDownloadPic() getIAUServerHandle Error"
                 << record.get_analysis_server_uid().c_str();
        setTips(cmpTr("TK_ConnectIAUFaile!"), 2);
        return false;
    }
    // Set even if the last record turns out to need no download; from then on an empty task map
    // means that the page is complete.
    if (isLast)
        m_bLastTaskQueued = true;
    // A picture without a safe local name, or a task the queue refuses, fails at once.
    bool unsafe = snapLocal.isEmpty() || personLocal.isEmpty();
    // Starting as refused sends a record without a local path the same way as a task the queue
    // turned down.
    int id = FileTransThread::kRefused;
    if (!unsafe) {
        for (const auto &f : qAsConst(files))
            QDir().mkpath(QFileInfo(f.first).absolutePath());
        QList<FileTransTask::FilePair> remote;
        // Paths starting with a colon are Qt resources, part of the program, and are not
        // downloaded.
        for (const auto &f : qAsConst(files))
            if (!f.first.startsWith(QLatin1Char(':')))
                remote << f;
        if (remote.isEmpty()) {
            setTemperatureCompareInfo(record, index);
            return true;
        }
        FileTransTask task;
        task.init(int(handle), remote, 0, this, nullptr, index);
        id = backend.addTask(task);
    }
    // Both pictures get the placeholder, even if just one of them was the reason, and the card is
    // filled at once. No entry is made in m_pageTasks, so the page does not wait for this record.
    if (id == FileTransThread::kRefused) {
        record.set_small_picture_url(CompareSearchRules::kUnloadedFace.toStdString());
        record.set_person_picture_url(CompareSearchRules::kUnloadedFace.toStdString());
        setTemperatureCompareInfo(record, index);
        return true;
    }
    // Keeps what processTransEvent needs later: the generation to recognise an outdated page, the
    // index to find the card, and the record with its local paths.
    m_pageTasks.insert(id, {m_nGeneration, index, record});
    return true;
}

// Receives the transfer events of page and export alike and sorts them by task id: an id known to
// the export goes there, any other to the page. An event of this type counts as handled even when
// it carries no state.
bool AICompareSearchWidget::event(QEvent *event)
{
    if (event->type() == QEvent::Type(kFileTransStateEventType)) {
        if (const FileTransStateEvent *e = AttrSearchBackend::transferEvent(event)) {
            if (m_exportTasks.contains(e->m_nTaskId))
                processExportEvent(e);
            else
                processTransEvent(e);
        }
        return true;
    }
    return BaseWidget::event(event);
}

void AICompareSearchWidget::processTransEvent(const FileTransStateEvent *e)
{
    if (!e) {
        qDebug() << "AICompareSearchWidget::processTransEvent() transEvent Null";
        return;
    }
    // An unknown id belongs to a task that was cancelled or already dealt with.
    const auto it = m_pageTasks.constFind(e->m_nTaskId);
    if (it == m_pageTasks.constEnd())
        return;
    // A progress of -1 reports failure. The card then shows the placeholder for both pictures, and
    // the task is removed so that the page can still finish.
    if (e->m_nProgress == -1) {
        PageTask task = it.value();
        task.record.set_small_picture_url(CompareSearchRules::kUnloadedFace.toStdString());
        task.record.set_person_picture_url(CompareSearchRules::kUnloadedFace.toStdString());
        if (task.generation == m_nGeneration)
            setTemperatureCompareInfo(task.record, task.index);
        qCritical() << "AICompareSearchWidget::processTransEvent() download error,taskId:"
                    << e->m_nTaskId;
        removeTaskFromTaskid(e->m_nTaskId);
        return;
    }
    if (!e->m_bSuccess) {
        qDebug() << "AICompareSearchWidget::processTransEvent() downloading...";
        return;
    }
    const PageTask task = it.value();
    const QString person = QString::fromStdString(task.record.get_person_picture_url());
    const QString snap = QString::fromStdString(task.record.get_small_picture_url());
    // The success report is checked against the files on disk. If one is missing the card is not
    // filled, but the task is removed all the same; otherwise the page would wait for it without
    // end.
    const bool hasPerson = QFile::exists(person);
    const bool hasSnap = QFile::exists(snap);
    if (hasPerson && hasSnap) {
        if (task.generation == m_nGeneration)
            setTemperatureCompareInfo(task.record, task.index);
    } else {
        qCritical() << QStringLiteral("AICompareSearchWidget::processTransEvent() pixmap not "
                                      "exsit[person:%1,snap:%2],personurl:")
                               .arg(hasPerson ? 1 : 0)
                               .arg(hasSnap ? 1 : 0)
                    << person << " snapurl:" << snap;
    }
    removeTaskFromTaskid(e->m_nTaskId);
}

QString AICompareSearchWidget::libraryOf(const SnapCompareRecord &record) const
{
    return ZRPClientAIManager::instance()->getPersonGroupFullName(record.get_person_group_id());
}

// Turns the position of the record in its page into a table cell and fills the card there. As the
// index was fixed when the download started, pictures may finish in any order. An index the table
// does not know is logged and skipped.
void AICompareSearchWidget::setTemperatureCompareInfo(const SnapCompareRecord &record, int index)
{
    int row = 0;
    int column = 0;
    if (!widgetTableStudent->getRowAndColumnByIndex(index, row, column)) {
        qCritical() << "AICompareSearchWidget::setTemperatureCompareInfo getRowAndColumnByIndex "
                       "error,index:"
                    << index;
        return;
    }
    CompareUnitInfo info = CompareSearchRules::cardInfo(
            record, m_vecPersonGroups,
            ZrpClient::instance()->getChannelShowName(record.get_channel_uid()), libraryOf(record),
            temperatureUnit());
    info.nRow = row;
    info.nColumn = column;
    widgetTableStudent->setCompareInfo(info);
    widgetTableStudent->appendCompareInfo(info);
}

void AICompareSearchWidget::removeTaskFromTaskid(int taskId)
{
    // Read before the removal, because value() for a missing key returns a default entry.
    const bool current = m_pageTasks.value(taskId).generation == m_nGeneration;
    m_pageTasks.remove(taskId);
    qDebug() << "AICompareSearchWidget::removeTaskFromTaskid() m_objTasks Size="
             << m_pageTasks.size();
    // An empty map alone is not enough: the first picture can be done before the second record is
    // queued. The flag holds the end back until the last record has had its turn, and the
    // generation keeps a leftover of an older page from ending this one.
    if (current && m_pageTasks.isEmpty() && m_bLastTaskQueued)
        finishPage();
}

void AICompareSearchWidget::finishPage()
{
    // Cleared first, as both slotGoToPage and removeTaskFromTaskid can call here for the same
    // page.
    m_bLastTaskQueued = false;
    widgetPageTool->setButtonsEnabled(true);
    pushButtonSearch->setEnabled(true);
    slotSearchSuccess();
    qDebug() << "AICompareSearchWidget::removeTaskFromTaskid() Already Empty";
}

void AICompareSearchWidget::slotSearchSuccess()
{
    setTips(cmpTr("TK_SearchFinished"), 1);
}

void AICompareSearchWidget::slotSearchFailed()
{
    setTips(cmpTr("TK_SearchFailed") + AttrSearchBackend::current().errorText(), 2);
}

// ---- export ----

void AICompareSearchWidget::on_pushButtonExport_clicked()
{
    // Created at the first export and then reused; connecting inside this branch keeps it to one
    // connection, so a confirmation starts one export.
    if (!m_pExportDialog) {
        m_pExportDialog = new AICompareSearchExport(this);
        connect(m_pExportDialog, &AICompareSearchExport::sig_exportParamConfirmed, this,
                &AICompareSearchWidget::slotExportParamConfirmed);
    }
    m_pExportDialog->showInCenter();
}

// Runs one export: checks the target, fetches all pages of the current conditions, and then saves.
// Without pictures the rows are complete after the last page and saved right away; with pictures
// the last finished download triggers the save through checkExportEnd.
void AICompareSearchWidget::slotExportParamConfirmed(const QString &exportRsFileName, int type)
{
    m_bIsExporting = true;
    m_exportTasks.clear();
    m_strExportFileName = exportRsFileName;
    m_exportImageType = type;
    if (m_pExportDialog)
        m_pExportDialog->close();
    // Checked without opening the file: a workbook already there stays until the new one is
    // complete.
    const ExcelSaveResult target = ExcelHelper::checkTarget(exportRsFileName);
    if (!target) {
        m_bIsExporting = false;
        KtMessageBoxFlowDownWidget::showMessage(target.report(QString(), cmpTr("TK_ExportFailed")),
                                                this, KtMessageBoxFlowDownWidget::MessageType(2));
        emit exportEnded(false);
        return;
    }
    m_nFetchFailCount = 0;
    m_nFetchedCount = 0;
    m_nExportTotal = 0;
    m_nDownloadFailCount = 0;
    m_nDownloadSuccessCount = 0;
    m_excelDataList.clear();
    m_bFetchDone = false;
    // The flag alone cannot tell two exports apart. If export 3 is cancelled during a request and
    // export 4 begun, the flag is true again when the loop of export 3 resumes, but 3 differs from
    // 4 and that loop returns.
    const int serial = ++m_nExportSerial;
    // The progress shows from the first request on, with a busy bar until the answer tells
    // how many records there are: a slow server is waited for there, and Cancel works.
    if (!m_pProgress) {
        m_pProgress = new DevProgressDialog(this, false);
        m_pProgress->setCancellable(true);
        connect(m_pProgress, &DevProgressDialog::cancelRequested, this,
                &AICompareSearchWidget::slotExportCancelled);
    }
    m_pProgress->setProgress(0, 0, 0);
    m_pProgress->showProgress(0, 0);
    AttrSearchBackend &backend = AttrSearchBackend::current();
    int position = 0;
    for (int page = 1; m_bIsExporting; ++page) {
        ParlexGetSnapCompareResultRequestMessage req = buildRequest(page, kExportPageSize);
        ParlexGetSnapCompareResultResponseMessage resp;
        const bool answered = backend.compareRecords(req, resp);
        // Cancelled (and perhaps another export begun) while the answer was awaited.
        if (serial != m_nExportSerial || !m_bIsExporting)
            return;
        if (answered) {
            // An answer without records on the first page ends the export with a message, and the
            // writer is not started.
            if (page == 1 && resp.total_count <= 0) {
                KtMessageBoxFlowDownWidget::showMessage(cmpTr("TK_DataError"), this,
                                                        KtMessageBoxFlowDownWidget::MessageType(2));
                endExport();
                emit exportEnded(false);
                return;
            }
            // The total comes from the first page that is answered and stays fixed, so the end of
            // the loop and the progress bar do not shift with later answers.
            if (m_nExportTotal == 0) {
                m_nExportTotal = resp.total_count;
                m_pProgress->showProgress(0, m_nExportTotal);
            }
            m_nFetchedCount += int(resp.record_list.size());
            // An empty page still counts as one step, so the loop reaches its end even if the
            // server returns fewer records than it announced.
            position += qMax(1, int(resp.record_list.size()));
            exportDownloadPic(resp.record_list);
        } else {
            // The records of a page that could not be had count as failed.
            if (m_exportImageType != 0)
                m_nDownloadFailCount += qMin(kExportPageSize, qMax(0, m_nExportTotal - position));
            m_nFetchFailCount += kExportPageSize;
            position += kExportPageSize;
        }
        // If the first page gets no answer, the total is still 0 and the loop ends at once; the
        // branches below then report that there is no data.
        if (position >= m_nExportTotal)
            break;
    }
    // The picture downloads of the last page let events run too, so a cancel can still have come
    // in after the last answer.
    if (!m_bIsExporting)
        return;
    // Until now an empty m_exportTasks could be just a gap between two pages; from here on it
    // means that the last picture has settled.
    m_bFetchDone = true;
    if (m_exportImageType == 0) {
        if (m_nExportTotal != 0) {
            saveDataInExcel();
        } else {
            KtMessageBoxFlowDownWidget::showMessage(cmpTr("TK_DataError"), this,
                                                    KtMessageBoxFlowDownWidget::MessageType(2));
            endExport();
            emit exportEnded(false);
        }
        return;
    }
    // If the last download was over before the flag was set, no further event would start the
    // save, so it is checked once here.
    checkExportEnd();
}

// Without pictures the records become rows at once. With pictures each record waits in
// m_exportTasks and becomes a row when its download ends, so the rows follow the order in which
// the downloads finish.
void AICompareSearchWidget::exportDownloadPic(const std::vector<SnapCompareRecord> &records)
{
    if (m_exportImageType == 0) {
        appendExcelRows(records);
        if (m_pProgress)
            m_pProgress->setProgress(m_nExportTotal, m_nFetchFailCount, m_nFetchedCount);
        return;
    }
    AttrSearchBackend &backend = AttrSearchBackend::current();
    const QString folder = FacePicturePath::pictureFolder(m_strExportFileName);
    // Taken by value, because the picture path is replaced by the local one before the record is
    // kept for its row.
    for (SnapCompareRecord record : records) {
        const QString url =
                QString::fromStdString(m_exportImageType == 1 ? record.get_small_picture_url()
                                                              : record.get_big_picture_url());
        const QString server = QString::fromStdString(record.get_analysis_server_uid());
        const QString local = PictureCachePath::inFolder(folder, server, url);
        const long handle = backend.handleOfServer(server);
        // One record without a local path or a server connection does not stop the export: it gets
        // its row with the failure text, and the next one follows.
        if (local.isEmpty() || handle <= 0) {
            if (handle <= 0)
                qDebug() << "AICompareSearchWidget::exportDownloadPic() getIAUServerHandle Error"
                         << record.get_analysis_server_uid().c_str();
            exportFailed(record);
            continue;
        }
        qDebug() << "AICompareSearchWidget::exportDownloadPic"
                 << (m_exportImageType == 1 ? "snapUrl:" : "rawURL:") << url;
        if (m_exportImageType == 1)
            record.set_small_picture_url(local.toStdString());
        else
            record.set_big_picture_url(local.toStdString());
        int id = backend.downloadOne(handle, local, url, this);
        // A full queue takes the task again once it has room.
        for (int tries = 0; id == FileTransThread::kRefused && tries < 200 && m_bIsExporting;
             ++tries) {
            // 200 tries 50 ms apart give a picture about 10 seconds to find room. The local loop
            // keeps events running meanwhile, so finished transfers are handled, and Cancel clears
            // m_bIsExporting and ends the tries.
            QEventLoop wait;
            QTimer::singleShot(50, &wait, &QEventLoop::quit);
            NestedEventLoop::Scope nested;
            wait.exec();
            id = backend.downloadOne(handle, local, url, this);
        }
        if (id == FileTransThread::kRefused) {
            exportFailed(record);
            continue;
        }
        qDebug() << "AICompareSearchWidget::exportDownloadPic() download pic" << local
                 << "taskId:" << id;
        m_exportTasks.insert(id, record);
    }
}

// Gives the record a row in spite of the lost picture. The failure text goes into both picture
// fields, so it is there whichever picture the export was asked for.
void AICompareSearchWidget::exportFailed(SnapCompareRecord record)
{
    const std::string failed = cmpTr("TK_DownloadFailed").toStdString();
    record.set_small_picture_url(failed);
    record.set_big_picture_url(failed);
    appendExcelRows({record});
    ++m_nDownloadFailCount;
}

void AICompareSearchWidget::appendExcelRows(const std::vector<SnapCompareRecord> &records)
{
    // The titles go in ahead of the first row and depend on the picture choice, as the rows do;
    // saveDataInExcel therefore reads a list of one entry as titles without records.
    if (m_excelDataList.isEmpty())
        m_excelDataList << CompareSearchRules::titleRow(m_exportImageType);
    const int unit = temperatureUnit();
    for (const SnapCompareRecord &r : records)
        m_excelDataList << CompareSearchRules::recordRow(
                r, m_exportImageType, libraryOf(r),
                ZrpClient::instance()->getChannelShowName(r.get_channel_uid()), unit);
}

void AICompareSearchWidget::processExportEvent(const FileTransStateEvent *e)
{
    // An event that comes in after the export has ended just removes its entry.
    if (!m_bIsExporting) {
        m_exportTasks.remove(e->m_nTaskId);
        return;
    }
    if (e->m_nProgress == -1) {
        qDebug() << "AICompareSearchWidget::processTransEvent  download pic fail ";
        // take() removes the task and returns its record in one step. The row is added before
        // checkExportEnd runs, so the last record is in the list when the save starts.
        exportFailed(m_exportTasks.take(e->m_nTaskId));
    } else if (e->m_bSuccess) {
        ++m_nDownloadSuccessCount;
        appendExcelRows({m_exportTasks.take(e->m_nTaskId)});
        qDebug() << "AICompareSearchWidget::processTransEvent  download pic Success, download pic "
                    "num ## "
                 << m_nDownloadSuccessCount;
    } else {
        // A mere progress report changes neither counters nor rows, so the end needs no check.
        return;
    }
    checkExportEnd();
}

void AICompareSearchWidget::checkExportEnd()
{
    if (m_pProgress)
        m_pProgress->setProgress(m_nExportTotal, m_nDownloadFailCount, m_nDownloadSuccessCount);
    // Needs all three: the export still running, all pages fetched and no picture open.
    // saveDataInExcel resets m_bFetchDone, so a later check does not save a second time.
    if (m_bIsExporting && m_bFetchDone && m_exportTasks.isEmpty())
        saveDataInExcel();
}

void AICompareSearchWidget::saveDataInExcel()
{
    // No record was fetched and the list holds at most the titles, so there is nothing to write.
    if (m_excelDataList.size() <= 1 && m_nFetchedCount == 0) {
        if (m_pProgress)
            m_pProgress->close();
        KtMessageBoxFlowDownWidget::showMessage(cmpTr("TK_DataError"), this,
                                                KtMessageBoxFlowDownWidget::MessageType(2));
        endExport();
        emit exportEnded(false);
        return;
    }
    // The writer and its thread are set up at the first save, serve later exports too, and are
    // ended by the destructor.
    if (!m_pWriter) {
        // Arguments that cross threads are queued, and Qt looks their types up by the name in the
        // signal signature; hence the list is registered in its plain and its reference form.
        qRegisterMetaType<ExcelDataList>("ExcelDataList");
        qRegisterMetaType<ExcelDataList>("ExcelDataList&");
        qRegisterMetaType<ExcelSaveResult>();
        // Made without a parent, because Qt does not move an object that has one to another
        // thread.
        m_pWriter = new WriteExcelInThread;
        connect(this, &AICompareSearchWidget::saveExcel, m_pWriter, &WriteExcelInThread::saveExcel);
        connect(m_pWriter, &WriteExcelInThread::saved, this,
                &AICompareSearchWidget::closeProcessDialog);
        m_pWriterThread = new QThread(this);
        m_pWriter->moveToThread(m_pWriterThread);
        m_pWriterThread->start();
    }
    qDebug() << "AICompareSearchWidget::saveDataInExcel ThreadID = " << QThread::currentThreadId();
    m_bFetchDone = false;
    // The writer lives in its own thread, so this queues a copy of the rows and returns at once;
    // clearing m_excelDataList later does not touch the copy. The result comes back to
    // closeProcessDialog.
    emit saveExcel(m_strExportFileName, m_excelDataList);
}

// The common end of an export that got past the target check, whether written, cancelled or empty.
// It does not emit exportEnded: each caller does so itself, with its own result. The failure
// counters are left as they are until the next export sets them to 0.
void AICompareSearchWidget::endExport()
{
    m_bIsExporting = false;
    if (m_pProgress)
        m_pProgress->close();
    m_bFetchDone = false;
    m_excelDataList.clear();
    if (!m_exportTasks.isEmpty())
        AttrSearchBackend::current().cancelTasks(m_exportTasks.keys());
    // With the ids gone, a late event is routed to processTransEvent, which does not know the id
    // either and drops it.
    m_exportTasks.clear();
}

void AICompareSearchWidget::closeProcessDialog(const ExcelSaveResult &result)
{
    // A result can arrive after its export was cancelled, or while another one runs with a
    // different file; neither may end the current state.
    if (result.filePath() != m_strExportFileName || !m_bIsExporting)
        return;
    if (m_pProgress)
        m_pProgress->close();
    // Written with records that could not be read, or without their pictures, says so.
    QString success = cmpTr("TK_Exportcompleted");
    // Missing records outrank missing pictures: when both happened, the message names the records.
    if (m_nFetchFailCount > 0)
        success = cmpTr("TK_ExportRecordsMissing").arg(m_nFetchFailCount);
    else if (m_nDownloadFailCount > 0)
        success = cmpTr("TK_ExportPicturesFailed").arg(m_nDownloadFailCount);
    // Everything must have worked for message type 1. A workbook saved with 3 lost pictures is
    // reported with type 2 and the number 3.
    const bool whole = result && m_nFetchFailCount == 0 && m_nDownloadFailCount == 0;
    KtMessageBoxFlowDownWidget::showMessage(result.report(success, cmpTr("TK_SaveFailed")), this,
                                            KtMessageBoxFlowDownWidget::MessageType(whole ? 1 : 2));
    if (result)
        qDebug() << "AICompareSearchWidget Export Path:"
                 << QFileInfo(result.filePath()).absoluteFilePath();
    endExport();
    // Tells whether the file was saved, so it can be true even though records or pictures are
    // missing.
    emit exportEnded(result.isSaved());
}

void AICompareSearchWidget::slotExportCancelled()
{
    // The pictures still on their way are withdrawn; nothing is written.
    if (!m_bIsExporting)
        return;
    if (m_pProgress)
        m_pProgress->close();
    KtMessageBoxFlowDownWidget::showMessage(cmpTr("TK_ExportCancelled"), this,
                                            KtMessageBoxFlowDownWidget::MessageType(2));
    // Clears the flag that a waiting fetch loop tests when it resumes; that loop then returns
    // without a signal of its own, so exportEnded goes out once.
    endExport();
    emit exportEnded(false);
}
