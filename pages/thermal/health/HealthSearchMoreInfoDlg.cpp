/*
 * Shows one person's archive above a temperature chart and turns what is shown into an HTML sheet
 * for a printer or a PDF file. showArchive() fills the archive part first and loads the chart only
 * if that part still holds the same person. Both outputs take their HTML from currentSheet(),
 * which reads the archive back from the editor, has the chart saved as a picture and hands both to
 * buildArchiveHtml(). Export then goes through a file dialog and writePdf(), while printing lays
 * the same HTML out for the printer picked in the print dialog.
 */
#include "pages/thermal/health/HealthSearchMoreInfoDlg.h"

#include "app/events/NestedEventLoop.h"
#include "app/style/BaseHelper.h"
#include "pages/thermal/health/HealthArchiveText.h"
#include "pages/thermal/health/HealthBaseInfoWidget.h"
#include "pages/thermal/health/HealthChartViewWidget.h"
#include "pages/thermal/health/HealthForm.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/sheet/SheetFolder.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextDocument>
#include <QVBoxLayout>

HealthSearchMoreInfoDlg::HealthSearchMoreInfoDlg(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("HealthSearchMoreInfoDlg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(722, 700);
    auto *outer = new QVBoxLayout(this);
    auto *column = new QVBoxLayout();
    auto *top = new QHBoxLayout();
    m_pTitle = HealthForm::label(this, "labelTitle");
    top->addWidget(m_pTitle);
    top->addStretch(1);
    m_pClose = HealthForm::closeButton(this, "pushButton");
    m_pClose->setMinimumSize(30, 30);
    top->addWidget(m_pClose);
    column->addLayout(top);
    m_pBaseInfo = new HealthBaseInfoWidget(this);
    m_pBaseInfo->setObjectName(QStringLiteral("widgetBaseInfo"));
    column->addWidget(m_pBaseInfo, 2);
    m_pChart = new HealthChartViewWidget(this);
    m_pChart->setObjectName(QStringLiteral("widgetChartView"));
    m_pChart->setMinimumHeight(280);
    column->addWidget(m_pChart, 3);
    m_pLine = HealthForm::rule(this, "line");
    column->addWidget(m_pLine);
    auto *bottom = new QHBoxLayout();
    bottom->addStretch(1);
    m_pPrint = new QPushButton(this);
    m_pPrint->setObjectName(QStringLiteral("pushButtonPrint"));
    m_pPrint->setMinimumWidth(80);
    bottom->addWidget(m_pPrint);
    m_pExport = new QPushButton(this);
    m_pExport->setObjectName(QStringLiteral("pushButtonHealthExport"));
    m_pExport->setMinimumWidth(80);
    bottom->addWidget(m_pExport);
    column->addLayout(bottom);
    outer->addLayout(column);
    // The slots are connected by hand although their names follow Qt's on_<object>_<signal>
    // pattern. Calling QMetaObject::connectSlotsByName() here as well would connect the print and
    // export buttons twice, so one click would run the slot two times.
    connect(m_pClose, &QPushButton::clicked, this, &HealthSearchMoreInfoDlg::on_pushButton_clicked);
    connect(m_pPrint, &QPushButton::clicked, this,
            &HealthSearchMoreInfoDlg::on_pushButtonPrint_clicked);
    connect(m_pExport, &QPushButton::clicked, this,
            &HealthSearchMoreInfoDlg::on_pushButtonHealthExport_clicked);
    // Marks the dialog as explicitly hidden, so it does not come up along with its parent;
    // showArchive() brings it up.
    hide();
    // Has to come last, because initForm() uses the widgets made above without checking them.
    // Called from a constructor, the virtual call runs this class's version even if a subclass
    // overrides it.
    initForm();
}

void HealthSearchMoreInfoDlg::initForm()
{
    m_pBaseInfo->setCompactMode();
    BaseHelper::setWidgetStyle(m_pPrint, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pExport, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pClose, BaseHelper::StyleLightButton);
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    retranslateTexts();
    // Replaces the 722 x 700 set in the constructor, so the dialog starts out at 1200 x 650.
    resize(1200, 650);
}

void HealthSearchMoreInfoDlg::retranslateTexts()
{
    setWindowTitle(QStringLiteral("Form"));
    m_pTitle->setText(HealthArchiveText::tr("TK_HealthArchive"));
    m_pPrint->setText(HealthArchiveText::tr("TK_Print"));
    m_pExport->setText(HealthArchiveText::tr("TK_Export"));
}

void HealthSearchMoreInfoDlg::doCancel()
{
    closeDialog();
}

// Can be called again while an earlier call still waits for its answer, since the same dialog
// serves one person after another. Both parts are emptied before the first request goes out.
void HealthSearchMoreInfoDlg::showArchive(int personId)
{
    showInCenter();
    // Neither part keeps the person shown before while the other one's answer is awaited.
    m_pChart->clearChart();
    m_pBaseInfo->clearShowData();
    // Loading the archive may let other events run, and the dialog can be destroyed meanwhile; the
    // guarded pointer is therefore tested before a member is touched.
    QPointer<HealthSearchMoreInfoDlg> self(this);
    m_pBaseInfo->loadHealthArchive(personId);
    // Suppose person 5 is still loading when person 9 is opened. Once the call for 5 returns,
    // personId() gives 9, so the chart of 5 is not requested over that of 9.
    if (self && m_pBaseInfo->personId() == personId)
        m_pChart->loadPersonTemperature(personId);
}

// Works from its arguments and the translated texts alone, without reading the dialog. The rows
// are put together by hand: a <tr> opened at the end of one step is closed by a later one, so
// moving a line means checking the tags around it.
QString HealthSearchMoreInfoDlg::buildArchiveHtml(const ParlexHealthArchiveInfo &archive,
                                                  const QString &facePicture,
                                                  const QString &chartPicture)
{
    using T = HealthArchiveText;
    auto esc = [](const QString &v) { return v.toHtmlEscaped(); };
    // Archive strings are read as UTF-8 and then escaped, so a name such as "A<B" prints as typed
    // instead of opening a tag.
    auto text = [&esc](const std::string &v) { return esc(QString::fromStdString(v)); };
    auto label = [&esc](const char *key) {
        return QStringLiteral("<td>%1:</td>").arg(esc(T::tr(key)));
    };
    // Expects text that is escaped already; raw text must pass through esc() or text() first.
    // Escaping again in here would print "&amp;lt;" for a "<".
    auto value = [](const QString &escaped) { return QStringLiteral("<td>%1</td>").arg(escaped); };
    const QString crlf = QStringLiteral("\r\n");
    QString html;
    html += QStringLiteral("<!DOCTYPE html>") + crlf + QStringLiteral("<html>") + crlf +
            QStringLiteral("<body>") + crlf;
    html += QStringLiteral("<h2 align=left><font color=black>%1</font></h2>")
                    .arg(esc(T::tr("TK_HealthArchive"))) +
            crlf;
    const QString table =
            QStringLiteral("<table width=700 height=140 border=0 cellspacing=30>") + crlf;
    html += table + QStringLiteral("  <tr>") + crlf;
    // The picture cell spans three rows, which are the ones that follow: name and gender, birthday
    // and ID card, class and creation time. Adding or removing a row in this table means changing
    // the rowspan too.
    html += QStringLiteral("    <th rowspan=3><img src=\"%1\" width=100 height=100></th>")
                    .arg(esc(facePicture)) +
            crlf;
    html += QStringLiteral("    ") + label("TK_Name") + value(text(archive.get_name())) + crlf;
    html += QStringLiteral("    ") + label("TK_Gender") +
            value(esc(T::genderText(archive.get_gender()))) + QStringLiteral("</tr>") + crlf +
            QStringLiteral("  <tr>") + crlf;
    html += QStringLiteral("    ") + label("TK_Birthday") +
            value(esc(T::head(archive.get_birthday(), 10))) + crlf;
    html += QStringLiteral("    ") + label("TK_IDcard") +
            value(text(archive.get_id_card_number())) + QStringLiteral("</tr>") + crlf +
            QStringLiteral("  <tr>") + crlf;
    html += QStringLiteral("    ") + label("TK_Class") +
            value(esc(T::classText(archive.get_person_group_id()))) + crlf;
    html += QStringLiteral("    ") + label("TK_CreatTime") +
            value(esc(T::head(archive.get_creation_time(), 10))) + QStringLiteral("</tr>") + crlf +
            QStringLiteral("</table>") + crlf;
    html += QStringLiteral("<h4><font color=black>%1</font></h4>")
                    .arg(esc(T::tr("TK_BodyExamData"))) +
            crlf;
    html += table + QStringLiteral("  <tr>") + crlf;
    ParlexBodyExamInfo exam;
    // Without an examination exam keeps its initial values, and hasExam blanks the cells below so
    // that those values are not printed as measurements.
    const bool hasExam = T::firstExam(archive, exam);
    // The label stays and its cell is left empty when there is no examination, so the table keeps
    // its shape. The number is formatted by the caller before this test, so measureText() runs in
    // both cases.
    auto unitValue = [&value](bool has, const QString &number, const char *unit) {
        return has ? QStringLiteral("<td>%1%2</td>").arg(number, QLatin1String(unit))
                   : value(QString());
    };
    html += QStringLiteral("    ") + label("TK_Height") +
            unitValue(hasExam, T::measureText(double(exam.get_height())), "cm") + crlf;
    html += QStringLiteral("    ") + label("TK_Weight") +
            unitValue(hasExam, T::measureText(double(exam.get_weight())), "kg") + crlf;
    html += QStringLiteral("    ") + label("TK_Sight") +
            value(hasExam ? esc(T::sightText(exam.get_left_eyesight(), exam.get_right_eyesight()))
                          : QString()) +
            QStringLiteral("</tr>") + crlf;
    html += QStringLiteral("  <tr>") + label("TK_ImportantIllness") +
            value(hasExam ? text(exam.get_important_illnesses()) : QString()) +
            QStringLiteral("</tr>") + crlf;
    html += QStringLiteral("  <tr>") + label("TK_FamilyIllness") +
            value(hasExam ? text(exam.get_family_illnesses()) : QString()) +
            QStringLiteral("</tr>") + crlf + QStringLiteral("</table>") + crlf +
            QStringLiteral("<br>") + crlf;
    html += QStringLiteral("<h4><font color=black>%1</font></h4>")
                    .arg(esc(T::tr("TK_TempChartView"))) +
            QStringLiteral("<br>") + crlf;
    // With no chart path the heading above still prints, followed by no image tag.
    if (!chartPicture.isEmpty())
        html += QStringLiteral("<img src=\"%1\" width=700 height=320>").arg(esc(chartPicture)) +
                crlf;
    html += QStringLiteral("</body>") + crlf + QStringLiteral("</html>") + crlf;
    return html;
}

// The face path and the archive are filled in by reference. The chart picture is saved anew on
// each call, so the sheet shows the chart as it stands now; if that fails, the warning comes up
// and the sheet is still returned.
QString HealthSearchMoreInfoDlg::currentSheet()
{
    QString face;
    ParlexHealthArchiveInfo archive;
    m_pBaseInfo->getCurrentArchive(face, archive);
    const QString chart = m_pChart->saveChartPicture();
    if (chart.isEmpty())
        KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_TrendPictureFailed"),
                                                this, KtMessageBoxFlowDownWidget::MessageWarning);
    return buildArchiveHtml(archive, face, chart);
}

