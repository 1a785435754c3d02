#pragma once

#include "app/ui/BaseWidget.h"

// The zoom rectangle drawn over a playing video: a frameless, translucent window the play
// rectangle moves over its native area; the style sheet draws its green frame.
class TransparentRectWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit TransparentRectWidget(QWidget *parent = nullptr);
};
