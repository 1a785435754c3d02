/*
 * Creates the page's widgets and layouts: the rule list on the left, the video in the middle and
 * the forms on the right. The list and the stack are left empty for the page to fill.
 */
#include "pages/devconfig/analysis/IntelligentAnalysisUi.h"

#include "media/configpreview/SensorVideoWin.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

void IntelligentAnalysisUi::setupUi(QWidget *page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("IntelligentAnalysis"));
    page->resize(1011, 549);
    page->setWindowTitle(QCoreApplication::translate("IntelligentAnalysis", "Form"));
    // Widgets and layouts end up owned by the page through Qt's parent chain, so the raw pointers
    // kept in this class need no delete.
    verticalLayout_2 = new QVBoxLayout(page);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));

    listWidget = new QListWidget(page);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    listWidget->setMinimumWidth(180);
    QFont font = listWidget->font();
    font.setPointSize(11);
    listWidget->setFont(font);
    listWidget->setSpacing(0);
    // Stretch 0 keeps the list near its preferred width, at least 180 pixels, while the video and
    // the forms share the rest equally.
    horizontalLayout_3->addWidget(listWidget, 0);

    videoWidget = new SensorVideoWin(page);
    videoWidget->setObjectName(QStringLiteral("videoWidget"));
    horizontalLayout_3->addWidget(videoWidget, 1);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    stackedWidget = new QStackedWidget(page);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    verticalLayout->addWidget(stackedWidget);
    // Takes up the spare height below the forms.
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);
    horizontalLayout_2->addLayout(verticalLayout, 3);
    horizontalLayout_3->addLayout(horizontalLayout_2, 1);
    verticalLayout_2->addLayout(horizontalLayout_3);
}
