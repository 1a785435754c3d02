#pragma once

class QWidget;

// The dark palette of chart windows: the palette of the widget's top-level window with a solid
// #191a1e Window and a solid #d6d6d6 WindowText in every colour group, given to that window.
// Chart pages call it after every chart they place.
void setChartWindowPalette(QWidget *widget);
