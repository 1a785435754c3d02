#pragma once

class KtComboBoxWithTree;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The widgets of a chart page, built into the page (which owns them as Qt children). The
// object names are those the style sheets and the page's slots ("on_<name>_clicked") use.
class BasicChartForm
{
public:
    void setupUi(QWidget *page);

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetBar = nullptr;
    QWidget *widgetBarTitle = nullptr;
    QLabel *label_7 = nullptr;
    QLabel *labelBarChartTitle = nullptr;
    KtComboBoxWithTree *comboBox = nullptr;
    QComboBox *comboBoxOrgType = nullptr;
    QPushButton *pushButtonMonth = nullptr;
    QPushButton *pushButtonDay = nullptr;
    QPushButton *pushButtonHour = nullptr;
    QLineEdit *lineEdit = nullptr;
    QLabel *labelSort = nullptr;
    QPushButton *pushButtonAsc = nullptr;
    QPushButton *pushButtonDesc = nullptr;
    QPushButton *pushButtonExport = nullptr;
    QWidget *widgetBarChart = nullptr;
    QWidget *widgetLine = nullptr;
    QWidget *widgetLineTitle = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *labelLineChartTitle = nullptr;
    QWidget *widgetLineChart = nullptr;
    QWidget *widgetPie = nullptr;
    QWidget *widgetPieTitle = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *labelPieChartTitle = nullptr;
    QPushButton *carRadio = nullptr;
    QPushButton *personRadio = nullptr;
    QWidget *widgetPieChart = nullptr;
};
