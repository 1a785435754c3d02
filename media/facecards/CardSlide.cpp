#include "media/facecards/CardSlide.h"

#include "app/style/BaseHelper.h"
#include "media/facecards/CompareCardText.h"

#include <QFont>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

namespace {

// The card and border pictures are built in and never change: each is decoded once (a slide
// a recognition would otherwise decode two large pictures every time).
bool cardSlideBuiltIn(QImage &image, const QString &path)
{
    if (!path.startsWith(QLatin1Char(':')))
        return BaseHelper::tryLoadImage(image, path);
    static QMutex lock;
    static QHash<QString, QImage> decoded;
    QMutexLocker locked(&lock);
    const auto found = decoded.constFind(path);
    if (found != decoded.constEnd()) {
        image = *found;
        return true;
    }
    if (!BaseHelper::tryLoadImage(image, path))
        return false;
    decoded.insert(path, image);
    return true;
}

} // namespace

CardSlide::Look CardSlide::lookFor(bool measured, int state)
{
    const QString dir = QStringLiteral(":/images/default/attendance/");
    if (measured && state == 0)
        return {dir + QStringLiteral("card_temp_bg.png"), QColor(25, 246, 255),
                dir + QStringLiteral("card_border.png")};
    if (measured && (state == 1 || state == 2))
        return {dir + QStringLiteral("card_temp_alarm_bg.png"), QColor(210, 74, 74),
                dir + QStringLiteral("card_alarm_border.png")};
    if (measured && state == 3)
        return {dir + QStringLiteral("card_temp_unnsual_bg.png"), QColor(231, 122, 56),
                dir + QStringLiteral("card_temp_unnsual_border.png")};
    return {dir + QStringLiteral("card_bg.png"), QColor(25, 246, 255),
            dir + QStringLiteral("card_border.png")};
}

QString CardSlide::timeOrTemperature(const ParlexSnapTargetSource &s)
{
    if (s.get_temperature_present() != 1)
        return QString::fromStdString(s.get_capture_time()).right(8);
    if (s.get_temperature() < 0)
        return QStringLiteral("...");
    return CompareCardText::temperatureText(s, true);
}

QImage CardSlide::paint(const Look &look, const QString &snapshotPath, const Lines &lines,
                        bool *backgroundLoaded)
{
    QImage background;
    const bool loaded = cardSlideBuiltIn(background, look.background);
    if (backgroundLoaded)
        *backgroundLoaded = loaded;
    if (!loaded)
        return QImage();
    QImage snapshot;
    if (!BaseHelper::tryLoadImage(snapshot, snapshotPath))
        return QImage();
    background = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&background);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(
                QPoint(83, 31),
                snapshot.scaled(258, 311, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(look.text);
        QFont font = painter.font();
        font.setPixelSize(22);
        painter.setFont(font);
        painter.drawText(QRect(0, 365, background.width(), background.height() - 365),
                         Qt::AlignHCenter | Qt::AlignTop, lines.name);
        font.setPixelSize(20);
        painter.setFont(font);
        painter.drawText(QPoint(83, 446), lines.second);
        painter.drawText(QPoint(83, 496), lines.group);
        painter.drawText(QPoint(83, 539), lines.camera);
    }
    QImage slide;
    if (!cardSlideBuiltIn(slide, look.border))
        slide = QImage(kBorderWidth, kBorderHeight, QImage::Format_ARGB32_Premultiplied);
    slide = slide.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&slide);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QPoint(23, 23), background);
    }
    slide.setText(QStringLiteral("bordeImage"), look.border);
    return slide;
}
