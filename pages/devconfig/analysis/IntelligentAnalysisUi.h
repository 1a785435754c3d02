#pragma once

class QHBoxLayout;
class QListWidget;
class QSpacerItem;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class SensorVideoWin;

// The layout of the intelligent-analysis page: the rule-type list, the live preview with its
// drawing overlay and the stack of parameter forms. Built once by setupUi.
class IntelligentAnalysisUi
{
public:
    void setupUi(QWidget *page);

    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QListWidget *listWidget = nullptr;
    SensorVideoWin *videoWidget = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
};
