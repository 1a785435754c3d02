/*
 * Stacks a picture label over two text lines and switches the picture label between a scaled
 * pixmap and a placeholder text. The constructor, an empty path and a failed load all go through
 * clearPicture(), which keeps the flag and the display in step.
 */
#include "media/alarm/AlarmPictureTile.h"

#include "app/i18n/AppLanguageTr.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

AlarmPictureTile::AlarmPictureTile(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pPicture = new QLabel(this);
    m_pPicture->setAlignment(Qt::AlignCenter);
    m_pPicture->setMinimumSize(100, 120);
    m_pSecond = new QLabel(this);
    m_pThird = new QLabel(this);
    // Otherwise QLabel would guess the format and could render text that looks like markup as rich
    // text.
    for (QLabel *l : {m_pSecond, m_pThird})
        l->setTextFormat(Qt::PlainText);
    layout->addWidget(m_pPicture, 1);
    layout->addWidget(m_pSecond);
    layout->addWidget(m_pThird);
    clearPicture();
}

void AlarmPictureTile::setPicture(const QString &path)
{
    QPixmap pixmap;
    if (path.isEmpty() || !pixmap.load(path)) {
        clearPicture();
        return;
    }
    m_bHasPicture = true;
    // Fitted to the size the label has at this moment: in 100 x 120, a 640 x 480 picture becomes
    // 100 x 75.
    m_pPicture->setPixmap(
            pixmap.scaled(m_pPicture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void AlarmPictureTile::clearPicture()
{
    m_bHasPicture = false;
    m_pPicture->setPixmap(QPixmap());
    // Must come after setPixmap(), which replaces the label's text.
    m_pPicture->setText(AppLanguageTr::text(QStringLiteral("TK_NoPicture")));
}

void AlarmPictureTile::setSecondLabelText(const QString &text)
{
    m_pSecond->setText(text);
}

void AlarmPictureTile::setThirdLabelText(const QString &text)
{
    m_pThird->setText(text);
}

QString AlarmPictureTile::secondLabelText() const
{
    return m_pSecond->text();
}

QString AlarmPictureTile::thirdLabelText() const
{
    return m_pThird->text();
}

#include "moc_AlarmPictureTile.cpp"
