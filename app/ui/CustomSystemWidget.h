#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QTimer;
class SystemLoadSource;

// Round status-bar gauge: the higher of CPU and memory load in percent, polled once
// a second; the level turns orange above 60 %.
class CustomSystemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomSystemWidget(QWidget *parent = nullptr);
    ~CustomSystemWidget() override;

    int load() const { return m_nLoad; }
    static QColor levelColor(int load);
    // The shown value for the figures of one poll; -1 when the poll changes nothing.
    static int loadFromFigures(unsigned cpuLoad, unsigned memTotal, unsigned memInUse);
    // The figure's font: half the widget's height, smaller where the figure is wider than
    // the disc it is drawn on.
    static QFont figureFont(QFont font, const QString &figure, int discWidth, int height);

public slots:
    void getSystemInfo();

signals:
    void signalEnterSystemWidget();
    void signalLeaveSystemWidget();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_nLoad = 0;
    QTimer *m_pTimer = nullptr;
    SystemLoadSource *m_pSource = nullptr;
};
