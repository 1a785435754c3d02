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

QString AppLanguageTr::withArgs(const char *key, const QStringList &args)
{
    QString out = text(QLatin1String(key));
    for (int i = 0; i < args.size(); ++i) {
        const QString place = QLatin1Char('%') + QString::number(i + 1);
        if (out.contains(place))
            out.replace(place, args.at(i));
        else
            out += QLatin1Char(' ') + args.at(i);
    }
    return out;
}

QString AppLanguageTr::withReason(const QString &message, const QString &reason)
{
    const QString trimmed = message.trimmed();
    if (reason.trimmed().isEmpty()) {
        // Without a reason a message leading to one ends without its colon.
        QString alone = trimmed;
        while (alone.endsWith(QLatin1Char(':')) || alone.endsWith(QChar(0xFF1A)))
            alone.chop(1);
        return alone.trimmed();
    }
    // ':' and the full-width one end the messages that already lead to their reason.
    if (trimmed.endsWith(QLatin1Char(':')) || trimmed.endsWith(QChar(0xFF1A)))
        return message + reason;
    // A message in a CJK script takes the full-width colon.
    if (!trimmed.isEmpty() && trimmed.back().unicode() >= 0x2E80)
        return message + QChar(0xFF1A) + reason;
    return message + QStringLiteral(": ") + reason;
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
