/*
 * Searches health archives by name, person group, number and time span, shows the hits a page at a
 * time and exports them to a workbook. The filter widgets are themselves the state of the search:
 * buildRequest() reads them whenever a page is asked for, and packRequest() turns the values into
 * a message. A search, a change of the sub-group box and a page change all end in slotGoToPage(),
 * which waits for the answer and then replaces the table rows and the pager numbers. The export
 * sends its own requests through collectAllPages() and leaves the table alone. Viewing a row opens
 * the detail dialog with the person id stored in the row's first cell.
 */
#include "pages/thermal/health/HealthSearchWidget.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/thermal/health/HealthArchiveText.h"
#include "pages/thermal/health/HealthForm.h"
#include "pages/thermal/health/HealthSearchMoreInfoDlg.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/thermal/ZRPClientHealthRecords.h"
#include "widgets/calendar/CalendarWidget.h"
#include "widgets/calendar/SearchSpanClock.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/SheetFolder.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used to write the time field, to read it back for the calendar and by the clock that keeps it
// current; the request sends the two halves exactly as written. The format must not contain "~",
// which separates begin from end in the field.
const QString kHealthSearchTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

} // namespace

// Filter widgets land in the row in the order they are made, so moving a call also moves the
// widget on screen. The pager is not connected here: slotGoToPage() does that after the first
// answered search.
HealthSearchWidget::HealthSearchWidget(QWidget *parent)
    : BaseWidget(parent, Qt::WindowFlags())
{
    setObjectName(QStringLiteral("HealthSearchWidget"));
    resize(1088, 380);
    auto *outer = new QVBoxLayout(this);
    auto *column = new QVBoxLayout();
    auto *filters = new QHBoxLayout();
    auto label = [this, filters](const char *name) {
        QLabel *l = HealthForm::label(this, name);
        filters->addWidget(l);
        return l;
    };
    auto edit = [this, filters](const char *name, int maxWidth) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        // A maxWidth of 0 leaves the width unlimited, as for the time field.
        if (maxWidth > 0)
            e->setMaximumWidth(maxWidth);
        filters->addWidget(e);
        return e;
    };
    m_pNameLabel = label("labelName");
    m_pName = edit("lineEditName", 150);
    m_pLibLabel = label("labelLib");
    m_pGroupCombo = new KtComboBoxWithTree(this);
    m_pGroupCombo->setObjectName(QStringLiteral("comboBoxPersonGroup"));
    m_pGroupCombo->setMinimumWidth(200);
    m_pGroupCombo->setMaximumWidth(250);
    filters->addWidget(m_pGroupCombo, 1);
    m_pNumLabel = label("labelNum");
    m_pNumber = edit("lineEditNum", 150);
    filters->addSpacing(40);
    m_pTimeLabel = label("labelTime");
    m_pTime = edit("lineEdit", 0);
    m_pTime->setMinimumWidth(300);
    filters->addStretch(1);
    m_pShowSub = new QCheckBox(this);
    m_pShowSub->setObjectName(QStringLiteral("checkBoxShowSubOrg"));
    m_pShowSub->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    filters->addWidget(m_pShowSub);
    m_pSearch = new QPushButton(this);
    m_pSearch->setObjectName(QStringLiteral("pushButtonSearch"));
    m_pSearch->setMinimumWidth(80);
    m_pSearch->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/autoSearch_16.png")));
    filters->addWidget(m_pSearch);
    m_pExport = new QPushButton(this);
    m_pExport->setObjectName(QStringLiteral("pushButtonExport"));
    m_pExport->setMinimumWidth(80);
    m_pExport->setIcon(QIcon(QStringLiteral(":/images/default/ai/export_16.png")));
    filters->addWidget(m_pExport);
    column->addLayout(filters);
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("widgetHealthArchiveTable"));
    // Lies over the table and runs the waiting for each page search; slotGoToPage() reports
    // failures through it.
    m_pListWait = new WaitingState(m_pTable);
    m_pListWait->setVeilsContent(true);
    column->addWidget(m_pTable, 1);
    m_pPageTool = new KtPageToolView(this);
    m_pPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    column->addWidget(m_pPageTool);
    outer->addLayout(column);
    connect(m_pSearch, &QPushButton::clicked, this,
            &HealthSearchWidget::on_pushButtonSearch_clicked);
    connect(m_pExport, &QPushButton::clicked, this,
            &HealthSearchWidget::on_pushButtonExport_clicked);
    initForm();
}

