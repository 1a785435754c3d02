#pragma once

#include "app/ui/BaseWidget.h"

#include <memory>
#include <QList>
#include <QtCharts/QChartGlobal>

QT_CHARTS_BEGIN_NAMESPACE
class QChartView;
class QPieSeries;
class QPieSlice;
QT_CHARTS_END_NAMESPACE

class QLabel;
class ServerPageLink;
class UsePercentLabel;
class WaitingState;

// The load of the computer a server runs on: CPU and memory as two rings, each split into
// the server's own share, everything else and what is free, with the total in the centre and
// a legend under each. Hands the server's run-environment code on with every refresh.
class PerformanceInServWidget : public BaseWidget
{
    Q_OBJECT
public:
    struct MemoryFigures
    {
        int used = 0; ///< u: per cent of the total in use
        int own = 0; ///< v: per cent taken by the server
        QList<int> slices; ///< v, u - v, 100 - u
        QList<int> megabytes; ///< S, U - S, T - U
    };

    explicit PerformanceInServWidget(QWidget *parent = nullptr);
    ~PerformanceInServWidget() override;

    // Queries the payload again; nothing before the charts were built.
    void updatePerformance();

    // Figures and texts, pure.
    static QList<int> cpuSlices(int total, int own);
    static MemoryFigures memoryFigures(int total, int used, int own);
    static QString cpuLabel(const QString &name, int percent);
    static QString memoryLabel(const QString &name, int percent, int megabytes);
    static QString percentHtml(int fontSize, const QString &colour, int percent);
    static QString memoryInfoText(int total, int used);

    bool chartsBuilt() const { return m_pCpuView != nullptr; }
    QString legendText(bool memory, int row) const;
    WaitingState *figuresWait() const { return m_pWait; }
    QString centreText(bool memory) const;

signals:
    void iauRunEnvUpdate(int value);

public slots:
    void slotServerUIDChanged(QString strServName, QString strUID);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slotPieSelected(QtCharts::QPieSlice *pieSlice, bool state);

private:
    void updateTitleTexts();
    void fillCpu(int total, int own, bool build);
    void fillMemory(int total, int used, int own, bool build);
    QtCharts::QChartView *createChart(QWidget *container, QtCharts::QPieSeries *series,
                                      QLabel *&centre);
    void showError(const QString &text);

    std::unique_ptr<ServerPageLink> m_pLink;
    QString m_strServerUID;
    QString m_strServName;
    QString m_strShownUID; // the server whose figures the charts show
    WaitingState *m_pWait = nullptr;
    QtCharts::QPieSeries *m_pCpuSeries = nullptr;
    QtCharts::QPieSeries *m_pMemorySeries = nullptr;
    QtCharts::QChartView *m_pCpuView = nullptr;
    QtCharts::QChartView *m_pMemoryView = nullptr;
    QLabel *m_pCpuCentre = nullptr;
    QLabel *m_pMemoryCentre = nullptr;

    QWidget *widgetCPU = nullptr;
    QWidget *widgetMemory = nullptr;
    QLabel *labelCpuUseTitle = nullptr;
    QLabel *labelMemoryUseTitle = nullptr;
    QWidget *widgetCpuView = nullptr;
    QWidget *widgetMemoryView = nullptr;
    UsePercentLabel *widgetLeftInfo = nullptr;
    UsePercentLabel *widgetRightInfo = nullptr;
};
