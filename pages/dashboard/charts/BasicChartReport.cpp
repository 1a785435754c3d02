// The chart page's report: its charts and their titles drawn for a white A4 page (dark texts,
// light grid lines), without the page's controls, and its export to a PDF file.

#include "pages/dashboard/charts/BasicChart.h"
#include "widgets/combo/KtComboBoxWithTree.h"

#include <memory>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>

using namespace QtCharts;

namespace {

// The report is laid out on a page this many units wide, whatever the device.
constexpr qreal kReportWidth = 1000;
constexpr qreal kBarChartHeight = 400;
constexpr qreal kDetailChartHeight = 330;
constexpr qreal kTitleGap = 12;
const QColor kReportText(0x1F, 0x23, 0x29);
const QColor kReportMuted(0x5F, 0x66, 0x70);
const QColor kReportGrid(0xD0, 0xD3, 0xD8);

QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().simplified();
}

QFont reportFont(int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Draws one line of text at the top of `y` and moves `y` below it.
void drawLine(QPainter &painter, qreal &y, const QString &text, const QFont &font,
              const QColor &colour)
{
    if (text.isEmpty())
        return;
    painter.setFont(font);
    painter.setPen(colour);
    const QFontMetricsF metrics(font, painter.device());
    const QRectF box(0, y, kReportWidth, metrics.height() * 1.3);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(text, Qt::ElideRight, kReportWidth));
    y += box.height();
}

// The screen's charts are drawn light on a dark page: on paper their texts turn dark and their
// grid lines light; nothing moves, so the picture is the data as it stands.
void printStyle(QChart *chart)
{
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->legend()->setLabelColor(kReportText);
    for (QAbstractAxis *axis : chart->axes()) {
        axis->setLabelsColor(kReportMuted);
        if (axis->isGridLineVisible())
            axis->setGridLinePen(QPen(kReportGrid, 1, Qt::DashLine));
    }
}

// Lays the chart out at the target's size and draws it there; the chart is deleted after.
void drawChart(QPainter &painter, QChart *chart, const QRectF &target)
{
    QGraphicsScene scene;
    scene.addItem(chart); // owned by the scene from now on
    printStyle(chart);
    const QRectF area(QPointF(0, 0), target.size());
    chart->setGeometry(area);
    if (chart->layout())
        chart->layout()->activate();
    scene.setSceneRect(area);
    scene.render(&painter, target, area, Qt::IgnoreAspectRatio);
}

} // namespace

QStringList BasicChart::reportTexts()
{
    QStringList heading;
    if (!ui->comboBox->isHidden() && !ui->comboBox->currentText().isEmpty())
        heading << ui->comboBox->currentText();
    if (!ui->comboBoxOrgType->isHidden() && !ui->comboBoxOrgType->currentText().isEmpty())
        heading << ui->comboBoxOrgType->currentText();
    heading << ui->lineEdit->text() << getTimeGrainText(m_timeGrain);
    return heading;
}

