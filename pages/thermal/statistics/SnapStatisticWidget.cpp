/*
 * Asks the platform for one day's counts of an organization and shows the answer as two numbers
 * and a ring. A query stores the organization, sends the request through m_fnSend and keeps the
 * returned handle; the reply arrives later in event(), which accepts counts for that handle only.
 * Until they arrive m_bPending holds addSnapCount back; afterwards it adds to the same totals that
 * the next answer overwrites. The value -99999 marks an organization, handle or total that has not
 * been set yet.
 */
#include "pages/thermal/statistics/SnapStatisticWidget.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "pages/thermal/statistics/StatisticsCircle.h"
#include "platform/parlex/generated/ParlexStatistics.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QDate>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

SnapStatisticWidget::SnapStatisticWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("SnapStatisticWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(10);
    layout->setContentsMargins(6, 0, 0, 0);
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("labelOverTempStatistics"));
    m_pTitle->setMaximumHeight(30);
    m_pTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pTitle, 1);
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_11"));
    row->setSpacing(5);
    m_pCircle = new StatisticsCircle(this);
    m_pCircle->setObjectName(QStringLiteral("widgetChart"));
    m_pCircle->setMinimumSize(100, 100);
    row->addWidget(m_pCircle, 5);
    auto *numbers = new QVBoxLayout();
    numbers->setObjectName(QStringLiteral("verticalLayout_4"));
    numbers->setSpacing(20);
    numbers->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Builds one line of mark, text, stretch and number. The two labels come back through the
    // reference parameters, so the members passed in are set before initForm writes to them.
    auto addLine = [this, numbers](const char *layoutName, const char *markName,
                                   const char *textName, const char *numberName, QLabel *&text,
                                   QLabel *&number) {
        auto *line = new QHBoxLayout();
        line->setObjectName(QLatin1String(layoutName));
        // A gap between the mark, the text and its count however narrow the column.
        line->setSpacing(6);
        line->setContentsMargins(0, 0, 20, 0);
        auto *mark = new QLabel(this);
        mark->setObjectName(QLatin1String(markName));
        mark->setFixedSize(15, 15);
        text = new QLabel(this);
        text->setObjectName(QLatin1String(textName));
        number = new QLabel(this);
        number->setObjectName(QLatin1String(numberName));
        line->addWidget(mark);
        line->addWidget(text);
        line->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        line->addWidget(number);
        numbers->addLayout(line);
    };
    addLine("horizontalLayout_6", "label_Count", "labelTotalText", "labelTotal", m_pLabelTotalText,
            m_pLabelTotal);
    addLine("horizontalLayout_9", "label_ill", "labelOverTempText", "labelOverTempNum",
            m_pLabelOverTempText, m_pLabelOverTempNum);
    numbers->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(numbers, 4);
    layout->addLayout(row, 6);
    m_pTimer = new QTimer(this);
    // The default sender passes the same day as start and end, which limits the counts to that
    // day. The receiver is the object whose event() gets the reply, and the returned handle is
    // what that reply is matched against.
    m_fnSend = [](int userId, int orgaId, const QString &day, QObject *receiver) -> long {
        ParlexGetRealTimeTempSnapStatisticsOfOrgaRequestMessage request;
        request.user_id = userId;
        request.organization_id = orgaId;
        request.setStartTime(day.toStdString());
        request.setEndTime(day.toStdString());
        return ZRPClientDeviceParamManager::instance()->sendAsyncMessage(request, receiver, 0);
    };
    initForm();
}

SnapStatisticWidget::~SnapStatisticWidget()
{
    m_pTimer->stop();
}

void SnapStatisticWidget::initForm()
{
    // Dropping the old connection first means a repeated initForm does not make one timeout send
    // two requests.
    disconnect(m_pTimer, &QTimer::timeout, this, &SnapStatisticWidget::slot_querySnapStatistic);
    connect(m_pTimer, &QTimer::timeout, this, &SnapStatisticWidget::slot_querySnapStatistic);
    BaseHelper::setWidgetStyle(m_pTitle, 6);
    retranslateTexts();
    // 600000 ms are ten minutes. The first timeout comes only after a full interval, and it sends
    // nothing while no organization has been chosen.
    m_pTimer->start(600000);
    // Zeros are only displayed here; m_nTotal and m_nOverTemp keep their negative start values, so
    // addSnapCount still refuses to count before a first answer.
    m_pCircle->setData(0, 0);
    m_pLabelTotal->setText(QStringLiteral("0"));
    m_pLabelOverTempNum->setText(QStringLiteral("0"));
}

QString SnapStatisticWidget::titleText() const
{
    // The name is empty until the first query, so the title then shows the two bracket texts with
    // nothing between them.
    return AppLanguageTr::text(QStringLiteral("TK_BracketsLeft")) + m_strOrgaName +
            AppLanguageTr::text(QStringLiteral("TK_BracketsRight")) +
            AppLanguageTr::text(QStringLiteral("TK_OverTemperatureDataStatistic"));
}

