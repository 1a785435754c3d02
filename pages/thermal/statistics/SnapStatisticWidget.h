#pragma once

#include "app/ui/BaseWidget.h"

#include <functional>

class QLabel;
class QTimer;
class StatisticsCircle;

// Today's snapshot and over-temperature counts of one organization (with its
// sub-organizations), as two numbers and a ring. The counts come from an asynchronous
// platform request, sent for every chosen organization and every ten minutes; between two
// answers the page counts each new comparison of the organization's devices in.
class SnapStatisticWidget : public BaseWidget
{
    Q_OBJECT
public:
    // Sends the request for (user id, organization id, day text) to `receiver`; returns the
    // request handle. Tests replace it.
    using RequestSender =
            std::function<long(int userId, int orgaId, const QString &day, QObject *receiver)>;

    explicit SnapStatisticWidget(QWidget *parent = nullptr);
    ~SnapStatisticWidget() override;

    void initForm() override;
    void retranslateTexts() override;

    void querySnapStatisticOfOrga(int orgaId, QString orgaName);
    void addSnapCount(bool snapshot, bool overTemperature);

    void setRequestSender(RequestSender sender) { m_fnSend = std::move(sender); }
    int total() const { return m_nTotal; }
    int overTemperatureCount() const { return m_nOverTemp; }
    bool isRequestPending() const { return m_bPending; }
    long requestHandle() const { return m_nRequestHandle; }
    int orgaId() const { return m_nOrgaId; }
    QString titleText() const;
    StatisticsCircle *circle() const { return m_pCircle; }
    QLabel *labelTotal() const { return m_pLabelTotal; }
    QLabel *labelOverTempNum() const { return m_pLabelOverTempNum; }

public slots:
    void slot_querySnapStatistic();

protected:
    bool event(QEvent *event) override;

private:
    void showCounts(int total, int overTemperature);

    QLabel *m_pTitle = nullptr;
    StatisticsCircle *m_pCircle = nullptr;
    QLabel *m_pLabelTotalText = nullptr;
    QLabel *m_pLabelTotal = nullptr;
    QLabel *m_pLabelOverTempText = nullptr;
    QLabel *m_pLabelOverTempNum = nullptr;
    QTimer *m_pTimer = nullptr;
    QString m_strOrgaName;
    int m_nOrgaId = -99999;
    long m_nRequestHandle = -99999;
    int m_nTotal = -99999;
    int m_nOverTemp = -99999;
    bool m_bPending = false;
    RequestSender m_fnSend;
};