void BasicChart::drawReport(QPainter &painter, const QRectF &page)
{
    // Built afresh from the lists: still, whatever the screen's animations are doing, and with
    // bar labels wrapped to the report's width. The builders write the titles of the page's
    // labels (and the donut's forgets the bar of the traffic pages): the titles the operator
    // reads, and the bar chosen, are kept and put back.
    QLabel *const labels[] = {ui->labelBarChartTitle, ui->labelLineChartTitle,
                              ui->labelPieChartTitle};
    QStringList titles;
    for (QLabel *label : labels)
        titles << label->text();
    const QString selected = m_selectedBarName;
    const bool twoSets = hasTwoBarSets(m_serviceType);
    m_categoryRoom = int(kReportWidth);
    std::unique_ptr<QChart> bars(twoSets ? createTwoSetBarChart() : createBarChart());
    m_categoryRoom = 0;
    std::unique_ptr<QChart> line(twoSets ? createTwoLineChart() : createLineChart());
    std::unique_ptr<QChart> pie(hasPieChart(m_serviceType) ? createPieChart() : nullptr);
    m_selectedBarName = selected;
    for (int i = 0; i < 3; ++i) {
        if (titles.at(i).isEmpty()) // nothing shown yet: the report takes the built title
            titles[i] = labels[i]->text();
        else
            labels[i]->setText(titles.at(i));
    }

    painter.save();
    painter.translate(page.topLeft());
    const qreal scale = page.width() / kReportWidth;
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    qreal y = 0;
    drawLine(painter, y, plainText(titles.at(0)), reportFont(22, true), kReportText);
    drawLine(painter, y, reportTexts().join(QStringLiteral("  \u00B7  ")), reportFont(14, false),
             kReportMuted);
    y += kTitleGap;
    drawChart(painter, bars.release(), QRectF(0, y, kReportWidth, kBarChartHeight));
    y += kBarChartHeight + 2 * kTitleGap;
    drawLine(painter, y, plainText(titles.at(1)), reportFont(16, true), kReportText);
    drawChart(painter, line.release(), QRectF(0, y, kReportWidth, kDetailChartHeight));
    y += kDetailChartHeight + 2 * kTitleGap;
    if (pie) {
        QString title = plainText(titles.at(2));
        const int total = sumValues(getValueList(m_pieDataList));
        if (total > 0)
            title += QStringLiteral("  \u00B7  ") + tk("TK_PageTotalSize") + QLatin1Char(' ') +
                    totalText(total);
        drawLine(painter, y, title, reportFont(16, true), kReportText);
        drawChart(painter, pie.release(), QRectF(0, y, kReportWidth, kDetailChartHeight));
    }
    painter.restore();
}

QString BasicChart::exportFolder()
{
    // The user's documents, or home where there is no such folder: never the working folder,
    // which is the program's own (a dialog given a folder that does not exist starts there).
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

BasicChart::ExportResult BasicChart::exportChartsToPdf()
{
    const QString defaultName =
            QStringLiteral("StatisticCharts_%1")
                    .arg(now().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"))) +
            QStringLiteral(".pdf");
    const QString proposed = QDir(exportFolder()).filePath(defaultName);
    const QString chosen = m_exportPathChooser
            ? m_exportPathChooser(defaultName)
            : QFileDialog::getSaveFileName(this, QStringLiteral("data statistics report"), proposed,
                                           QStringLiteral("*.pdf"));
    if (chosen.isEmpty())
        return ExportResult::Cancelled;
    return exportChartsToFile(chosen) ? ExportResult::Written : ExportResult::Failed;
}

bool BasicChart::exportChartsToFile(const QString &fileName)
{
    QString name = fileName;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".pdf");
    m_strLastExportFile = name;
    m_strLastExportError.clear();
    // Written beside the target and renamed over it once complete: a failure leaves a file
    // already there as it was.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "BasicChart::exportChartsToFile cannot open" << name << file.errorString();
        const QFileInfo info(name);
        const QString folder = QDir::toNativeSeparators(info.absolutePath());
        if (!QFileInfo(info.absolutePath()).isDir())
            m_strLastExportError = tk("TK_SheetNoFolder").replace(QStringLiteral("%1"), folder);
        else if (info.isDir())
            m_strLastExportError =
                    tk("TK_SheetIsFolder")
                            .replace(QStringLiteral("%1"), QDir::toNativeSeparators(name));
        else
            m_strLastExportError = file.errorString();
        return false;
    }
    bool drawn = false;
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        writer.setTitle(plainText(ui->labelBarChartTitle->text()));
        QPainter painter;
        if (painter.begin(&writer)) {
            const QRect area = painter.viewport();
            if (area.width() > 0) {
                drawReport(painter, QRectF(area));
                drawn = true;
            }
            drawn = painter.end() && drawn;
        }
    }
    if (!drawn || !file.commit()) {
        // The save file, never committed, goes with it: a file already there is kept.
        qWarning() << "BasicChart::exportChartsToFile cannot write" << name << file.errorString();
        m_strLastExportError = file.errorString();
        return false;
    }
    return true;
}