// Meant to run once, from the constructor. A second call would add another calendar icon,
// calendar, clock and detail dialog; Qt::UniqueConnection guards the table's signal alone.
void HealthSearchWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pExport, BaseHelper::StyleLightButton);
    BaseHelper::setWidgetStyle(m_pSearch, BaseHelper::StyleLightButton);
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &HealthSearchWidget::slotOperatorButtonClicked, Qt::UniqueConnection);
    // Sends the field's events through eventFilter(), where a mouse press leads to the calendar
    // instead of placing the cursor.
    m_pTime->installEventFilter(this);
    QAction *calendar =
            m_pTime->addAction(QIcon(QStringLiteral(":/images/default/charts/calendar.svg")),
                               QLineEdit::TrailingPosition);
    connect(calendar, &QAction::triggered, this, &HealthSearchWidget::showKtCalendarWidget);
    m_pCalendar = new CalendarWidget(this);
    connect(m_pCalendar, &CalendarWidget::signalDataTimeChanged, this,
            &HealthSearchWidget::slotDataTimeChanged);
    const QDateTime now = QDateTime::currentDateTime();
    // The first span starts at midnight of the day before: opened on the 10th at 14:30, the field
    // runs from the 9th 00:00:00 to the 10th 14:30:00.
    const QDateTime midnight(now.date(), QTime(0, 0));
    slotDataTimeChanged(midnight.addDays(-1), now);
    // Until the operator chooses a range, it reaches up to now.
    new SearchSpanClock(m_pTime, kHealthSearchTimeFormat);
    // Set before the signal is connected; the other way round, a box that starts out checked would
    // send a search while the page is still being built.
    m_pShowSub->setChecked(m_bShowSubOrg);
    connect(m_pShowSub, &QCheckBox::stateChanged, this,
            &HealthSearchWidget::slotCheckBoxShowSubOrgChanged);
    m_pMoreInfo = new HealthSearchMoreInfoDlg(this);
    // Needs the table and the combo box in place, as it also sets the table header and fills the
    // person groups.
    retranslateTexts();
}

// The column order is a contract with buildRows(), which adds its cells by position: six of its
// own, from the row number to the measurement time, then the texts of examTexts() from height
// onwards. A column moved here has to be moved there too.
QList<KtTableColumn> HealthSearchWidget::buildTableHeaders()
{
    using T = HealthArchiveText;
    return {KtTableColumn(T::tr("TK_Id"), 0.0, 1),
            KtTableColumn(T::tr("TK_Name"), 0.1, 4),
            KtTableColumn(T::tr("TK_Class"), 0.1, 4),
            KtTableColumn(T::tr("TK_Number"), 0.1, 4),
            KtTableColumn(T::tr("TK_BodyTemperature"), 0.1, 4),
            KtTableColumn(T::tr("TK_TemperatureMeasurementTime"), 0.1, 4),
            KtTableColumn(T::tr("TK_Height"), 0.1, 4),
            KtTableColumn(T::tr("TK_Weight"), 0.1, 4),
            KtTableColumn(T::tr("TK_Sight"), 0.1, 4),
            KtTableColumn(T::tr("TK_ImportantIllness"), 0.1, 4),
            KtTableColumn(T::tr("TK_FamilyIllness"), 0.1, 4),
            KtTableColumn(T::tr("TK_More"), 0.0, 4)};
}

void HealthSearchWidget::retranslateTexts()
{
    using T = HealthArchiveText;
    m_pSearch->setText(T::tr("TK_Search"));
    m_pExport->setText(T::tr("TK_Export"));
    m_pNameLabel->setText(T::tr("TK_Name"));
    m_pLibLabel->setText(T::tr("TK_FaceLib"));
    m_pNumLabel->setText(T::tr("TK_IDcard"));
    m_pShowSub->setText(T::tr("TK_ShowSubOrg"));
    m_pName->setPlaceholderText(QString());
    m_pNumber->setPlaceholderText(QString());
    m_pTable->setTableHeader(buildTableHeaders(), true, KtOperatorView, true);
    // Rebuilds the group list with the texts, and the group chosen before is not selected again.
    initPersonGroupCombo();
    m_pTimeLabel->setText(T::tr("TK_TemperatureMeasurementTime"));
}

