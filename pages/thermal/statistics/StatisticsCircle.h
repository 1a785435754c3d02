#pragma once

#include <QWidget>

class QVBoxLayout;

// A ring with the total in its middle and a red arc for the part's share of the total.
class StatisticsCircle : public QWidget
{
    Q_OBJECT
public:
    explicit StatisticsCircle(QWidget *parent = nullptr);

    void setData(int total, int part);
    void setCaption(const QString &caption);
    int total() const { return m_nTotal; }
    int part() const { return m_nPart; }
    QString caption() const { return m_strCaption; }
    // The red arc's span in sixteenths of a degree (0 without a total).
    static int arcSpan(int total, int part);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_pLayout = nullptr;
    int m_nTotal = 0;
    int m_nPart = 0;
    QString m_strCaption;
};
