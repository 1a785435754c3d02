#pragma once

#include "app/ui/BaseWidget.h"

#include <QVariant>

// Base of the PTZ editors shown by PTZActionListWidget: the panel's data goes in with setData,
// the edited data comes out with getData (invalid: nothing to report).
class PTZActionWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit PTZActionWidget(QWidget *parent = nullptr);
    ~PTZActionWidget() override;

    virtual void setData(const int &key, const QVariant &value) = 0;
    virtual QVariant getData(int *index) = 0;
    virtual void clearData() = 0;
    virtual void setMaxCount(int count) = 0;
    virtual int currentIndex() = 0;
};
