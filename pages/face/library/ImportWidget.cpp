#include "pages/face/library/ImportWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/face/library/FaceFileDialogs.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/library/ImagesScaleView.h"
#include "pages/face/library/ImportImage.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ImportWidget::ImportWidget(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("ImportWidget"));
    resize(390, 366);
    auto *outer = new QVBoxLayout(this);
    const TitleRow title = addTitleRow(outer, QStringLiteral(":/images/default/ai/import_16.png"));
    m_pTitle = title.title;
    m_pClose = title.close;
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    m_pScale = new QPushButton(this);
    m_pScale->setObjectName(QStringLiteral("pushButtonImagesScale"));
    m_pImage = new QPushButton(this);
    m_pImage->setObjectName(QStringLiteral("pushButtonImageImport"));
    m_pForm = new QPushButton(this);
    m_pForm->setObjectName(QStringLiteral("pushButtonImportPersons"));
    outer->addStretch();
    for (QPushButton *b : {m_pScale, m_pImage, m_pForm})
        outer->addWidget(b);
    outer->addStretch();
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    outer->addWidget(line);
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("pushButtoncancel"));
    outer->addWidget(m_pCancel, 0, Qt::AlignRight);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    connect(m_pClose, &QPushButton::clicked, this, &ImportWidget::on_pushButtonClose_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &ImportWidget::on_pushButtoncancel_clicked);
    connect(m_pScale, &QPushButton::clicked, this, &ImportWidget::on_pushButtonImagesScale_clicked);
    connect(m_pImage, &QPushButton::clicked, this, &ImportWidget::on_pushButtonImageImport_clicked);
    connect(m_pForm, &QPushButton::clicked, this,
            &ImportWidget::on_pushButtonImportPersons_clicked);
    initForm();
}

void ImportWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pTitle, BaseHelper::StyleTitleLevel1);
    for (QPushButton *b : {m_pScale, m_pImage, m_pForm, m_pCancel})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    retranslateTexts();
}

void ImportWidget::retranslateTexts()
{
    m_pTitle->setText(faceTr("TK_ImportPersons"));
    m_pScale->setText(faceTr("TK_ImageScale"));
    m_pImage->setText(faceTr("TK_ImageImport"));
    m_pForm->setText(faceTr("TK_FormImport"));
    m_pCancel->setText(faceTr("TK_Cancel"));
}

void ImportWidget::on_pushButtonImportPersons_clicked()
{
    const QString path =
            FaceFileDialogs::openFile(this, faceTr("TK_OpenFile"), QStringLiteral("*.xls *.xlsx"));
    if (path.isEmpty())
        return;
    emit ImportFile(path);
    closeDialog();
}

void ImportWidget::on_pushButtonImageImport_clicked()
{
    if (!m_pImportImage) {
        m_pImportImage = new ImportImage(this);
        connect(m_pImportImage, &ImportImage::refreshTree, this, &ImportWidget::refreshTree);
        connect(m_pImportImage, &ImportImage::errorInfo, this, &ImportWidget::errorInfo);
        connect(m_pImportImage, &ImportImage::closeParentDialog, this,
                &ImportWidget::on_pushButtonClose_clicked);
        connect(m_pImportImage, &ImportImage::importFinished, this, &ImportWidget::importFinished);
    }
    m_pImportImage->setGuardianMode(m_bGuardianMode);
    m_pImportImage->showInCenter();
}

void ImportWidget::setGuardianMode(bool on)
{
    m_bGuardianMode = on;
    if (m_pImportImage)
        m_pImportImage->setGuardianMode(on);
}

void ImportWidget::on_pushButtonImagesScale_clicked()
{
    if (!m_pScaleView) {
        m_pScaleView = new ImagesScaleView(this);
        connect(m_pScaleView, &ImagesScaleView::imageScaleFinished, this,
                &ImportWidget::slotImageScaleFinished);
        connect(m_pScaleView, &ImagesScaleView::imageScaleFail, this,
                &ImportWidget::slotImageScaleFail);
    }
    m_pScaleView->showAndReset();
}

void ImportWidget::slotImageScaleFinished()
{
    setTips(faceTr("TK_ImageScaleFinished"), 1);
}

void ImportWidget::slotImageScaleFail()
{
    setTips(faceTr("TK_ImageScaleFail"), 2);
}

void ImportWidget::on_pushButtonClose_clicked()
{
    closeDialog();
}

void ImportWidget::on_pushButtoncancel_clicked()
{
    closeDialog();
}

void ImportWidget::doCancel()
{
    closeDialog();
}
