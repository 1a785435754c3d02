#include "pages/face/preview/PreviewSlidePainter.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "media/facecards/CompareCardText.h"
#include "serverlink/ZrpClient.h"

#include <QFont>
#include <QPainter>

PreviewSlidePainter::Look PreviewSlidePainter::lookFor(bool measured, int state)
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

QString PreviewSlidePainter::temperatureLine(const SnapComparesMessage &result)
{
    const ParlexSnapTargetSource &s = result.source;
    if (s.get_temperature_present() != 1)
        return QString::fromStdString(s.get_capture_time()).right(8);
    if (s.get_temperature() < 0)
        return QStringLiteral("...");
    return CompareCardText::temperatureText(s, true);
}

QString PreviewSlidePainter::nameLine(const SnapComparesMessage &result)
{
    if (result.source.get_recognition_flag() != 1)
        return AppLanguageTr::text(QStringLiteral("TK_NoRecognition"));
    if (result.isStranger())
        return AppLanguageTr::text(QStringLiteral("TK_Stranger"));
    return QString::fromStdString(result.person.get_archive().get_name());
}

QString PreviewSlidePainter::groupLine(const SnapComparesMessage &result)
{
    if (result.source.get_recognition_flag() != 1 || result.isStranger())
        return QStringLiteral("...");
    return CompareCardText::personGroupText(result.person.get_person_group_id());
}

QImage PreviewSlidePainter::paint(const SnapComparesMessage &result)
{
    const ParlexSnapTargetSource &s = result.source;
    const Look look = lookFor(s.get_temperature_present() == 1, s.get_temperature_state());
    QImage background;
    if (!BaseHelper::tryLoadImage(background, look.background))
        return QImage();
    QImage snapshot;
    if (!BaseHelper::tryLoadImage(snapshot, QString::fromStdString(s.get_snap_detail_image_url())))
        return QImage();
    background = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&background);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.drawImage(
                QPoint(83, 31),
                snapshot.scaled(258, 311, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter.setPen(look.text);
        QFont font = painter.font();
        font.setPixelSize(22);
        painter.setFont(font);
        painter.drawText(QRect(0, 365, background.width(), background.height() - 365),
                         Qt::AlignHCenter | Qt::AlignTop, nameLine(result));
        font.setPixelSize(20);
        painter.setFont(font);
        painter.drawText(QPoint(83, 446), temperatureLine(result));
        painter.drawText(QPoint(83, 496), groupLine(result));
        painter.drawText(QPoint(83, 539),
                         ZrpClient::instance()->getChannelShowName(s.get_channel_uid()));
    }
    QImage slide;
    if (!BaseHelper::tryLoadImage(slide, look.border))
        slide = QImage(background.width() + 46, background.height() + 46,
                       QImage::Format_ARGB32_Premultiplied);
    slide = slide.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&slide);
        painter.drawImage(QPoint(23, 23), background);
    }
    slide.setText(QStringLiteral("bordeImage"), look.border);
    return slide;
}
