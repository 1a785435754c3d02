#include "app/i18n/AppLanguageTr.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/XmlFileReadWrite.h"

#include "resources/KtResources.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

AppLanguageTr *AppLanguageTr::instance()
{
    static AppLanguageTr *s_instance = new AppLanguageTr();
    return s_instance;
}

QString AppLanguageTr::builtInTableDir(const LanguageInfo &info)
{
    return QStringLiteral(":/translations/") + QFileInfo(info.qmFilePath).completeBaseName();
}

void AppLanguageTr::loadAllLanguage(const LanguageInfoList &languageList)
{
    if (languageList.isEmpty()) {
        qDebug() << "AppLanguageTr::loadAllLanguage:languageList is empty";
        return;
    }
    ktInitResources();
    for (const LanguageInfo &info : languageList) {
        QMap<QString, QString> table;
        bool loaded = false;
        const QDir dir(builtInTableDir(info));
        const QStringList files =
                dir.entryList(QStringList() << QStringLiteral("*.xml"), QDir::Files, QDir::Name);
        for (const QString &file : files)
            loaded = XmlFileReadWrite::readXmlFileKeyValue(dir.filePath(file), table) || loaded;
        if (!info.qmFilePath.isEmpty() && QFileInfo(info.qmFilePath).isFile())
            loaded = XmlFileReadWrite::readXmlFileKeyValue(info.qmFilePath, table) || loaded;
        if (loaded)
            m_mapLanguages.insert(info.languageId, table);
    }
}

QString AppLanguageTr::translate(const QString &key) const
{
    if (m_mapLanguages.isEmpty())
        return key;
    auto it = m_mapLanguages.constFind(AppTranslationHelper::instance()->currentLanguageId());
    if (it == m_mapLanguages.constEnd())
        return key;
    auto entry = it.value().constFind(key);
    return entry == it.value().constEnd() ? key : entry.value();
}
