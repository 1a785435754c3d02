/*
 * Draws the CPU and memory load of the chosen server as two pie rings with legends. The first
 * successful answer, requested in doAfterWidgetShow(), builds both charts; from then on
 * updatePerformance() refills the same series. fillCpu() and fillMemory() serve both paths and
 * tell them apart by their build flag. m_strServerUID is the server chosen and m_strShownUID the
 * one whose figures are drawn; comparing them decides whether old figures are veiled during a
 * request. Tickets of m_pWait drop answers that a later request has overtaken.
 */
#include "pages/system/servers/PerformanceInServWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/QssFormatHelper.h"
#include "pages/system/servers/ServerPageLink.h"
#include "pages/system/servers/UsePercentLabel.h"
#include "serverlink/WaitingState.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>

using namespace QtCharts;

namespace {

// Ring slices and legend rows share these colours, so each pair matches. The names with a dollar
// sign are style variables, looked up at each fill; the other two colours are fixed.
const char *const kOtherColour = "#2CACCE";
const char *const kFreeColour = "#5A5A5A";
const char *const kOwnColourVar = "$background_chart_color_1";
const char *const kWordColourVar = "$word_color_2";
constexpr int kCentreFontPx = 22;

QString perfText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Stacks title, chart area and legend in one framed widget. The three inner widgets are handed
// back through the reference parameters, the outer one as the result; all of them belong to the
// parent through Qt's object tree.
QWidget *panel(QWidget *parent, const char *name, QLabel *&title, const char *titleName,
               QWidget *&view, const char *viewName, UsePercentLabel *&legend,
               const char *legendName)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(w);
    layout->setSpacing(0);
    // Only the bottom margin is replaced; the other three keep the layout's defaults.
    QMargins m = layout->contentsMargins();
    m.setBottom(18);
    layout->setContentsMargins(m);
    title = new QLabel(w);
    title->setObjectName(QLatin1String(titleName));
    view = new QWidget(w);
    view->setObjectName(QLatin1String(viewName));
    legend = new UsePercentLabel(w);
    legend->setObjectName(QLatin1String(legendName));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(legend);
    row->addStretch(1);
    // The title takes just the height it needs, and the chart area gets five parts of the
    // remaining height to the legend's one.
    layout->addWidget(title, 0);
    layout->addWidget(view, 5);
    layout->addLayout(row, 1);
    return w;
}

} // namespace

PerformanceInServWidget::PerformanceInServWidget(QWidget *parent)
    : BaseWidget(parent)
    , m_pLink(ServerPageLink::create())
{
    setObjectName(QStringLiteral("PerformanceInServWidget"));
    setWindowTitle(QStringLiteral("Widget"));
    resize(535, 412);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout_3"));
    widgetCPU = panel(this, "widgetCPU", labelCpuUseTitle, "labelCpuUseTitle", widgetCpuView,
                      "widgetCpuView", widgetLeftInfo, "widgetLeftInfo");
    widgetMemory = panel(this, "widgetMemory", labelMemoryUseTitle, "labelMemoryUseTitle",
                         widgetMemoryView, "widgetMemoryView", widgetRightInfo, "widgetRightInfo");
    layout->addWidget(widgetCPU);
    layout->addWidget(widgetMemory);
    m_pWait = new WaitingState(this);
    // Needs the panels and titles created above, which it styles without testing for null.
    initForm();
}

// Defined here because the unique_ptr member needs the complete ServerPageLink to delete it, and
// the header only declares that class.
PerformanceInServWidget::~PerformanceInServWidget() = default;

// Splits 100 per cent into the server, other programs and the idle rest. With total 60 and own 25
// the slices are 25, 35 and 40. The own share is part of the total, so own must not exceed total
// for the middle slice to be valid.
QList<int> PerformanceInServWidget::cpuSlices(int total, int own)
{
    return {own, total - own, 100 - total};
}

