/*
 * Shows the user log as a paged table, filtered by time range, log type, option and keyword. First
 * show, the Query button, the pager, Retry and a language change all go through slotGoToPage,
 * which reads the filters from the widgets, fetches one page and fills the table and the pager.
 * The range lives as text in the time field, "begin~end" in kTimeFormat, and both the search and
 * the calendar parse it from there. Checked log types narrow the option list through
 * m_hashOptionType, and the query sends option ids, not type ids.
 */
#include "pages/system/oplog/LogWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/ui/InputValidator.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "widgets/calendar/CalendarWidget.h"
#include "widgets/calendar/SearchSpanClock.h"
#include "widgets/combo/KtCheckboxComboBox.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

const QString LogWidget::kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

namespace {

// Lower than the 150 characters the field accepts, so a keyword that is too long is refused with a
// message in slotGoToPage instead of being cut while typed.
constexpr int kMaxKeywordLength = 20;

QString logText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

KtTableData logCell(const QString &text)
{
    KtTableData data;
    data.m_strText = text;
    data.m_nOperatorType = KtOperatorNone;
    return data;
}

QLabel *logSpacing(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedWidth(10);
    return label;
}

} // namespace

LogWidget::LogWidget(QWidget *parent)
    : BaseWidget(parent)
{
    // Creates the widgets that initForm fills and connects, so it has to run first. Neither of
    // them queries the log; doAfterWidgetShow does that.
    buildForm();
    initForm();
}

void LogWidget::buildForm()
{
    setObjectName(QStringLiteral("LogWidget"));
    resize(1269, 511);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 0, 0, 0);
    m_pLabelTime = new QLabel(this);
    m_pLabelTime->setObjectName(QStringLiteral("labelTime"));
    m_pLineEditTime = new QLineEdit(this);
    m_pLineEditTime->setObjectName(QStringLiteral("lineEdit"));
    // The text is parsed again by the search and the calendar, so it must keep its exact format:
    // typing is barred, and a click opens the calendar through eventFilter.
    m_pLineEditTime->setReadOnly(true);
    m_pLineEditTime->setFocusPolicy(Qt::NoFocus);
    m_pLineEditTime->setMinimumSize(300, 30);
    m_pLabelLogType = new QLabel(this);
    m_pLabelLogType->setObjectName(QStringLiteral("labelLogType"));
    m_pComboBoxLogType = new KtCheckboxComboBox(this);
    m_pComboBoxLogType->setObjectName(QStringLiteral("comboBoxLogType"));
    m_pComboBoxLogType->setMinimumWidth(120);
    m_pComboBoxLogType->setMaximumWidth(150);
    m_pComboBoxLogType->setFixedHeight(30);
    m_pLabelLogOrigin = new QLabel(this);
    m_pLabelLogOrigin->setObjectName(QStringLiteral("labelLogOrigin"));
    m_pComboBoxLogTypeOption = new KtCheckboxComboBox(this);
    m_pComboBoxLogTypeOption->setObjectName(QStringLiteral("comboBoxLogTypeOption"));
    m_pComboBoxLogTypeOption->setFixedSize(200, 30);
    m_pLabelLogKey = new QLabel(this);
    m_pLabelLogKey->setObjectName(QStringLiteral("labelLogKey"));
    m_pLineEditKey = new QLineEdit(this);
    m_pLineEditKey->setObjectName(QStringLiteral("lineEditKey"));
    m_pLineEditKey->setMinimumWidth(120);
    m_pLineEditKey->setMaximumWidth(200);
    m_pLineEditKey->setFixedHeight(30);
    m_pLineEditKey->setFocusPolicy(Qt::StrongFocus);
    m_pLineEditKey->setMaxLength(150);
    m_pButtonSearch = new QPushButton(this);
    m_pButtonSearch->setObjectName(QStringLiteral("pushButtonSearch"));
    m_pButtonSearch->setMinimumSize(60, 30);
    m_pButtonSearch->setFocusPolicy(Qt::NoFocus);
    m_pButtonSearch->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/autoSearch_16.png")));
    row->addWidget(m_pLabelTime);
    row->addWidget(m_pLineEditTime);
    row->addWidget(logSpacing(this));
    row->addWidget(m_pLabelLogType);
    row->addWidget(m_pComboBoxLogType);
    row->addWidget(logSpacing(this));
    row->addWidget(m_pLabelLogOrigin);
    row->addWidget(m_pComboBoxLogTypeOption);
    row->addWidget(logSpacing(this));
    row->addWidget(m_pLabelLogKey);
    row->addWidget(m_pLineEditKey);
    // Absorbs the spare width, so the filters stay at the left and the Query button at the right.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_pButtonSearch);
    column->addLayout(row);
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("widgetTable"));
    m_pPager = new KtPageToolView(this);
    m_pPager->setObjectName(QStringLiteral("widgetPageTool"));
    // Needs both the table and the pager, hence created after them.
    m_pListWait = new PagedListWait(m_pTable, m_pPager);
    column->addWidget(m_pTable);
    column->addWidget(m_pPager);
    // Connects the button named "pushButtonSearch" to on_pushButtonSearch_clicked; the children
    // must exist and carry their names by now.
    QMetaObject::connectSlotsByName(this);
}

