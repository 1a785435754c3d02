/*
 * Derives the texts and the picture of one recognition record without changing it. inNoLibrary is
 * asked first for the library and validity texts, so those two read the matched entry only for a
 * record that has one. The picture falls back twice: from plate to scene when no plate path is
 * set, then to the placeholder when loading fails.
 */
#include "pages/plates/recognition/PlateRecognitionText.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "serverlink/face/PlateValidity.h"
#include "serverlink/face/ZRPClientAIManager.h"

namespace PlateRecognitionText {

QString plateOf(const SnapComparesMessage &record)
{
    return QString::fromStdString(record.face_attributes.get_field_6_carried());
}

int countryOf(const SnapComparesMessage &record)
{
    return record.face_attributes.get_fields_1_5_carried();
}

bool inNoLibrary(const SnapComparesMessage &record)
{
    return record.isStranger();
}

QString libraryNameOf(const SnapComparesMessage &record)
{
    const QString name = ZRPClientAIManager::getLicensePlateGroupName(
            ZRPClientAIManager::instance()->getLicensePlateGroupList(),
            record.person.get_person_group_id());
    return AppTranslationHelper::recordText(name);
}

QString libraryText(const SnapComparesMessage &record)
{
    return inNoLibrary(record) ? AppLanguageTr::text(QStringLiteral("TK_NoEnterLib"))
                               : libraryNameOf(record);
}

QString validityText(const SnapComparesMessage &record)
{
    // Returns before the archive is read, as a record in no library has no validity dates to
    // format.
    if (inNoLibrary(record))
        return PlateValidity::noLibraryText();
    const ParlexArchive &entry = record.person.get_archive();
    return PlateValidity::validityText(QString::fromStdString(entry.get_valid_time_begin()),
                                       QString::fromStdString(entry.get_valid_time_end()));
}

QString placeholderPicture()
{
    return QStringLiteral(":/images/default/ai/image_unload_face.png");
}

QString shownPicturePath(const SnapComparesMessage &record)
{
    // Only an empty path selects the scene. A plate path whose file does not load is still
    // returned, and pictureOf then takes the placeholder, not the scene.
    const std::string &plate = record.source.get_second_picture_name();
    return QString::fromStdString(plate.empty() ? record.source.get_snap_detail_image_url()
                                                : plate);
}

QImage pictureOf(const SnapComparesMessage &record)
{
    QImage image;
    if (!BaseHelper::tryLoadImage(image, shownPicturePath(record)))
        BaseHelper::tryLoadImage(image, placeholderPicture());
    return image;
}

} // namespace PlateRecognitionText