// Turns megabytes into whole per cents, rounded down. With total 8000, used 3000 and own 1000 it
// gives used 37 and own 12, slices 12, 25 and 63, and megabytes 1000, 2000 and 5000.
PerformanceInServWidget::MemoryFigures PerformanceInServWidget::memoryFigures(int total, int used,
                                                                              int own)
{
    MemoryFigures f;
    // Without a positive total there is nothing to divide by; both lists stay empty, so a caller
    // must rule this out before indexing them.
    if (total <= 0)
        return f;
    // The product is formed in 64 bits because used * 100 leaves the int range from about 21.5
    // million MB on.
    f.used = int(qint64(used) * 100 / total);
    f.own = int(qint64(own) * 100 / total);
    // The slices are derived from the rounded percentages rather than from the megabytes, so they
    // add up to exactly 100.
    f.slices = {f.own, f.used - f.own, 100 - f.used};
    f.megabytes = {own, used - own, total - used};
    return f;
}

// The last per cent sign has no digit after it and stays as text: name "A" with 25 gives "A |
// 25%".
QString PerformanceInServWidget::cpuLabel(const QString &name, int percent)
{
    return QStringLiteral("%1 | %2%").arg(name).arg(percent);
}

// Name "A" with 12 and 1000 gives "A | 12% 1000 MB".
QString PerformanceInServWidget::memoryLabel(const QString &name, int percent, int megabytes)
{
    return QStringLiteral("%1 | %2% %3 MB").arg(name).arg(percent).arg(megabytes);
}

QString PerformanceInServWidget::percentHtml(int fontSize, const QString &colour, int percent)
{
    // The arguments are applied to each literal before the pieces are joined. Both literals can
    // therefore use marker 1: the first receives the font size, the second the percentage.
    return QStringLiteral("<html><head><style>font{ font-size:%1px; color:%2; white-space:pre; "
                          "line-height:20px}")
                   .arg(fontSize)
                   .arg(colour) +
            QString(35, QLatin1Char(' ')) +
            QStringLiteral("</style> </head> <body><font> %1%</font></body></html>").arg(percent);
}

QString PerformanceInServWidget::memoryInfoText(int total, int used)
{
    return perfText("TK_MemoryTotal") + QStringLiteral(" : ") + QString::number(total) +
            QStringLiteral(" MB  ") + perfText("TK_UsedSize") + QStringLiteral(" : ") +
            QString::number(used) + QStringLiteral(" MB");
}

QString PerformanceInServWidget::legendText(bool memory, int row) const
{
    return (memory ? widgetRightInfo : widgetLeftInfo)->itemText(row);
}

// Empty until the charts are built, since createChart() makes the centre labels.
QString PerformanceInServWidget::centreText(bool memory) const
{
    const QLabel *label = memory ? m_pMemoryCentre : m_pCpuCentre;
    return label ? label->text() : QString();
}

void PerformanceInServWidget::initForm()
{
    QssFormatHelper *qss = QssFormatHelper::instance();
    const QString panelStyle =
            QStringLiteral("QWidget{background-color:%1;}")
                    .arg(qss->getValue(QStringLiteral("$background_transparent_white_0_1")));
    widgetCPU->setStyleSheet(panelStyle);
    widgetMemory->setStyleSheet(panelStyle);
    // The chart areas are transparent so that the panel's tinted background shows through.
    widgetCpuView->setStyleSheet(QStringLiteral("QWidget{background-color:transparent;}"));
    widgetMemoryView->setStyleSheet(QStringLiteral("QWidget{background-color:transparent;}"));
    for (QLabel *title : {labelCpuUseTitle, labelMemoryUseTitle}) {
        QFont font = title->font();
        font.setPointSize(12);
        title->setFont(font);
        title->setAttribute(Qt::WA_TranslucentBackground);
        title->setStyleSheet(QStringLiteral("color:") +
                             qss->getValue(QLatin1String(kWordColourVar)));
        title->setMargin(20);
    }
    updateTitleTexts();
}