// The order must match the cells that makeRow appends: number, user, time, operation, remark.
QList<KtTableColumn> LogWidget::columns() const
{
    return {KtTableColumn(logText("TK_Id"), 0.1, 1), KtTableColumn(logText("TK_User"), 0.15, 4),
            KtTableColumn(logText("TK_Time"), 0.2, 5),
            KtTableColumn(logText("TK_Operation"), 0.2, 4),
            KtTableColumn(logText("TK_Remark"), 0.35, 4)};
}

void LogWidget::setLabelTexts()
{
    setTitle(logText("TK_UserLogManage"));
    m_pLabelTime->setText(logText("TK_Time"));
    m_pLabelLogType->setText(logText("TK_UserLogType"));
    m_pLabelLogOrigin->setText(logText("TK_UserLogOrigin"));
    m_pLabelLogKey->setText(logText("TK_UserLogKey"));
    m_pButtonSearch->setText(logText("TK_Query"));
    m_pLineEditKey->setPlaceholderText(logText("TK_OnlyRemark"));
}

void LogWidget::initForm()
{
    setTitle(logText("TK_UserLogManage"));
    refuseInput(m_pLineEditKey, logText("TK_OnlyRemark"));
    m_pLineEditTime->installEventFilter(this);
    QAction *calendar = m_pLineEditTime->addAction(
            QIcon(QStringLiteral(":/images/default/charts/calendar.svg")),
            QLineEdit::TrailingPosition);
    connect(calendar, &QAction::triggered, this, &LogWidget::showKtCalendarWidget);
    refillLists();
    // Read once here; slotGoToPage sends this user's name with each query.
    ZrpClient::instance()->getCurrentUser(m_objCurrentUser);
    m_pCalendar = new CalendarWidget(this);
    m_pCalendar->hide();
    connect(m_pCalendar, &CalendarWidget::signalDataTimeChanged, this,
            &LogWidget::slotDataTimeChanged);
    // From the start of yesterday until now.
    QString today = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Overwrites the last eight characters, the time of day: "2024-03-10 14:25:36" becomes
    // "2024-03-10 00:00:00", and a day less gives the start of 9 March.
    today.replace(today.size() - 8, 8, QStringLiteral("00:00:00"));
    const QDateTime begin =
            QDateTime::fromString(today, QStringLiteral("yyyy-MM-dd HH:mm:ss")).addDays(-1);
    slotDataTimeChanged(begin, QDateTime::currentDateTime());
    // Until the operator chooses a range, it reaches up to now.
    new SearchSpanClock(m_pLineEditTime, kTimeFormat);
    m_pTable->setTableHeader(columns(), false, KtOperatorNone, true);
    setLabelTexts();
}

// Refilling the lists checks all types and options again, and the range becomes the last 24 hours.
// Both happen before slotGoToPage, which takes its filters from these widgets when it loads the
// current page again in the new language.
void LogWidget::retranslateTexts()
{
    setLabelTexts();
    refillLists();
    m_pTable->updateHeaderLabels(columns());
    const QDateTime now = QDateTime::currentDateTime();
    slotDataTimeChanged(now.addDays(-1), now);
    SearchSpanClock::rearmClock(m_pLineEditTime);
    slotGoToPage(m_pPager->getCurrentPageIndex(), 50);
    m_pPager->updateTexts();
}

void LogWidget::doAfterWidgetShow()
{
    // slotGoToPage raises page 0 to 1.
    slotGoToPage(0, 50);
}

