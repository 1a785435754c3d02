#pragma once

#include "app/ui/BaseWidget.h"

#include <functional>

// What the live view needs of the temperature-curve dialog of thermal channels. The dialog
// belongs to the body-temperature pages; they derive it from this class and register its
// creator at start-up. Until then no dialog opens.
class TemperatureCurveBase : public BaseWidget
{
    Q_OBJECT
public:
    using Creator = std::function<TemperatureCurveBase *(QWidget *parent)>;
    static void setCreator(Creator creator);
    // A new dialog with `parent`, or null when no creator is registered.
    static TemperatureCurveBase *create(QWidget *parent);

    explicit TemperatureCurveBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Dialog);
    ~TemperatureCurveBase() override;

    virtual void setChannelUid(int channelId) { m_nChannelId = channelId; }
    int channelUid() const { return m_nChannelId; }

signals:
    void closeWiget(int channelId);

protected:
    int m_nChannelId = 0;
};