void PerformanceInServWidget::updateTitleTexts()
{
    labelCpuUseTitle->setText(perfText("TK_CpuUsePercent"));
    labelMemoryUseTitle->setText(perfText("TK_MemoryUsePercent"));
}

// The legend and slice labels contain translated words that are put together only while filling,
// so they change language with the next answer; the titles change at once.
void PerformanceInServWidget::retranslateTexts()
{
    updateTitleTexts();
    updatePerformance();
}

void PerformanceInServWidget::slotServerUIDChanged(QString strServName, QString strUID)
{
    // Both values are stored before anything else, because doAfterWidgetShow() and the later
    // refresh read them from the members.
    m_strServerUID = strUID;
    m_strServName = strServName;
    // Until a first answer has built the charts there is nothing to veil or refresh, so each
    // change of server tries the building path.
    if (!chartsBuilt()) {
        doAfterWidgetShow();
        return;
    }
    // The figures of the server shown before are veiled at once, and the chosen server's are
    // asked for once the panel's own request has left (the refresh timer may be far off).
    if (strUID != m_strShownUID) {
        m_pWait->setVeilsContent(true);
        m_pWait->begin([this] { updatePerformance(); });
        // The call runs on a later pass of the event loop and reads the uid then, so of several
        // quick choices the last one is queried. For the server already shown no request is sent
        // here; a changed name appears with the next refresh.
        QTimer::singleShot(0, this, &PerformanceInServWidget::updatePerformance);
    }
}

void PerformanceInServWidget::doAfterWidgetHide()
{
    m_bFirstShow = true;
}

void PerformanceInServWidget::showError(const QString &text)
{
    KtMessageBoxFlowDownWidget::showMessage(text, this, KtMessageBoxFlowDownWidget::MessageError);
}

// Takes one of three ways: nothing without a chosen server, a refresh when the charts exist,
// otherwise a first request that builds them.
void PerformanceInServWidget::doAfterWidgetShow()
{
    if (m_strServerUID.isEmpty() || m_strServName.isEmpty()) {
        qDebug() << "PerformanceInServWidget::doAfterWidgetShow m_strServerUID empty";
        return;
    }
    if (chartsBuilt()) {
        updatePerformance();
        return;
    }
    ParlexGetServerPayloadRequestMessage request;
    request.setUID(m_strServerUID.toStdString());
    ParlexGetServerPayloadResponseMessage response;
    // A failure leaves the charts unbuilt, so the next show or change of server tries to build
    // them again.
    if (!m_pLink->sendRequest(request, response)) {
        qDebug() << "PerformanceInServWidget::doAfterWidgetShow getServPayload error";
        showError(m_pLink->getErrorString());
        return;
    }
    const ParlexMemory &mem = response.memory_record;
    // Tested before anything is created, so that both charts come into being together or not at
    // all; chartsBuilt() looks at the CPU view alone and relies on this.
    if (mem.get_total_memory() <= 0) {
        qDebug() << "PerformanceInServWidget::doAfterWidgetShow data error";
        showError(QStringLiteral("data error"));
        return;
    }
    m_strShownUID = m_strServerUID;
    fillCpu(response.cpu_record.get_total_cpu_usage(), response.cpu_record.get_server_cpu_usage(),
            true);
    fillMemory(mem.get_total_memory(), mem.get_used_memory(), mem.get_server_memory(), true);
    // The null event means no real resize: the call only hides the legends of the new charts and
    // skips the base handler.
    resizeEvent(nullptr);
}

