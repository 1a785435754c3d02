#include "pages/face/search/AIFaceSearchWidget.h"

#include "pages/face/library/FaceLibTr.h"
#include "pages/face/search/FaceSearchResultView.h"
#include "pages/face/search/PlatformFaceSearchLeftWidget.h"
#include "pages/face/search/PlatformFaceSearchWidget.h"

#include "app/style/BaseHelper.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

AIFaceSearchWidget::AIFaceSearchWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AIFaceSearchWidget"));
    auto *row = new QHBoxLayout(this);
    row->setSpacing(3);
    row->setContentsMargins(3, 3, 3, 0);
    auto *leftColumn = new QWidget(this);
    leftColumn->setMinimumWidth(240);
    leftColumn->setMaximumWidth(240);
    auto *column = new QVBoxLayout(leftColumn);
    column->setSpacing(10);
    column->setContentsMargins(6, 9, 3, 3);
    pagePlatformSearchWidget = new PlatformFaceSearchLeftWidget(leftColumn);
    pagePlatformSearchWidget->setObjectName(QStringLiteral("pagePlatformSearchWidget"));
    column->addWidget(pagePlatformSearchWidget, 1);
    auto *buttons = new QHBoxLayout();
    pushButtonReset = new QPushButton(leftColumn);
    pushButtonReset->setObjectName(QStringLiteral("pushButtonReset"));
    pushButtonFaceSearch = new QPushButton(leftColumn);
    pushButtonFaceSearch->setObjectName(QStringLiteral("pushButtonFaceSearch"));
    for (QPushButton *b : {pushButtonReset, pushButtonFaceSearch}) {
        b->setFixedSize(80, 30);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    row->addWidget(leftColumn);
    pagePlatformResultWidget = new PlatformFaceSearchWidget(this);
    pagePlatformResultWidget->setObjectName(QStringLiteral("pagePlatformResultWidget"));
    row->addWidget(pagePlatformResultWidget, 1);
    connect(pushButtonReset, &QPushButton::clicked, this,
            &AIFaceSearchWidget::on_pushButtonReset_clicked);
    connect(pushButtonFaceSearch, &QPushButton::clicked, this,
            &AIFaceSearchWidget::on_pushButtonFaceSearch_clicked);
    initForm();
}

AIFaceSearchWidget::~AIFaceSearchWidget() = default;

void AIFaceSearchWidget::initForm()
{
    BaseHelper::setWidgetStyle(pushButtonReset, 0);
    BaseHelper::setWidgetStyle(pushButtonFaceSearch, 0);
    PlatformFaceSearchWidget *results = pagePlatformResultWidget;
    PlatformFaceSearchLeftWidget *conditions = pagePlatformSearchWidget;
    results->setTipsWidget(this);
    connect(results, &PlatformFaceSearchWidget::signalReSearch, this,
            &AIFaceSearchWidget::on_pushButtonFaceSearch_clicked);
    connect(results, &PlatformFaceSearchWidget::signalGoToPage, conditions,
            &PlatformFaceSearchLeftWidget::slotGoToPage);
    // A search by another picture is a new search, also while one runs: what the earlier
    // one found goes first.
    connect(results, &PlatformFaceSearchWidget::searchByPic, this,
            [results, conditions](const QString &path) {
                results->clearForNewPicture();
                conditions->slotSearchByPic(path);
            });
    connect(results, &PlatformFaceSearchWidget::signalStartAnimation, conditions,
            &PlatformFaceSearchLeftWidget::slotStartAnimation);
    connect(results, &PlatformFaceSearchWidget::signalStartAnimation, this,
            &AIFaceSearchWidget::slotStartAnimation);
    connect(conditions, qOverload<bool, QString>(&PlatformFaceSearchLeftWidget::showTips), results,
            &PlatformFaceSearchWidget::slotShowTips);
    connect(conditions, &PlatformFaceSearchLeftWidget::searchBtnTextChanged, this,
            &AIFaceSearchWidget::slotSearchBtnTextChanged);
    connect(results, &PlatformFaceSearchWidget::searchBtnTextChanged, this,
            &AIFaceSearchWidget::slotSearchBtnTextChanged);
    connect(conditions, &PlatformFaceSearchLeftWidget::reqPackFinished, results,
            &PlatformFaceSearchWidget::slotReqPackFinished);
    connect(conditions, &PlatformFaceSearchLeftWidget::serversAwaited, results->resultView(),
            &FaceSearchResultView::setAwaiting);
    retranslateTexts();
}

void AIFaceSearchWidget::retranslateTexts()
{
    pushButtonReset->setText(faceTr("TK_Reset"));
    pushButtonFaceSearch->setText(faceTr("TK_Search"));
}

void AIFaceSearchWidget::processSpecialParam(const ParamMap &params)
{
    if (params.isEmpty())
        return;
    // The page may be open with the results of another sample: they go with it.
    pagePlatformResultWidget->clearForNewPicture();
    pagePlatformSearchWidget->setSearchPicture(params.first());
}

void AIFaceSearchWidget::on_pushButtonFaceSearch_clicked()
{
    pagePlatformSearchWidget->startSearch(1, 50);
}

void AIFaceSearchWidget::on_pushButtonReset_clicked()
{
    pagePlatformSearchWidget->resetParam();
    pagePlatformResultWidget->resetParam();
}

void AIFaceSearchWidget::slotSearchBtnTextChanged(const QString &text)
{
    pushButtonFaceSearch->setText(text);
}

void AIFaceSearchWidget::slotStartAnimation(bool start)
{
    pushButtonReset->setEnabled(!start);
}

void AIFaceSearchWidget::doBeforeClose()
{
    pagePlatformSearchWidget->doBeforeClose();
    pagePlatformResultWidget->doBeforeClose();
    BaseWidget::doBeforeClose();
}