// "report" becomes "report.pdf", while "report.txt" is kept. Only the last part of the path
// counts, so a dot in a folder name does not pass for a suffix.
QString HealthSearchMoreInfoDlg::pdfFileName(const QString &chosen)
{
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".pdf") : chosen;
}

bool HealthSearchMoreInfoDlg::writePdf(const QString &html, const QString &fileName)
{
    // Written beside the chosen file and renamed over it once complete: a report that cannot
    // be written leaves a file already there as it was.
    QSaveFile file(fileName);
    // Returning from here on without commit() makes QSaveFile throw its temporary file away.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The inner block ends the writer and the document before the size is checked and the file
        // committed, so nothing still writes to the file at that point.
        QPdfWriter writer(&file);
        // The resolution is set before the page size is worked out from it. At 96 dpi an A4 page
        // is about 794 pixels wide before margins, which suits the 700 pixel wide tables; at the
        // much finer default of QPdfWriter they would cover a small part of the page.
        writer.setResolution(QPrinter(QPrinter::ScreenResolution).resolution());
        QTextDocument document;
        document.setHtml(html);
        document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
        document.print(&writer);
    }
    // An empty file counts as a failure and is not committed.
    return file.size() > 0 && file.commit();
}

QString HealthSearchMoreInfoDlg::exportPdf()
{
    // The sheet is built before the file dialog opens, so the report holds what was shown at the
    // click. A warning about the chart picture can therefore appear even if the user then cancels.
    const QString html = currentSheet();
    const QString chosen = QFileDialog::getSaveFileName(
            this, HealthArchiveText::tr("TK_ExportHealthReport"),
            QDir(SheetFolder::userFolder()).filePath(QStringLiteral("HealthArchive")),
            QStringLiteral("*.pdf"));
    if (chosen.isEmpty())
        return QString();
    const QString fileName = pdfFileName(chosen);
    if (!writePdf(html, fileName)) {
        qWarning() << "HealthSearchMoreInfoDlg::exportPdf cannot write" << fileName;
        KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_ExportFailed") +
                                                        QStringLiteral(": ") +
                                                        QDir::toNativeSeparators(fileName),
                                                this, KtMessageBoxFlowDownWidget::MessageWarning);
        // Cancelling and failing both give an empty string; the failure has been shown by now, so
        // the caller has nothing to add.
        return QString();
    }
    return fileName;
}