void PerformanceInServWidget::updatePerformance()
{
    if (!m_pCpuSeries || !m_pMemorySeries)
        return;
    // The figures of another server are veiled while the chosen one's are awaited (a refresh of
    // the server shown keeps its figures until the new ones came); the server chosen last takes
    // over, and a failure is said over the charts, with Retry.
    const QString uid = m_strServerUID;
    // The veil depends on whose figures are visible: they stay readable while the same server is
    // refreshed, but are hidden while another server is awaited.
    m_pWait->setVeilsContent(uid != m_strShownUID);
    const WaitingState::Ticket ticket = m_pWait->begin([this] { updatePerformance(); });
    QPointer<PerformanceInServWidget> self(this);
    ParlexGetServerPayloadRequestMessage request;
    request.setUID(uid.toStdString());
    ParlexGetServerPayloadResponseMessage response;
    const bool ok = m_pLink->sendRequest(request, response);
    // The guard comes first because the widget may be gone after the wait. An answer whose ticket
    // is no longer current is dropped without a message, as the later request reports for itself.
    if (!self || !m_pWait->isCurrent(ticket))
        return;
    if (!ok) {
        qDebug() << "PerformanceInServWidget::updatePerformance getServPayload error";
        m_pWait->fail(ticket, m_pLink->getErrorString());
        return;
    }
    m_pWait->finish(ticket);
    // Takes the local copy, which is the server this answer belongs to, even if the member was
    // changed during the wait.
    m_strShownUID = uid;
    fillCpu(response.cpu_record.get_total_cpu_usage(), response.cpu_record.get_server_cpu_usage(),
            false);
    const ParlexMemory &mem = response.memory_record;
    // By now the CPU ring is already updated; an unusable memory total leaves the memory ring as
    // it was and the signal below unsent.
    if (mem.get_total_memory() <= 0) {
        qDebug() << "PerformanceInServWidget::updatePerformance memory data error";
        showError(QStringLiteral("data error"));
        return;
    }
    fillMemory(mem.get_total_memory(), mem.get_used_memory(), mem.get_server_memory(), false);
    // Sent only after a complete refresh; the request that builds the charts does not emit it.
    emit iauRunEnvUpdate(response.run_environment_code);
}

// Writes the same three labels into the ring and the legend. total and own are percentages. With
// build false the series and centre label must already exist.
void PerformanceInServWidget::fillCpu(int total, int own, bool build)
{
    QssFormatHelper *qss = QssFormatHelper::instance();
    const QList<int> slices = cpuSlices(total, own);
    const QStringList labels {cpuLabel(m_strServName, slices.at(0)),
                              cpuLabel(perfText("TK_Other"), slices.at(1)),
                              cpuLabel(perfText("TK_Remain"), slices.at(2))};
    const QList<QColor> colours {qss->getColor(QLatin1String(kOwnColourVar)),
                                 QColor(QLatin1String(kOtherColour)),
                                 QColor(QLatin1String(kFreeColour))};
    if (build) {
        m_pCpuSeries = new QPieSeries(this);
        m_pCpuSeries->setHoleSize(0.55);
    }
    // Clearing deletes the old slices, so no pointer to a slice may be kept across a refresh.
    m_pCpuSeries->clear();
    for (int i = 0; i < 3; ++i)
        m_pCpuSeries->append(labels.at(i), slices.at(i))->setColor(colours.at(i));
    const QString ownColour = qss->getValue(QLatin1String(kOwnColourVar));
    widgetLeftInfo->setFirstItem(ownColour, labels.at(0));
    widgetLeftInfo->setSecondItem(QLatin1String(kOtherColour), labels.at(1));
    widgetLeftInfo->setThirdItem(QLatin1String(kFreeColour), labels.at(2));
    if (build) {
        widgetLeftInfo->setFourItem(QString(), QString(), 3);
        // createChart() also sets the centre label, so it has to run before the percentage is
        // written below.
        m_pCpuView = createChart(widgetCpuView, m_pCpuSeries, m_pCpuCentre);
    }
    m_pCpuCentre->setText(
            percentHtml(kCentreFontPx, qss->getValue(QLatin1String(kWordColourVar)), total));
}