void LogWidget::refillLists()
{
    // Clearing and refilling the combo box can change its current text, which would rebuild the
    // option list from half-filled data. The connection is made again at the end; on the first
    // call there is none to remove.
    disconnect(m_pComboBoxLogType, &QComboBox::currentTextChanged, this,
               &LogWidget::slotChangeComboxitems);
    m_pComboBoxLogType->clearItems();
    m_pComboBoxLogTypeOption->clearItems();
    ZrpClient *client = ZrpClient::instance();
    // Items carry the ids themselves: the type tables may be reloaded under them.
    QVector<Node> types = client->getLogTypeList();
    for (Node &node : types) {
        // The id has to be copied before the record pointer is dropped on the next line.
        if (node.record)
            node.id = static_cast<const ParlexLogType *>(node.record)->get_type_id();
        node.record = nullptr;
        node.checked = true;
    }
    m_pComboBoxLogType->setItems(types);
    m_pComboBoxLogType->setCurrentIndex(0);
    // This member is the full, unchecked list that getLogOptions filters later; the combo box gets
    // a checked copy of it below.
    m_vecOptionItems = client->getLogTypeOptionList();
    m_hashOptionType.clear();
    for (Node &node : m_vecOptionItems) {
        if (const auto *option = static_cast<const ParlexLogTypeOption *>(node.record)) {
            node.id = option->get_option_id();
            // Maps an option to its type, so that filtering by type no longer needs the records.
            m_hashOptionType.insert(node.id, option->get_option_type_id());
        }
        node.record = nullptr;
        node.checked = false;
    }
    QVector<Node> options = m_vecOptionItems;
    for (Node &node : options)
        node.checked = true;
    m_pComboBoxLogTypeOption->setItems(options);
    m_pComboBoxLogTypeOption->setCurrentIndex(0);
    m_pComboBoxLogType->setFocusPolicy(Qt::NoFocus);
    m_pComboBoxLogTypeOption->setFocusPolicy(Qt::NoFocus);
    connect(m_pComboBoxLogType, &QComboBox::currentTextChanged, this,
            &LogWidget::slotChangeComboxitems);
}

// Returns the options of the checked types, or all options when no type is checked. With option 11
// of type 1 and option 12 of type 2, checking type 1 gives just option 11. The result follows the
// order of the types first and of the options second.
QVector<Node> LogWidget::getLogOptions() const
{
    QVector<Node> checkedTypes;
    m_pComboBoxLogType->getCheckedNodes(checkedTypes);
    if (checkedTypes.isEmpty())
        return m_vecOptionItems;
    QVector<Node> out;
    for (const Node &type : checkedTypes)
        for (const Node &option : m_vecOptionItems)
            if (m_hashOptionType.value(option.id, -1) == type.id)
                out.append(option);
    return out;
}

// The new options arrive unchecked, which searchOptionIds reads as all of the listed ones, so a
// change of type filters the next search without further clicks.
void LogWidget::slotChangeComboxitems()
{
    m_pComboBoxLogTypeOption->clearItems();
    m_pComboBoxLogTypeOption->setItems(getLogOptions());
}

std::vector<int> LogWidget::searchOptionIds() const
{
    QVector<Node> options;
    m_pComboBoxLogTypeOption->getCheckedNodes(options);
    // No checked option means no narrowing within the chosen types, so the list is the same one
    // the combo box offers.
    if (options.isEmpty())
        options = getLogOptions();
    std::vector<int> ids;
    ids.reserve(size_t(options.size()));
    for (const Node &node : options)
        ids.push_back(node.id);
    return ids;
}

KtTableDataList LogWidget::makeRow(const ParlexLog &log, int rowNumber)
{
    // May be null when the log names an option that the loaded table does not hold; the row then
    // shows the "unknown" text.
    const ParlexLogTypeOption *option =
            ZrpClient::instance()->getLogTypeOptionById(log.get_type_option_id());
    KtTableDataList row;
    row << logCell(QString::number(rowNumber))
        << logCell(QString::fromStdString(ZRP_TransDecrypt(log.get_user_name())))
        << logCell(QString::fromStdString(log.get_create_time()))
        << logCell(option ? AppTranslationHelper::recordText(option->get_option_name())
                          : logText("TK_Unknown"))
        << logCell(QString::fromStdString(log.get_log_note()));
    return row;
}

void LogWidget::on_pushButtonSearch_clicked()
{
    // Has to precede the search, which reads the range from the text of this field.
    SearchSpanClock::followClock(m_pLineEditTime);
    slotGoToPage(0, 50);
}

void LogWidget::slotUserLogProcessFinised()
{
    // Loads the page in view again with its own size, so the operator keeps their place.
    slotGoToPage(m_pPager->getCurrentPageIndex(), m_pPager->getPageSize());
}

