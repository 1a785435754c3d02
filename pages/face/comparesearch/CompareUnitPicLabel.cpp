#include "pages/face/comparesearch/CompareUnitPicLabel.h"

#include "app/i18n/AppLanguageTr.h"
#include "widgets/controls/ElidedLabel.h"
#include "widgets/picture/Piclab.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

CompareUnitPicLabel::CompareUnitPicLabel(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("CompareUnitPicLabel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    picBase = new QLabel(this);
    picBase->setObjectName(QStringLiteral("picBase"));
    picBase->setAlignment(Qt::AlignCenter);
    // A name or library wider than the card ends in an ellipsis, not cut on both sides.
    secondLabel = new ElidedLabel(this);
    secondLabel->setObjectName(QStringLiteral("secondLabel"));
    thirdLabel = new ElidedLabel(this);
    thirdLabel->setObjectName(QStringLiteral("thirdLabel"));
    for (QLabel *l : {secondLabel, thirdLabel}) {
        l->setAlignment(Qt::AlignCenter);
        l->setTextFormat(Qt::PlainText);
    }
    layout->addWidget(picBase, 1);
    layout->addWidget(secondLabel);
    layout->addWidget(thirdLabel);
    initForm();
}

void CompareUnitPicLabel::initForm()
{
    picBase->setScaledContents(true);
    picBase->setMinimumSize(96, 96);
    m_pSaveAction = new QAction(AppLanguageTr::text(QStringLiteral("TK_SaveAs")), this);
    connect(m_pSaveAction, &QAction::triggered, this, &CompareUnitPicLabel::slotSavePic);
}

void CompareUnitPicLabel::setPicture(const QString &path)
{
    QImage image;
    if (!image.load(path)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            image.loadFromData(file.readAll());
    }
    if (image.isNull())
        return;
    const float ratio = float(image.width()) / float(image.height());
    int w = 0;
    int h = 0;
    if (image.width() > image.height()) {
        w = width() - 1;
        h = int(w / ratio);
    } else {
        h = height() - 1;
        w = int(h * ratio);
    }
    const QImage scaled =
            image.scaled(qMax(1, w), qMax(1, h), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picBase->clear();
    picBase->setPixmap(QPixmap::fromImage(scaled));
    m_strPicPath = path;
}

void CompareUnitPicLabel::setSecondLabelText(const QString &text)
{
    secondLabel->setText(text);
}

void CompareUnitPicLabel::setThirdLabelText(const QString &text)
{
    thirdLabel->setTextFormat(Qt::PlainText);
    thirdLabel->setText(text);
}

void CompareUnitPicLabel::setThirdLabelMarkup(const QString &html)
{
    thirdLabel->setTextFormat(Qt::RichText);
    thirdLabel->setText(html);
}

QString CompareUnitPicLabel::secondLabelText() const
{
    return secondLabel->text();
}

QString CompareUnitPicLabel::thirdLabelText() const
{
    return thirdLabel->text();
}

void CompareUnitPicLabel::retranslateTexts()
{
    if (m_pSaveAction)
        m_pSaveAction->setText(AppLanguageTr::text(QStringLiteral("TK_SaveAs")));
}

void CompareUnitPicLabel::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(m_pSaveAction);
    menu.exec(event->globalPos());
}

void CompareUnitPicLabel::slotSavePic()
{
    if (m_strPicPath.isEmpty())
        return;
    Piclab::savePictureAs(this, m_strPicPath);
}