// Clears the box first, so it stays empty when there are no groups.
void HealthSearchWidget::initPersonGroupCombo()
{
    m_pGroupCombo->clear();
    const QVector<Node> nodes = ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
    if (nodes.isEmpty())
        return;
    // deleteLater() puts off the deletion until control is back in the event loop; by then the
    // combo box has been given the new tree's model and view.
    if (m_pGroupTree)
        m_pGroupTree->deleteLater();
    m_pGroupTree = new KtTreeView(this);
    // QComboBox wants the model of a ready-made view set before the view itself, so these two
    // calls must keep their order. The nodes are added afterwards and reach the box through the
    // shared model.
    m_pGroupCombo->setModel(m_pGroupTree->model());
    m_pGroupCombo->setView(m_pGroupTree);
    m_pGroupCombo->setMaxVisibleItems(25);
    m_pGroupTree->clear();
    m_pGroupTree->appendItemData(nodes, true);
    m_pGroupTree->expandFirstLevel();
}

// Returning true swallows the mouse press, so the field does not handle it as well. Its other
// events return false and are processed as usual, and events of other objects go to the base
// class.
bool HealthSearchWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pTime) {
        if (event->type() == QEvent::MouseButtonPress) {
            showKtCalendarWidget(false);
            return true;
        }
        return false;
    }
    return BaseWidget::eventFilter(watched, event);
}

// The bool is there to match QAction::triggered and is ignored.
void HealthSearchWidget::showKtCalendarWidget(bool)
{
    // The field's position is relative to this widget and is mapped to the screen for the
    // calendar. A field at y 10 with a height of 30 puts the calendar at y 55, which leaves a gap
    // of 15 pixels.
    m_pCalendar->move(mapToGlobal(QPoint(m_pTime->x(), m_pTime->y() + m_pTime->height() + 15)));
    const QStringList parts = m_pTime->text().split(QLatin1Char('~'));
    const QDateTime now = QDateTime::currentDateTime();
    // A text that does not split into exactly two parts falls back to the last 24 hours. Two parts
    // that do not fit the format give invalid date-times, which are passed on as they are.
    if (parts.size() == 2)
        m_pCalendar->setDateTime(QLocale().toDateTime(parts.at(0), kHealthSearchTimeFormat),
                                 QLocale().toDateTime(parts.at(1), kHealthSearchTimeFormat));
    else
        m_pCalendar->setDateTime(now.addDays(-1), now);
}

// The field's text is where the chosen span is kept; the request and the calendar both split it
// again at "~", so the separator must stay the same in all three places.
void HealthSearchWidget::slotDataTimeChanged(const QDateTime &begin, const QDateTime &end)
{
    m_pTime->setText(begin.toString(kHealthSearchTimeFormat) + QLatin1Char('~') +
                     end.toString(kHealthSearchTimeFormat));
}