// Reads the filters, fetches one page and shows it. Bad input returns before the wait begins, so
// the rows on screen stay unveiled.
void LogWidget::slotGoToPage(int pageNum, int pageSize)
{
    // Callers may pass 0 for the first page; (0, 50) becomes page 1 with 50 rows, and a page size
    // below 10 becomes 10.
    pageNum = qMax(1, pageNum);
    pageSize = qMax(10, pageSize);
    m_vecLogs.clear();
    const QStringList times = m_pLineEditTime->text().split(QLatin1Char('~'));
    const QString keyText = m_pLineEditKey->text();
    const QString keyword = keyText.trimmed();
    // A keyword of blanks counts as none and skips the check. Otherwise the length is measured on
    // the text as typed, blanks included, while the query gets the trimmed one.
    if (!keyword.isEmpty()) {
        QString error;
        if (!checkStringLength(keyText, error, 0, kMaxKeywordLength)) {
            refuseInput(m_pLineEditKey, error);
            return;
        }
    }
    // kTimeFormat contains no '~', so a well-formed range splits into exactly two parts.
    if (times.size() != 2) {
        setTips(logText("TK_GetUerLogMsgFailed"), 2);
        return;
    }
    const std::vector<int> ids = searchOptionIds();
    ++m_nSearchCount;
    CuZRPClientLogManager *manager = CuZRPClientLogManager::instance();
    // The rows and total shown before are veiled while this page is awaited; a search asked
    // for meanwhile takes over; a failure is said over the rows with Retry.
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, pageNum, pageSize] { slotGoToPage(pageNum, pageSize); });
    std::vector<ParlexLog> logs;
    // The widget may be destroyed while getUserLog is under way; no member, m_pListWait included,
    // may be touched after that.
    QPointer<LogWidget> self(this);
    const bool ok = manager->getUserLog(pageNum, pageSize,
                                        QString::fromStdString(m_objCurrentUser.get_user_name()),
                                        keyword, times.at(0), times.at(1), ids, logs);
    if (!self)
        return;
    const WaitingState::Outcome outcome =
            m_pListWait->end(ticket, ok, logText("TK_GetUerLogMsgFailed"));
    // A later search has taken over this one's place, so its rows and tips must not be overwritten
    // by this older answer.
    if (outcome == WaitingState::Dropped)
        return;
    if (outcome == WaitingState::Failed) {
        setTips(logText("TK_GetUerLogMsgFailed"), 2);
        return;
    }
    m_vecLogs = std::move(logs);
    QList<KtTableDataList> rows;
    // Row numbers run on across pages: page 3 with 50 rows starts at (3 - 1) * 50 + 1 = 101.
    const int first = (pageNum - 1) * pageSize + 1;
    for (size_t i = 0; i < m_vecLogs.size(); ++i)
        rows << makeRow(m_vecLogs[i], first + int(i));
    m_pTable->setTableData(rows);
    const ZrpPageInfo info = manager->getPageInfo();
    // Setting the page info could emit signalGoToPage and start another search from within this
    // one. The null receiver removes all connections of that signal, so the one to this widget is
    // made again right after.
    disconnect(m_pPager, &KtPageToolView::signalGoToPage, nullptr, nullptr);
    m_pPager->setPageInfo(info.pageCount, info.pageNumber, info.pageSize, info.totalCount);
    connect(m_pPager, &KtPageToolView::signalGoToPage, this, &LogWidget::slotGoToPage);
    // An empty page counts as a successful search and gets its own text.
    setTips(logText(m_vecLogs.empty() ? "TK_NoRecords" : "TK_SearchFinished"), 1);
}

// Writes the range in the form the search splits at '~'; it changes the text without starting a
// search.
void LogWidget::slotDataTimeChanged(QDateTime begin, QDateTime end)
{
    m_pLineEditTime->setText(begin.toString(kTimeFormat) + QLatin1Char('~') +
                             end.toString(kTimeFormat));
}

void LogWidget::showKtCalendarWidget(bool checked)
{
    Q_UNUSED(checked)
    const QStringList parts = m_pLineEditTime->text().split(QLatin1Char('~'));
    // Without two parts there is no range to hand to the calendar.
    if (parts.size() != 2)
        return;
    // The field's position is relative to this widget, its parent, so this widget's mapToGlobal
    // turns it into screen coordinates, 15 pixels below the field.
    const QPoint below(m_pLineEditTime->x(), m_pLineEditTime->y() + m_pLineEditTime->height() + 15);
    m_pCalendar->move(mapToGlobal(below));
    m_pCalendar->setDateTime(QDateTime::fromString(parts.at(0), kTimeFormat),
                             QDateTime::fromString(parts.at(1), kTimeFormat));
}

bool LogWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pLineEditTime) {
        if (event->type() == QEvent::MouseButtonPress) {
            showKtCalendarWidget(true);
            // Consumes the click, so the line edit does not handle it as well; its other events
            // pass through unchanged.
            return true;
        }
        return false;
    }
    return BaseWidget::eventFilter(watched, event);
}

#include "moc_LogWidget.cpp"