// Expects total above zero, which both callers check; otherwise memoryFigures() returns empty
// lists and the indexing below would go out of range.
void PerformanceInServWidget::fillMemory(int total, int used, int own, bool build)
{
    QssFormatHelper *qss = QssFormatHelper::instance();
    const MemoryFigures f = memoryFigures(total, used, own);
    const QStringList labels {
            memoryLabel(m_strServName, f.slices.at(0), f.megabytes.at(0)),
            memoryLabel(perfText("TK_Other"), f.slices.at(1), f.megabytes.at(1)),
            memoryLabel(perfText("TK_Remain"), f.slices.at(2), f.megabytes.at(2))};
    const QList<QColor> colours {qss->getColor(QLatin1String(kOwnColourVar)),
                                 QColor(QLatin1String(kOtherColour)),
                                 QColor(QLatin1String(kFreeColour))};
    if (build) {
        m_pMemorySeries = new QPieSeries(this);
        m_pMemorySeries->setHoleSize(0.55);
    }
    m_pMemorySeries->clear();
    for (int i = 0; i < 3; ++i)
        m_pMemorySeries->append(labels.at(i), f.slices.at(i))->setColor(colours.at(i));
    const QString ownColour = qss->getValue(QLatin1String(kOwnColourVar));
    widgetRightInfo->setFirstItem(ownColour, labels.at(0));
    widgetRightInfo->setSecondItem(QLatin1String(kOtherColour), labels.at(1));
    widgetRightInfo->setThirdItem(QLatin1String(kFreeColour), labels.at(2));
    // The fourth legend row, blank for the CPU, carries the total and used megabytes here.
    widgetRightInfo->setFourItem(QString(), memoryInfoText(total, used), 3);
    if (build)
        m_pMemoryView = createChart(widgetMemoryView, m_pMemorySeries, m_pMemoryCentre);
    // The centre shows the whole used share, the sum of the first two slices: 12 + 25 = 37 in the
    // example at memoryFigures().
    m_pMemoryCentre->setText(
            percentHtml(kCentreFontPx, qss->getValue(QLatin1String(kWordColourVar)), f.used));
}

// Puts a chart view into the container and lays a label over the middle of the ring. It is meant
// to run once per container, since a widget can hold only one layout.
QChartView *PerformanceInServWidget::createChart(QWidget *container, QPieSeries *series,
                                                 QLabel *&centre)
{
    auto *view = new QChartView(container);
    view->setRenderHint(QPainter::Antialiasing);
    QChart *chart = view->chart();
    chart->addSeries(series); // the chart owns the series from here
    chart->setBackgroundVisible(false);
    chart->setBackgroundBrush(Qt::transparent);
    chart->legend()->setBackgroundVisible(false);
    chart->setAnimationOptions(QChart::SeriesAnimations);
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    centre = new QLabel(view);
    centre->setAttribute(Qt::WA_TranslucentBackground);
    centre->setAlignment(Qt::AlignCenter);
    centre->setFixedSize(80, 80);
    // A layout on the view itself keeps the fixed 80 by 80 label centred over the ring's hole at
    // every size.
    auto *centreLayout = new QHBoxLayout(view);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->addWidget(centre);
    connect(series, &QPieSeries::hovered, this, &PerformanceInServWidget::slotPieSelected);
    return view;
}

void PerformanceInServWidget::resizeEvent(QResizeEvent *event)
{
    qDebug() << "width=" << width() << "height=" << height();
    // The panels have their own legends, so the built-in ones are hidden. Before the charts exist
    // there is no view to ask, and resize events can arrive that early.
    if (chartsBuilt()) {
        m_pCpuView->chart()->legend()->hide();
        m_pMemoryView->chart()->legend()->hide();
    }
    if (event)
        BaseWidget::resizeEvent(event);
}

void PerformanceInServWidget::slotPieSelected(QPieSlice *pieSlice, bool state)
{
    if (!pieSlice)
        return;
    // The state is true when the mouse enters a slice and false when it leaves, so the same call
    // pulls the slice out with its label and puts it back.
    pieSlice->setExploded(state);
    pieSlice->setLabelColor(QColor(QStringLiteral("#FFFFFF")));
    // The slice moves out by a tenth of the pie's radius.
    pieSlice->setExplodeDistanceFactor(0.1);
    pieSlice->setLabelVisible(state);
}

#include "moc_PerformanceInServWidget.cpp"
