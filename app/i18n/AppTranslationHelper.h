#pragma once

#include "app/i18n/LanguageInfo.h"

#include <QColor>
#include <QLocale>
#include <QObject>
#include <QTranslator>

// Language list, installed translators, application font, and the tables that turn
// platform enumerations into display texts (translated through AppLanguageTr).
class AppTranslationHelper : public QObject
{
    Q_OBJECT
public:
    static AppTranslationHelper *instance();

    LanguageInfoList getLanguageList() const { return m_listLanguages; }
    int getSystemLanguageId() const;
    // The rule of getSystemLanguageId for a given locale (for tests and callers with their own
    // locale).
    int languageIdForLocale(const QLocale &locale) const;
    void changeAppTranslation(int languageId);
    void installTranslator(const LanguageInfo &info);
    int currentLanguageId() const { return m_nCurrentLanguageId; }
    QString getHelpFilePath() const;
    void setAppFont(int languageId);

    static QString translate(const char *key);
    // A name the platform stores (of a record, a library, a type table entry): the platform's
    // own records are named by translation keys ("TK_..."), which are translated; any other
    // name is shown as it is and never looked up.
    static QString recordText(const std::string &stored);
    static QString recordText(const QString &stored);
    static QString appFilePath(const QString &relative);
    // Path of the language list: beside the program, else the built-in one.
    static QString languageListFile();
    // Lower-cased locale name of a language id ("en_us", "zh_cn").
    static QString localeNameOf(int languageId);
    // The locale of a language id (QLocale's numbering); the default locale for an id that
    // names no language (none chosen yet is -1), which QLocale itself would read past its
    // tables for.
    static QLocale localeOf(int languageId);
    QLocale currentLocale() const { return localeOf(m_nCurrentLanguageId); }

    // Re-reads a language list file and its key tables (start-up does this once).
    void reloadLanguageList(const QString &iniFile);

    // Enumeration-to-text tables.
    static QString getDeviceTypeText(int type);
    static QString getCodecText(int codec);
    static QString getStreamText(int stream);
    static QString getAlarmStateText(int state);
    // The platform's marker of a value it does not know (an age, a gender, a temperature, a
    // score): never shown or exported as a number.
    static constexpr int kUnknownValue = -99999;
    static bool isUnknownValue(double value) { return value == double(kUnknownValue); }
    // A number as shown or written to a workbook: nothing for the unknown marker.
    static QString numberText(int value);
    static QString getGenderText(int gender);
    static QString getAgeText(int age);
    static QString getDirectionText(int direction);
    static QString getOrientationText(int orientation);
    static QString getCarColorText(int colour);
    static QString getCarTypeText(int type);
    static QString getNonMotorTypeText(int type);
    static QString getCarBrandText(int brand);
    static QString getAttributeTypeText(int kind);
    static QString getAttributeValueText(int kind, int value);
    static QColor getTempStateColor(int state);

    static const int ChineseOutsideChinaId = 345;

private:
    explicit AppTranslationHelper(QObject *parent = nullptr);
    void loadLanguageList();
    static LanguageInfoList readLanguageList(const QString &iniFile);

    QTranslator m_objAppTranslator;
    QTranslator m_objQtTranslator;
    int m_nCurrentLanguageId = -1;
    LanguageInfoList m_listLanguages;
    QString m_strLanguageListFile;
};
