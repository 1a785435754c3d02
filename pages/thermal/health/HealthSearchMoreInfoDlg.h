#pragma once

#include "platform/parlex/generated/ParlexThermal.h"
#include "widgets/dialog/KtDialog.h"

class HealthBaseInfoWidget;
class HealthChartViewWidget;
class QFrame;
class QLabel;
class QPushButton;

// The health archive of one person (the archive editor in compact mode above the trend
// chart), printed as a sheet or saved as a PDF file. Made once by the search page and reused.
class HealthSearchMoreInfoDlg : public KtDialog
{
    Q_OBJECT
public:
    explicit HealthSearchMoreInfoDlg(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override { }
    void doCancel() override;

    void showArchive(int personId);
    // Asks for a file and writes the report there: the file written, or empty (cancelled, or
    // the failure shown).
    QString exportPdf();

    // The sheet: every value escaped; without a chart picture path the chart is left out.
    static QString buildArchiveHtml(const ParlexHealthArchiveInfo &archive,
                                    const QString &facePicture, const QString &chartPicture);
    // The chosen PDF name with ".pdf" added when it has no suffix.
    static QString pdfFileName(const QString &chosen);
    // Writes the sheet as a PDF file; an existing file of that name is replaced only once the
    // new one is complete.
    static bool writePdf(const QString &html, const QString &fileName);

    HealthBaseInfoWidget *baseInfo() const { return m_pBaseInfo; }
    HealthChartViewWidget *chartView() const { return m_pChart; }

public slots:
    void on_pushButtonPrint_clicked();
    void on_pushButtonHealthExport_clicked();
    void on_pushButton_clicked();

private:
    // The sheet of what the editor shows, with a fresh chart picture (a picture that cannot
    // be written is reported and left out).
    QString currentSheet();

    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    HealthBaseInfoWidget *m_pBaseInfo = nullptr;
    HealthChartViewWidget *m_pChart = nullptr;
    QFrame *m_pLine = nullptr;
    QPushButton *m_pPrint = nullptr;
    QPushButton *m_pExport = nullptr;
};