void HealthSearchWidget::on_pushButtonSearch_clicked()
{
    // Comes before the request is built, because buildRequest() takes the span from the field's
    // text.
    SearchSpanClock::followClock(m_pTime);
    for (QLineEdit *e : {m_pName, m_pNumber}) {
        // An empty field means no filter and is not checked. The others are checked with the
        // limits 1 and 20, name before number, and the first one refused ends the search before
        // anything is sent.
        if (e->text().isEmpty())
            continue;
        QString error;
        if (!checkStringLength(e->text(), error, 1, 20)) {
            refuseInput(e, error);
            return;
        }
    }
    // A new search starts at page 1, since the page on show may not exist among the new hits.
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void HealthSearchWidget::slotCheckBoxShowSubOrgChanged(int state)
{
    // Stored before the search starts, because buildRequest() reads the member and not the box. Qt
    // gives 0 for unchecked and 2 for checked, so a value other than 0 counts as on.
    m_bShowSubOrg = state != 0;
    SearchSpanClock::followClock(m_pTime);
    slotGoToPage(1, m_pPageTool->getPageSize());
}

// Repeats the search from page 1 with the filters as they stand; unlike the search button it does
// not call followClock() first.
void HealthSearchWidget::refreshSearch()
{
    slotGoToPage(1, m_pPageTool->getPageSize());
}

// Falls back to the root group when no tree has been made or nothing is selected in it.
int HealthSearchWidget::currentGroupId() const
{
    Node node;
    if (m_pGroupTree && m_pGroupTree->getCurrentItemData(node))
        return node.id;
    return ZRPClientHealthRecords::kRootGroupId;
}

// Builds the message from its arguments alone. Page number and size are raised to at least 1 and
// 10, so page 0 with size 5 is sent as page 1 with size 10.
ParlexGetHealthArchiveRequestMessage HealthSearchWidget::packRequest(
        int pageNumber, int pageSize, int groupId, bool subGroups, int userId,
        const QString &timeText, const QString &name, const QString &number)
{
    ParlexGetHealthArchiveRequestMessage request;
    request.setListPAGroupID({groupId});
    request.page_number = qMax(1, pageNumber);
    request.page_size = qMax(10, pageSize);
    request.exam_scope_flag = 1;
    request.include_sub_groups_flag = subGroups;
    request.user_id = userId;
    const QStringList parts = timeText.split(QLatin1Char('~'));
    // Both ends of the span are set together or not at all; a text without exactly one "~" sends
    // no time limit.
    if (parts.size() == 2) {
        request.setSearchTime(parts.at(0).toUtf8().toStdString());
        request.setSearchTimeEnd(parts.at(1).toUtf8().toStdString());
    }
    // The setter is skipped for an empty text, so an unused filter is left unset instead of being
    // sent as an empty value.
    if (!name.isEmpty())
        request.setName(name.toUtf8().toStdString());
    if (!number.isEmpty())
        request.setCertificateNo(number.toUtf8().toStdString());
    return request;
}

// Reads the widgets at the moment of the call, so two calls can differ if the user edits a field
// in between.
ParlexGetHealthArchiveRequestMessage HealthSearchWidget::buildRequest(int pageNumber,
                                                                      int pageSize) const
{
    return packRequest(pageNumber, pageSize, currentGroupId(), m_bShowSubOrg,
                       int(ZrpClient::instance()->getUserId()), m_pTime->text(), m_pName->text(),
                       m_pNumber->text());
}

QList<KtTableDataList> HealthSearchWidget::buildRows(
        const std::vector<ParlexHealthArchiveInfo> &archives,
        const std::vector<ParlexPersonGroup> &groups)
{
    using T = HealthArchiveText;
    const auto cell = &HealthArchiveText::textCell;
    QList<KtTableDataList> rows;
    int index = 0;
    for (const ParlexHealthArchiveInfo &a : archives) {
        KtTableDataList row;
        KtTableData first = cell(QString::number(++index));
        // The person id travels in the first cell, hidden behind the row number, and
        // slotOperatorButtonClicked() expects it back as its dataId. The visible number starts
        // again at 1 on each page.
        first.m_strDataId = QString::number(a.get_person_id());
        first.m_bEnabled = true;
        row << first << cell(QString::fromStdString(a.get_name()))
            << cell(T::classText(a.get_person_group_id(), groups))
            << cell(QString::fromStdString(a.get_id_card_number()));
        KtTableData temperature = cell(QString());
        // A person without a reading keeps the empty cell. Otherwise the text goes into a small
        // HTML page coloured by the temperature state, which is why it is escaped. Colour and text
        // are filled in by a single arg() call, so a "%" in the text is not taken for a
        // placeholder.
        if (!T::noTemperature(double(a.get_body_temperature())))
            temperature.m_strLabelText =
                    QStringLiteral("<html><head><style>font{color:%1;}</style></head>"
                                   "<body><font>%2</font></body></html>")
                            .arg(AppTranslationHelper::getTempStateColor(a.get_temperature_state())
                                         .name(),
                                 T::temperatureText(a.get_body_temperature()).toHtmlEscaped());
        row << temperature << cell(QString::fromStdString(a.get_temperature_measurement_time()));
        for (const QString &text : T::examTexts(a))
            row << cell(text);
        rows << row;
    }
    return rows;
}

void HealthSearchWidget::slotGoToPage(int pageNumber, int pageSize)
{
    pageNumber = qMax(1, pageNumber);
    pageSize = qMax(10, pageSize);
    qDebug() << "HealthSearchWidget::slotGoToPage req: pageNum " << pageNumber << " pageSize "
             << pageSize;
    // A search started while this one waits for its answer replaces it: only the latest
    // search fills the table. Nothing of the previous one shows meanwhile, rows nor total; a
    // failure says so over the table, with Retry, and leaves table and pager as they were.
    m_pPageTool->clearTotal();
    // Built before the waiting starts, so edits made while the answer is awaited do not change
    // this search.
    ParlexGetHealthArchiveRequestMessage request = buildRequest(pageNumber, pageSize);
    ParlexGetHealthArchiveResponseMessage response;
    ZRPClientHealthRecords *manager = ZRPClientHealthRecords::instance();
    // Other events run during the wait and may destroy the page, so this pointer is tested before
    // a member is touched again.
    QPointer<HealthSearchWidget> alive(this);
    // The query may capture by reference because request and response live until run() returns.
    // The retry can be called long after this function has ended, so it takes copies of the page
    // number and size.
    const WaitingState::Outcome outcome = m_pListWait->run(
            [&] { return manager->resultCode(manager->sendPagedQuery(request, response)); },
            [this, pageNumber, pageSize] { slotGoToPage(pageNumber, pageSize); });
    // A dropped search returns without touching the pager, because its total now belongs to the
    // search that replaced it.
    if (!alive || outcome == WaitingState::Dropped)
        return;
    if (outcome == WaitingState::Failed) {
        // Puts back the total that clearTotal() hid at the start.
        m_pPageTool->restoreTotal();
        return;
    }
    ++m_nSearches;
    // An empty answer is still a success: the warning appears, and the table and pager are then
    // set to show no hits.
    if (response.archive_list.empty())
        KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_DataError"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
    m_pTable->setTableData(
            buildRows(response.archive_list, ZRPClientAIManager::instance()->getPersonGroupList()));
    const ZrpPageInfo &info = manager->getPageInfo();
    qDebug() << "slotGoToPage resp: pageNum " << info.pageNumber << " pageSize " << info.pageSize
             << " pageCount " << info.pageCount;
    // The pager is cut off while its numbers change, so a page signal sent by setPageInfo() cannot
    // start another search from here. Reconnecting afterwards also keeps it at one connection,
    // however many searches have run. The call drops the pager's connections to other receivers as
    // well.
    disconnect(m_pPageTool, nullptr, nullptr, nullptr);
    m_pPageTool->setPageInfo(info.pageCount, info.pageNumber, info.pageSize, info.totalCount);
    connect(m_pPageTool, &KtPageToolView::signalGoToPage, this, &HealthSearchWidget::slotGoToPage);
    if (!response.archive_list.empty())
        KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_SearchFinished"), this,
                                                KtMessageBoxFlowDownWidget::MessageSuccess);
}

