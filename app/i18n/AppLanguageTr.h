#pragma once

#include "app/i18n/LanguageInfo.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Translator of TK_ keys: per language, a table of keys to texts.
//
// How an area adds its keys (no shared file is edited, so parallel additions never
// conflict):
//   1. Write one XML key-value file per language for the area, e.g.
//        resources/<area>/tr/en_us.xml and resources/<area>/tr/zh_cn.xml
//      <?xml version="1.0" encoding="UTF-8"?>
//      <Translations>
//        <Item Key="TK_MyKey" Value="My text"/>
//      </Translations>
//   2. Add a uniquely named resources/<area>/<area>_tr.qrc:
//      <RCC><qresource prefix="/translations">
//        <file alias="en_us/<area>.xml">tr/en_us.xml</file>
//        <file alias="zh_cn/<area>.xml">tr/zh_cn.xml</file>
//      </qresource></RCC>
// Every ":/translations/<code>/*.xml" file of a language is read (in file-name order)
// and merged into that language's table; <code> is the base name of the language's
// qmFilePath in translations/languages.ini ("translations/en_us.xml" -> "en_us").
// A file at qmFilePath beside the program, if present, is merged last.
// In code: AppLanguageTr::instance()->translate("TK_MyKey") (or AppLanguageTr::text).
class AppLanguageTr
{
public:
    static AppLanguageTr *instance();
    static QString text(const QString &key) { return instance()->translate(key); }
    // A message followed by its reason ("Delete failed: <reason>"): a separator is put in
    // unless the message ends in one already; no reason gives the message alone, without a
    // colon at its end.
    static QString withReason(const QString &message, const QString &reason);
    // The text of key with its arguments in its places (%1, %2, ...); a text without places
    // for them (a key no table translates) gets them after it.
    static QString withArgs(const char *key, const QStringList &args);

    void loadAllLanguage(const LanguageInfoList &languageList);
    QString translate(const QString &key) const;

    // Table of one language (empty when it has none); for tests and tools.
    QMap<QString, QString> table(int languageId) const { return m_mapLanguages.value(languageId); }
    bool hasTable(int languageId) const { return m_mapLanguages.contains(languageId); }

    // Resource folder of a language's built-in tables.
    static QString builtInTableDir(const LanguageInfo &info);

private:
    AppLanguageTr() = default;

    QMap<int, QMap<QString, QString>> m_mapLanguages;
};
