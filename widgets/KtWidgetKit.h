#pragma once

// Start-up registration of the widget kit: plugs the slide-in toast into the widget base
// (BaseWidget::setTips) and registers the kit's meta-types. Call once after the
// QApplication exists; calling it again does no harm.
class KtWidgetKit
{
public:
    static void install();
};
