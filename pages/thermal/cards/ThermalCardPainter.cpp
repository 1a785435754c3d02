#include "pages/thermal/cards/ThermalCardPainter.h"

#include "app/i18n/AppLanguageTr.h"
#include "media/facecards/CompareCardText.h"
#include "serverlink/ZrpClient.h"

ThermalCardPainter::Style ThermalCardPainter::styleFor(bool measured, int state)
{
    return CardSlide::lookFor(measured, state);
}

QString ThermalCardPainter::temperatureText(const SnapComparesMessage &result)
{
    return CardSlide::timeOrTemperature(result.source);
}

QString ThermalCardPainter::groupText(const SnapComparesMessage &result)
{
    if (result.isStranger())
        return QStringLiteral("...");
    return CompareCardText::personGroupText(result.person.get_person_group_id());
}

QImage ThermalCardPainter::paint(const SnapComparesMessage &result, bool *backgroundLoaded)
{
    const ParlexSnapTargetSource &s = result.source;
    const QString name = result.isStranger()
            ? AppLanguageTr::text(QStringLiteral("..."))
            : QString::fromStdString(result.person.get_archive().get_name());
    return CardSlide::paint(styleFor(s.get_temperature_present() == 1, s.get_temperature_state()),
                            QString::fromStdString(s.get_snap_detail_image_url()),
                            {name, temperatureText(result), groupText(result),
                             ZrpClient::instance()->getChannelShowName(s.get_channel_uid())},
                            backgroundLoaded);
}
