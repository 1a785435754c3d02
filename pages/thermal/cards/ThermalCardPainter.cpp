#include "pages/thermal/cards/ThermalCardPainter.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <QFont>
#include <QPainter>

ThermalCardPainter::Style ThermalCardPainter::styleFor(bool measured, int state)
{
    const QString images = QStringLiteral(":/images/default/attendance/");
    if (measured && state == 0)
        return {images + QStringLiteral("card_temp_bg.png"), QColor(25, 246, 255),
                images + QStringLiteral("card_border.png")};
    if (measured && (state == 1 || state == 2))
        return {images + QStringLiteral("card_temp_alarm_bg.png"), QColor(210, 74, 74),
                images + QStringLiteral("card_alarm_border.png")};
    if (measured && state == 3)
        return {images + QStringLiteral("card_temp_unnsual_bg.png"), QColor(231, 122, 56),
                images + QStringLiteral("card_temp_unnsual_border.png")};
    return {images + QStringLiteral("card_bg.png"), QColor(25, 246, 255),
            images + QStringLiteral("card_border.png")};
}

QString ThermalCardPainter::temperatureText(const SnapComparesMessage &result)
{
    const ParlexSnapTargetSource &s = result.source;
    if (s.get_temperature_present() != 1)
        return QString::fromStdString(s.get_capture_time()).right(8);
    if (s.get_temperature() < 0)
        return QStringLiteral("...");
    return ZRPClientAIManager::temperatureToText(float(s.get_temperature()), true);
}

QString ThermalCardPainter::groupText(const SnapComparesMessage &result)
{
    if (result.isStranger())
        return QStringLiteral("...");
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    const ParlexPersonGroup group = ai->getPersonGroupById(result.person.get_person_group_id());
    const ParlexPersonGroup parent = ai->getPersonGroupById(group.get_parent_id());
    // Group names are keys of the root groups or texts typed by operators (UTF-8).
    const QString g = AppLanguageTr::text(QString::fromStdString(group.get_group_name()));
    const QString q = AppLanguageTr::text(QString::fromStdString(parent.get_group_name()));
    return g == q ? g : q + QLatin1Char('/') + g;
}

QImage ThermalCardPainter::paint(const SnapComparesMessage &result, bool *backgroundLoaded)
{
    const ParlexSnapTargetSource &s = result.source;
    const Style style = styleFor(s.get_temperature_present() == 1, s.get_temperature_state());
    QImage background;
    const bool loaded = BaseHelper::tryLoadImage(background, style.background);
    if (backgroundLoaded)
        *backgroundLoaded = loaded;
    if (!loaded)
        return QImage();
    QImage snapshot;
    if (!BaseHelper::tryLoadImage(snapshot, QString::fromStdString(s.get_snap_detail_image_url())))
        return QImage();
    background = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QString name = result.isStranger()
            ? AppLanguageTr::text(QStringLiteral("..."))
            : QString::fromStdString(result.person.get_archive().get_name());
    {
        QPainter painter(&background);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(
                QPoint(83, 31),
                snapshot.scaled(258, 311, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(style.text);
        QFont font = painter.font();
        font.setPixelSize(22);
        painter.setFont(font);
        painter.drawText(QRect(0, 365, background.width(), background.height()), Qt::AlignHCenter,
                         name);
        font.setPixelSize(20);
        painter.setFont(font);
        painter.drawText(QPoint(83, 446), temperatureText(result));
        painter.drawText(QPoint(83, 496), groupText(result));
        painter.drawText(QPoint(83, 539),
                         ZrpClient::instance()->getChannelShowName(s.get_channel_uid()));
    }
    QImage card;
    if (!BaseHelper::tryLoadImage(card, style.border))
        card = QImage(kBorderWidth, kBorderHeight, QImage::Format_ARGB32_Premultiplied);
    card = card.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&card);
        painter.drawImage(QPoint(23, 23), background);
    }
    card.setText(QStringLiteral("bordeImage"), style.border);
    return card;
}
