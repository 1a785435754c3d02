#pragma once

#include <QList>
#include <QString>

// One entry of the language list (translations/languages.ini).
struct LanguageInfo
{
    int languageId = 0; // QLocale::Language number; 345 = Chinese outside China
    QString languageName; // shown in language lists
    QString qmFilePath; // relative to the program folder
};

using LanguageInfoList = QList<LanguageInfo>;