void HealthSearchWidget::slotOperatorButtonClicked(KtOperatorType type, const QString &dataId)
{
    if (type == KtOperatorView) {
        // toInt() gives 0 for an id that is not a number, and that 0 would be passed on as the
        // person.
        m_pMoreInfo->showArchive(dataId.toInt());
        return;
    }
    qDebug() << "HealthSearchWidget slotOperatorButtonClicked() unknow operator type";
}

// ---- export ----

void HealthSearchWidget::buildExportRows(const std::vector<ParlexHealthArchiveInfo> &archives,
                                         const std::vector<ParlexPersonGroup> &groups,
                                         QList<QVariantList> &rows)
{
    using T = HealthArchiveText;
    // The title row goes in only when the list is still empty, so the function can be called again
    // to append more archives. The ten titles match the table without the row number and the last
    // column, and must keep the order of the cells added below.
    if (rows.isEmpty())
        rows << QVariantList {T::tr("TK_Name"),
                              T::tr("TK_Class"),
                              T::tr("TK_Number"),
                              T::tr("TK_BodyTemperature"),
                              T::tr("TK_TemperatureMeasurementTime"),
                              T::tr("TK_Height"),
                              T::tr("TK_Weight"),
                              T::tr("TK_Sight"),
                              T::tr("TK_ImportantIllness"),
                              T::tr("TK_FamilyIllness")};
    for (const ParlexHealthArchiveInfo &a : archives) {
        QVariantList row {QString::fromStdString(a.get_name()),
                          T::classText(a.get_person_group_id(), groups),
                          QString::fromStdString(a.get_id_card_number()),
                          T::noTemperature(double(a.get_body_temperature()))
                                  ? QString()
                                  : T::temperatureText(a.get_body_temperature()),
                          QString::fromStdString(a.get_temperature_measurement_time())};
        for (const QString &text : T::examTexts(a))
            row << text;
        rows << row;
    }
}