void SnapStatisticWidget::retranslateTexts()
{
    m_pLabelTotalText->setText(AppLanguageTr::text(QStringLiteral("TK_PageTotalSize")));
    m_pLabelOverTempText->setText(AppLanguageTr::text(QStringLiteral("TK_OverTemperature")));
    m_pCircle->setCaption(AppLanguageTr::text(QStringLiteral("TK_SnapTotal")));
    m_pTitle->setText(titleText());
}

void SnapStatisticWidget::querySnapStatisticOfOrga(int orgaId, QString orgaName)
{
    // An unset id leaves the title, the stored organization and a running request untouched.
    if (orgaId == -99999)
        return;
    // Name and id are kept because the timer repeats the query with them and a language change
    // rebuilds the title from the name.
    m_strOrgaName = orgaName;
    m_nOrgaId = orgaId;
    m_pTitle->setText(titleText());
    // The date is read for each query, so the first refresh after midnight asks for the new day.
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Storing the new handle also retires the previous request: if its reply comes later, event()
    // finds a different handle and drops it. Without a sender the handle becomes -1.
    m_nRequestHandle =
            m_fnSend ? m_fnSend(int(ZrpClient::instance()->getUserId()), orgaId, day, this) : -1;
    // While this is set, addSnapCount ignores new snapshots; the totals on display may still
    // belong to the previously chosen organization.
    m_bPending = true;
}

void SnapStatisticWidget::slot_querySnapStatistic()
{
    if (m_nOrgaId != -99999)
        querySnapStatisticOfOrga(m_nOrgaId, m_strOrgaName);
}

void SnapStatisticWidget::showCounts(int total, int overTemperature)
{
    m_pCircle->setData(total, overTemperature);
    m_pLabelTotal->setText(QString::number(total));
    m_pLabelOverTempNum->setText(QString::number(overTemperature));
}

void SnapStatisticWidget::addSnapCount(bool snapshot, bool overTemperature)
{
    // Negative totals mean that no answer has come in yet, so there is no base to count from.
    if (m_bPending || m_nTotal < 0 || m_nOverTemp < 0)
        return;
    // The two flags count independently. From 10 and 2, a call with both set gives 11 and 3, and
    // one with only the snapshot flag gives 11 and 2.
    if (snapshot)
        ++m_nTotal;
    if (overTemperature)
        ++m_nOverTemp;
    showCounts(m_nTotal, m_nOverTemp);
}

bool SnapStatisticWidget::event(QEvent *event)
{
    if (!event) {
        qDebug() << "SnapStatisticWidget::event, event is NULL!";
        return false;
    }
    // Only the platform's reply event is handled here; paint, resize and the other widget events
    // must reach QWidget or the page would stop working.
    if (int(event->type()) != int(kZRPAsyncMessageRecvEventType))
        return QWidget::event(event);
    auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(event);
    if (!reply)
        return QWidget::event(event);
    // A reply to a superseded request is consumed without being shown, so a slow answer for one
    // organization cannot overwrite the counts of the one chosen after it.
    if (reply->getRequestHandle() != m_nRequestHandle) {
        qWarning() << "FormConfigSetWidget::event reqHandle mis match!" << m_nRequestHandle << " "
                   << reply->getRequestHandle();
        event->accept();
        return true;
    }
    // On an error code the operator gets the translated message, and the counts shown before stay
    // on the page.
    if (reply->getResultCode() != 0) {
        KtMessageBoxFlowDownWidget::showMessage(
                ZRPErrorCodeTranslator::instance()->translate(reply->getResultCode()), this,
                KtMessageBoxFlowDownWidget::MessageWarning);
        event->accept();
        return true;
    }
    // A zero result code does not guarantee a response object, so this is tested before the cast
    // below and reported as a timeout.
    if (!reply->getResponse()) {
        qWarning() << "FormConfigSetWidget::event respMsg is NULL";
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::text(QStringLiteral("TK_SDKTimeout")), this,
                KtMessageBoxFlowDownWidget::MessageWarning);
        event->accept();
        return true;
    }
    if (auto *answer = dynamic_cast<ParlexGetRealTimeTempSnapStatisticsOfOrgaResponseMessage *>(
                reply->getResponse())) {
        // The platform's counts replace the totals, including what addSnapCount had added, so
        // local counting does not drift beyond the next answer.
        m_nTotal = answer->total_snapshot_count;
        m_nOverTemp = answer->over_temperature_snapshot_count;
        showCounts(m_nTotal, m_nOverTemp);
        // Cleared after the totals are set, so the next addSnapCount builds on the fresh numbers.
        m_bPending = false;
    }
    return QWidget::event(event);
}

#include "moc_SnapStatisticWidget.cpp"
