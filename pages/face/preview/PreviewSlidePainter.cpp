/*
 * Chooses the four text lines and the look for one comparison and hands them to CardSlide, which
 * does the drawing. The functions keep no state; paint calls the others, and the recognition flag
 * together with the stranger test decides between the person's own data and placeholder text.
 */
#include "pages/face/preview/PreviewSlidePainter.h"

#include "app/i18n/AppLanguageTr.h"
#include "media/facecards/CompareCardText.h"
#include "serverlink/ZrpClient.h"

PreviewSlidePainter::Look PreviewSlidePainter::lookFor(bool measured, int state)
{
    return CardSlide::lookFor(measured, state);
}

QString PreviewSlidePainter::temperatureLine(const SnapComparesMessage &result)
{
    return CardSlide::timeOrTemperature(result.source);
}

QString PreviewSlidePainter::nameLine(const SnapComparesMessage &result)
{
    // The flag comes first, so a face that was not recognised gets its own text and is not called
    // a stranger.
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
    // CardSlide takes the texts as one ordered list: name, temperature or time, group, camera.
    return CardSlide::paint(lookFor(s.get_temperature_present() == 1, s.get_temperature_state()),
                            QString::fromStdString(s.get_snap_detail_image_url()),
                            {nameLine(result), temperatureLine(result), groupLine(result),
                             ZrpClient::instance()->getChannelShowName(s.get_channel_uid())});
}
