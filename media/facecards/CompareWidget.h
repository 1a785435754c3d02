#pragma once

#include "app/ui/BaseWidget.h"
#include "serverlink/thermal/SnapComparesMessage.h"

#include <functional>
#include <QSize>

class QListWidget;
class QVBoxLayout;

// The column of comparison cards of the live previews: the newest card on top, at most 30.
// Besides its own comparison cards (addCompareCard) it takes any card widget a page makes
// (addCard), such as the attendance page's cards, which then follow the card size.
class CompareWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit CompareWidget(QWidget *parent = nullptr);
    ~CompareWidget() override;

    void addCompareCard(const SnapComparesMessage &result);
    // Puts a card made by its caller at the top (the list takes it over); it gets the current
    // card size as fixed size.
    void addCard(QWidget *card);
    void setCardSize(int kind);
    void setHScrollBarEnabled(bool enabled);

    QSize cardSize() const { return QSize(m_nCardWidth, m_nCardHeight); }
    int count() const;
    QWidget *cardAt(int row) const;
    QListWidget *listWidget() const { return m_pListWidget; }

    static constexpr int kMaxCount = 30;

signals:
    void signalStopRefresh();
    void signalRefresh();
    void signalSearch(QString url);
    void attendanceSuccess(QString name, QString time, int type);
    void faceRecognitionSuccess(QString name, QString temp, int p_nTemperatureState, QString time,
                                int p_nArchiveGroupID);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void dropOldest();
    void insertTop(QWidget *card, const QSize &hint);

    QVBoxLayout *m_pLayout = nullptr;
    QListWidget *m_pListWidget = nullptr;
    int m_nCardWidth = 336;
    int m_nCardHeight = 156;
};
