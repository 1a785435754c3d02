#pragma once

#include "serverlink/thermal/SnapComparesMessage.h"

#include <QList>
#include <QObject>

#include <functional>

class QTimer;

// The finished results a live preview page has yet to put up: they go up one per turn of the
// event loop, so that a burst of finished downloads never holds the interface. Past its
// capacity the oldest waiting result is dropped (it would only be pushed out again).
class PreviewResultQueue : public QObject
{
    Q_OBJECT
public:
    using Show = std::function<void(const SnapComparesMessage &result)>;

    PreviewResultQueue(int capacity, Show show, QObject *parent = nullptr);

    void add(const SnapComparesMessage &result);
    // Every waiting result away.
    void clear();
    int size() const { return m_listWaiting.size(); }

private:
    void showNext();

    int m_nCapacity = 0;
    Show m_fnShow;
    QList<SnapComparesMessage> m_listWaiting;
    QTimer *m_pShowTimer = nullptr;
};
