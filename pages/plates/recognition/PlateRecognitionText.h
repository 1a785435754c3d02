#pragma once

#include "serverlink/thermal/SnapComparesMessage.h"

#include <QImage>
#include <QString>

// What the recognition page and its details panel show of one recognition.
namespace PlateRecognitionText {

// The plate text and the plate's country code of a plate snapshot.
QString plateOf(const SnapComparesMessage &record);
int countryOf(const SnapComparesMessage &record);
bool inNoLibrary(const SnapComparesMessage &record);
// The name of the matched entry's plate library (translated when it is a key); empty when the
// library is not cached.
QString libraryNameOf(const SnapComparesMessage &record);
// The library cell: "Not in a library" for a plate in none, else the library's name.
QString libraryText(const SnapComparesMessage &record);
// The validity cell: "---" for a plate in no library, else the validity rule's text.
QString validityText(const SnapComparesMessage &record);
// The local picture a row shows: the plate picture when there is one, else the scene.
QString shownPicturePath(const SnapComparesMessage &record);
// That picture loaded; the placeholder when it does not load.
QImage pictureOf(const SnapComparesMessage &record);
QString placeholderPicture();

} // namespace PlateRecognitionText
