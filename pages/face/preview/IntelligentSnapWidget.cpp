#include "pages/face/preview/IntelligentSnapWidget.h"

#include "pages/face/search/PictureBrowser.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "widgets/picture/Piclab.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

IntelligentSnapWidget::IntelligentSnapWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setupForm();
    initForm();
}

void IntelligentSnapWidget::setupForm()
{
    setObjectName(QStringLiteral("IntelligentSnapWidget"));
    resize(554, 249);
    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(0, 3, 0, 0);
    m_ui.horizontalLayout = new QHBoxLayout();
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.snapText = new QLabel(this);
    m_ui.snapText->setObjectName(QStringLiteral("snapText"));
    m_ui.pushButtonFilter = new QPushButton(this);
    m_ui.pushButtonFilter->setObjectName(QStringLiteral("pushButtonFilter"));
    m_ui.pushButtonFilter->setIcon(
            QIcon(QStringLiteral(":/images/default/devmanage/sheet_filter.png")));
    m_ui.pushButtonFilter->setIconSize(QSize(20, 20));
    m_ui.horizontalLayout->addWidget(m_ui.snapText);
    m_ui.horizontalLayout->addItem(
            new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.horizontalLayout->addWidget(m_ui.pushButtonFilter);
    m_ui.verticalLayout->addLayout(m_ui.horizontalLayout);

    m_ui.gridLayout = new QGridLayout();
    m_ui.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_ui.gridLayout->setVerticalSpacing(0);
    m_ui.labelCar = new QLabel(this);
    m_ui.labelCar->setObjectName(QStringLiteral("labelCar"));
    m_ui.labelCar->setMinimumWidth(60);
    m_ui.labelPerson = new QLabel(this);
    m_ui.labelPerson->setObjectName(QStringLiteral("labelPerson"));
    m_ui.labelPerson->setMinimumWidth(60);
    m_ui.listWidget = new QListWidget(this);
    m_ui.listWidget->setObjectName(QStringLiteral("listWidget"));
    m_ui.listWidget_2 = new QListWidget(this);
    m_ui.listWidget_2->setObjectName(QStringLiteral("listWidget_2"));
    for (QListWidget *list : {m_ui.listWidget, m_ui.listWidget_2}) {
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setFlow(QListView::LeftToRight);
        list->setSpacing(5);
    }
    m_ui.gridLayout->addWidget(m_ui.labelCar, 0, 0);
    m_ui.gridLayout->addWidget(m_ui.listWidget, 0, 1);
    m_ui.gridLayout->addWidget(m_ui.labelPerson, 1, 0);
    m_ui.gridLayout->addWidget(m_ui.listWidget_2, 1, 1);
    m_ui.verticalLayout->addLayout(m_ui.gridLayout);
}

void IntelligentSnapWidget::initForm()
{
    retranslateTexts();
    BaseHelper::setWidgetStyle(m_ui.pushButtonFilter, 3);
    for (QListWidget *list : {m_ui.listWidget, m_ui.listWidget_2}) {
        list->setFocusPolicy(Qt::NoFocus);
        list->setSelectionMode(QAbstractItemView::NoSelection);
    }
}

void IntelligentSnapWidget::retranslateTexts()
{
    m_ui.snapText->setText(AppLanguageTr::text(QStringLiteral("TK_RealTimeSnap")));
    m_ui.pushButtonFilter->setText(AppLanguageTr::text(QStringLiteral("TK_Filter")));
}

void IntelligentSnapWidget::appendPersonInfo(QString path, int type)
{
    QListWidget *list = nullptr;
    int limit = 0;
    QSize tile;
    if (type == 0 || type == 2) {
        list = m_ui.listWidget_2;
        limit = kMaxPersonTiles;
        tile = QSize(68, 71);
    } else if (type == 3 || type == 4) {
        list = m_ui.listWidget;
        limit = kMaxCarTiles;
        tile = QSize(93, 58);
    } else {
        return;
    }
    // The tile loads the picture once; one that does not load adds nothing.
    auto *picture = new Piclab(this);
    picture->setObjectName(QStringLiteral("Simple"));
    picture->setType(10);
    picture->resize(tile);
    picture->setPicScaledContents(false);
    picture->setPicture(path);
    if (!picture->hasPicture()) {
        qDebug() << " SnapWidget::appendPersonInfo pixmap is null url " << path;
        delete picture;
        return;
    }
    while (list->count() >= limit) {
        QListWidgetItem *last = list->item(list->count() - 1);
        if (QWidget *old = list->itemWidget(last))
            old->deleteLater();
        delete list->takeItem(list->count() - 1);
    }
    connect(picture, &Piclab::singalClieck, this,
            [this, picture] { openPicture(picture->getPicPath()); });
    auto *item = new QListWidgetItem();
    item->setSizeHint(tile);
    list->insertItem(0, item);
    list->setItemWidget(item, picture);
}

void IntelligentSnapWidget::openPicture(const QString &path)
{
    if (!m_pBrowser) {
        m_pBrowser = new PictureBrowser(this);
        m_pBrowser->fitScreenOf(this);
    }
    // Only the picture: a live snapshot has no detail record to ask the analysis server for.
    m_pBrowser->showPicture(path, QString(), 2, 0);
}

#include "moc_IntelligentSnapWidget.cpp"