// Asks for pages 1, 2, 3 and so on until the pages read cover the total. With 20 a page and a
// total of 45 the products are 20, 40 and 60, so it stops after the third request; a total of 40
// needs two, and a total of 0 still costs one.
bool HealthSearchWidget::collectAllPages(int pageSize, const PageQuery &query,
                                         std::vector<ParlexHealthArchiveInfo> &out)
{
    out.clear();
    for (int page = 1;; ++page) {
        std::vector<ParlexHealthArchiveInfo> archives;
        int total = 0;
        if (!query(page, archives, total)) {
            // A failure on a later page discards the earlier ones too, so the caller gets the full
            // list or nothing.
            out.clear();
            return false;
        }
        out.insert(out.end(), archives.begin(), archives.end());
        // The product is worked out in 64 bits so that it cannot overflow an int. An empty page
        // also ends the loop, which would otherwise keep asking if the total promised more than is
        // delivered.
        if (qint64(page) * pageSize >= total || archives.empty())
            return true;
    }
}

// Returns true only once the workbook is saved; the other ways out show a message and return
// false. What is exported are the hits for the filters as they stand now, which need not be the
// rows in the table.
bool HealthSearchWidget::exportTo(const QString &fileName)
{
    const int pageSize = m_pPageTool->getPageSize();
    ZRPClientHealthRecords *manager = ZRPClientHealthRecords::instance();
    std::vector<ParlexHealthArchiveInfo> all;
    const bool ok = collectAllPages(
            pageSize,
            [this, manager, pageSize](int page, std::vector<ParlexHealthArchiveInfo> &archives,
                                      int &total) {
                // Built afresh for each page, so the filters are read from the widgets each time.
                ParlexGetHealthArchiveRequestMessage request = buildRequest(page, pageSize);
                ParlexGetHealthArchiveResponseMessage response;
                if (!manager->sendPagedQuery(request, response))
                    return false;
                archives = response.archive_list;
                // Taken straight after the answer, because the manager is shared with
                // slotGoToPage() and its page information changes with the queries.
                total = manager->getPageInfo().totalCount;
                return true;
            },
            all);
    if (!ok) {
        KtMessageBoxFlowDownWidget::showMessage(manager->getErrorString(), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return false;
    }
    // Nothing found means no file is written, not even one with just the titles.
    if (all.empty()) {
        KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_DataError"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return false;
    }
    QList<QVariantList> rows;
    buildExportRows(all, ZRPClientAIManager::instance()->getPersonGroupList(), rows);
    // The workbook is written beside the chosen file and takes its place only when complete.
    const ExcelSaveResult saved = ExcelHelper::instance()->setExcel(fileName, rows);
    KtMessageBoxFlowDownWidget::showMessage(saved.report(HealthArchiveText::tr("TK_ExportSuccess"),
                                                         HealthArchiveText::tr("TK_ExportFailed")),
                                            this,
                                            saved ? KtMessageBoxFlowDownWidget::MessageSuccess
                                                  : KtMessageBoxFlowDownWidget::MessageError);
    if (!saved)
        return false;
    qDebug() << "HealthSearchWidget::on_pushButtonExport_clicked Export Path:"
             << QFileInfo(fileName).absoluteFilePath();
    return true;
}

void HealthSearchWidget::on_pushButtonExport_clicked()
{
    // The operator's own files, not the program's folder.
    const QString proposed =
            QStringLiteral("%1/HealthExport_%2.xlsx")
                    .arg(SheetFolder::userFolder(),
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    // The proposed name carries the time to the second, so exports made at different seconds do
    // not suggest the same file.
    const QString fileName = QFileDialog::getSaveFileName(
            this, HealthArchiveText::tr("TK_SaveImportResult"), proposed, QStringLiteral("*.xlsx"));
    // An empty name means the dialog was cancelled, and no request is sent.
    if (fileName.isEmpty())
        return;
    exportTo(fileName);
}

#include "moc_HealthSearchWidget.cpp"