void HealthSearchMoreInfoDlg::on_pushButtonHealthExport_clicked()
{
    const QString written = exportPdf();
    if (!written.isEmpty())
        KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_ExportSuccess") +
                                                        QStringLiteral(": ") +
                                                        QDir::toNativeSeparators(written),
                                                this, KtMessageBoxFlowDownWidget::MessageSuccess);
}

void HealthSearchMoreInfoDlg::on_pushButtonPrint_clicked()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setOutputFormat(QPrinter::NativeFormat);
    // The dialog works directly on this printer object, so the checks and the printing below use
    // the printer and settings chosen there.
    QPrintDialog dialog(&printer, this);
    {
        // Covers just the time the dialog is open; it ends with the block, also when the user
        // cancels and the function returns from inside.
        NestedEventLoop::Scope nested;
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    if (printer.printerName().isEmpty()) {
        KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_NoPrinter"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    const QPrinter::PrinterState state = printer.printerState();
    // An idle printer passes; one that is busy, aborted or in error is refused before a sheet is
    // built.
    if (state == QPrinter::Active || state == QPrinter::Aborted || state == QPrinter::Error) {
        KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_PrinterStatusError"),
                                                this, KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    QTextDocument document;
    // Built after the checks, so no chart picture is saved when nothing can be printed.
    document.setHtml(currentSheet());
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // A high-resolution printer has far more pixels than the sheet's fixed widths expect, so the
    // page is laid out at a sixth of its size and scaled up when printed. At 600 dpi a printable
    // width of 4800 pixels gives 800 units, enough for the 700 wide tables and chart.
    document.setPageSize(QSizeF(page.width() / 6, page.height() / 6));
    document.print(&printer);
}

void HealthSearchMoreInfoDlg::on_pushButton_clicked()
{
    closeDialog();
}

#include "moc_HealthSearchMoreInfoDlg.cpp"
