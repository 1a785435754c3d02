#include "app/i18n/AppTranslationHelper.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/QssFormatHelper.h"

#include "resources/KtResources.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QSettings>

AppTranslationHelper::AppTranslationHelper(QObject *parent)
    : QObject(parent)
{
    loadLanguageList();
}

AppTranslationHelper *AppTranslationHelper::instance()
{
    static AppTranslationHelper *s_instance = new AppTranslationHelper();
    return s_instance;
}

QString AppTranslationHelper::appFilePath(const QString &relative)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative;
}

QString AppTranslationHelper::languageListFile()
{
    const QString beside = appFilePath(QStringLiteral("translations/languages.ini"));
    if (QFile::exists(beside))
        return beside;
    ktInitResources();
    return QStringLiteral(":/translations/languages.ini");
}

QLocale AppTranslationHelper::localeOf(int languageId)
{
    if (languageId <= QLocale::C || languageId > QLocale::LastLanguage)
        return QLocale();
    return QLocale(static_cast<QLocale::Language>(languageId), QLocale::AnyCountry);
}

QString AppTranslationHelper::localeNameOf(int languageId)
{
    return localeOf(languageId).name().toLower();
}

LanguageInfoList AppTranslationHelper::readLanguageList(const QString &iniFile)
{
    LanguageInfoList list;
    QSettings settings(iniFile, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    const int count = settings.beginReadArray(QStringLiteral("languages"));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        LanguageInfo info;
        info.languageId = settings.value(QStringLiteral("languageId")).toInt();
        info.languageName = settings.value(QStringLiteral("languageName")).toString();
        info.qmFilePath = settings.value(QStringLiteral("qmFilePath")).toString();
        list.append(info);
    }
    settings.endArray();
    return list;
}

void AppTranslationHelper::loadLanguageList()
{
    reloadLanguageList(languageListFile());
}

void AppTranslationHelper::reloadLanguageList(const QString &iniFile)
{
    m_strLanguageListFile = iniFile;
    m_listLanguages = readLanguageList(iniFile);
    AppLanguageTr::instance()->loadAllLanguage(m_listLanguages);
}

int AppTranslationHelper::getSystemLanguageId() const
{
    return languageIdForLocale(QLocale::system());
}

int AppTranslationHelper::languageIdForLocale(const QLocale &locale) const
{
    const LanguageInfoList list = readLanguageList(m_strLanguageListFile);
    for (const LanguageInfo &info : list) {
        if (locale.language() == info.languageId)
            return info.languageId;
    }
    if (locale.language() == QLocale::Chinese && locale.country() != QLocale::China)
        return ChineseOutsideChinaId;
    // An empty list gives English; the caller then reports the empty list.
    return list.isEmpty() ? static_cast<int>(QLocale::English) : list.first().languageId;
}

void AppTranslationHelper::changeAppTranslation(int languageId)
{
    bool matched = false;
    for (const LanguageInfo &info : qAsConst(m_listLanguages)) {
        if (info.languageId == languageId) {
            installTranslator(info);
            matched = true;
        }
    }
    if (m_listLanguages.isEmpty()) {
        qWarning() << "changeAppTranslation failed! languages in config is empty";
    } else if (!matched) {
        qWarning() << "AppTranslationHelper::changeAppTranslation failed! unknow language "
                   << static_cast<QLocale::Language>(languageId);
        installTranslator(m_listLanguages.first());
    }
}

void AppTranslationHelper::installTranslator(const LanguageInfo &info)
{
    m_nCurrentLanguageId = info.languageId;
    QCoreApplication::removeTranslator(&m_objAppTranslator);
    QCoreApplication::removeTranslator(&m_objQtTranslator);
    m_objAppTranslator.load(appFilePath(info.qmFilePath));
    const QString qtBase = QStringLiteral("qtbase_%1").arg(localeNameOf(m_nCurrentLanguageId));
    if (!m_objQtTranslator.load(qtBase, appFilePath(QStringLiteral("translations"))))
        m_objQtTranslator.load(localeOf(m_nCurrentLanguageId), QStringLiteral("qtbase"),
                               QStringLiteral("_"),
                               QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    const bool appSent = QCoreApplication::installTranslator(&m_objAppTranslator);
    const bool qtSent = QCoreApplication::installTranslator(&m_objQtTranslator);
    // Qt announces a language change only for a translator that holds messages; the
    // TK_ tables live outside the translators, so announce the switch in any case.
    if (!appSent && !qtSent && QCoreApplication::instance()) {
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    }
}

QString AppTranslationHelper::getHelpFilePath() const
{
    QString path =
            appFilePath(QStringLiteral("help/help_%1.pdf").arg(localeNameOf(m_nCurrentLanguageId)));
    if (!QFile::exists(path))
        path = appFilePath(QStringLiteral("help/help_en_us.pdf"));
    if (m_nCurrentLanguageId == ChineseOutsideChinaId)
        path = appFilePath(QStringLiteral("help/help_zh_cn.pdf"));
    return path;
}

void AppTranslationHelper::setAppFont(int languageId)
{
    Q_UNUSED(languageId)
    QFont font = QApplication::font();
    const QString fontFile =
            QStringLiteral("%1/font/msyh.ttc").arg(QCoreApplication::applicationDirPath());
    if (QFile::exists(fontFile)) {
        qDebug() << "fontStr=" << fontFile;
        const int id = QFontDatabase::addApplicationFont(fontFile);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            qDebug() << "msyh=" << families.first();
            font.setFamily(families.first());
            QApplication::setFont(font);
            return;
        }
    }
    // The free CJK-capable family shipped by the system's font packages.
    font.setFamily(QStringLiteral("Noto Sans CJK SC"));
    QApplication::setFont(font);
}

QString AppTranslationHelper::translate(const char *key)
{
    return AppLanguageTr::instance()->translate(QLatin1String(key));
}

QString AppTranslationHelper::recordText(const std::string &stored)
{
    return recordText(QString::fromStdString(stored));
}

QString AppTranslationHelper::recordText(const QString &stored)
{
    if (!stored.startsWith(QLatin1String("TK_")))
        return stored;
    return AppLanguageTr::instance()->translate(stored);
}

// ---- enumeration tables ----------------------------------------------------

QString AppTranslationHelper::getDeviceTypeText(int type)
{
    switch (type) {
    case 1:
        return translate("TK_IPC");
    case 2:
        return translate("TK_Dvr");
    case 3:
        return translate("TK_Dvs");
    case 4:
        return translate("TK_IPdome");
    case 5:
        return translate("TK_NVR");
    case 6:
        return translate("TK_OnvifDevice");
    case 7:
        return translate("TK_Decoder");
    case 9:
        return translate("TK_FishEye");
    case 10:
        return translate("TK_NVR_2");
    case 11:
        return translate("TK_FourEye");
    case 13:
        return translate("TK_ThermalImage");
    case 14:
        return translate("TK_ThermoDetector");
    case 15:
        return translate("TK_FaceDetect");
    case 16:
        return translate("TK_VehicleDetect");
    case 18:
        return translate("TK_MulObjectDetect");
    case 21:
        return translate("TK_FaceBox");
    case 100:
        return QStringLiteral("Partner DVR 1");
    case 101:
        return QStringLiteral("Partner DVR 2");
    case 102:
        return QStringLiteral("Partner DVR 3");
    case 103:
        return QStringLiteral("VIRTUAL NVR");
    case 120:
        return QStringLiteral("SERVER");
    case 121:
        return translate("TK_PartnerDevice");
    case 999:
        return translate("TK_Other");
    default:
        return QString();
    }
}

QString AppTranslationHelper::getCodecText(int codec)
{
    switch (codec) {
    case 0:
        return QStringLiteral("Mpeg4");
    case 1:
        return QStringLiteral("H264");
    case 2:
        return QStringLiteral("MJPEG");
    case 3:
        return QStringLiteral("Svc");
    case 4:
        return QStringLiteral("H.264 Main Profile");
    case 5:
        return QStringLiteral("H.264 High Profile");
    case 6:
        return QStringLiteral("Jpeg");
    case 7:
    case 8:
        return QStringLiteral("H265");
    case 9:
        return QStringLiteral("H.265 High Profile");
    case 101:
        return QStringLiteral("G7231");
    case 102:
        return QStringLiteral("G711A");
    case 103:
        return QStringLiteral("G711U");
    case 104:
        return QStringLiteral("G722");
    case 105:
        return QStringLiteral("G726");
    case 106:
        return QStringLiteral("G729");
    case 107:
        return QStringLiteral("AMR");
    case 108:
        return QStringLiteral("PCM");
    case 109:
        return QStringLiteral("No");
    case 110:
        return QStringLiteral("AAC");
    case 120:
        return QStringLiteral("Audio Hardware");
    default:
        return QStringLiteral("UNKNOWN");
    }
}

QString AppTranslationHelper::getStreamText(int stream)
{
    switch (stream) {
    case 1:
        return QStringLiteral("stream1");
    case 2:
        return QStringLiteral("stream2");
    case 3:
        return QStringLiteral("stream3");
    default:
        return QStringLiteral("stream Undefined ");
    }
}

QString AppTranslationHelper::getAlarmStateText(int state)
{
    switch (state) {
    case 1:
        return translate("TK_AlarmAcceptting");
    case 2:
        return translate("TK_AlarmAccepted");
    default:
        return translate("TK_AlarmUnAccepted");
    }
}

// Looks a value up in a list of keys that starts at `first`.
static QString appTrKeyFromList(const char *const *keys, int count, int first, int value)
{
    const int index = value - first;
    if (index < 0 || index >= count)
        return QString();
    return AppTranslationHelper::translate(keys[index]);
}

QString AppTranslationHelper::numberText(int value)
{
    return isUnknownValue(value) ? QString() : QString::number(value);
}

QString AppTranslationHelper::getGenderText(int gender)
{
    static const char *const keys[] = {"TK_Unknown", "TK_Men", "TK_Female"};
    return appTrKeyFromList(keys, 3, 0, gender);
}

QString AppTranslationHelper::getAgeText(int age)
{
    static const char *const keys[] = {"TK_EarlyYouth", "TK_Youth", "TK_Prime", "TK_Ageness"};
    return appTrKeyFromList(keys, 4, 1, age);
}

QString AppTranslationHelper::getDirectionText(int direction)
{
    static const char *const keys[] = {"TK_Up", "TK_Down", "TK_Left", "TK_Right"};
    return appTrKeyFromList(keys, 4, 0, direction);
}

QString AppTranslationHelper::getOrientationText(int orientation)
{
    static const char *const keys[] = {"TK_Front", "TK_Back", "TK_Side"};
    return appTrKeyFromList(keys, 3, 0, orientation);
}

QString AppTranslationHelper::getCarColorText(int colour)
{
    static const char *const keys[] = {"TK_BlueColor", "TK_Yellow", "TK_BlackColor", "TK_White",
                                       "TK_Green",     "TK_Red",    "TK_Gray",       "TK_Purple",
                                       "TK_Pink",      "TK_Brown",  "TK_Cyan",       "TK_ColorFul"};
    return appTrKeyFromList(keys, 12, 0, colour);
}

QString AppTranslationHelper::getCarTypeText(int type)
{
    static const char *const keys[] = {"TK_Car", "TK_SUV",    "TK_MicroBus", "TK_MiniBus",
                                       "TK_Bus", "TK_PickUp", "TK_Truck"};
    return appTrKeyFromList(keys, 7, 0, type);
}

QString AppTranslationHelper::getNonMotorTypeText(int type)
{
    static const char *const keys[] = {"TK_Noncycle", "TK_Bicycle", "TK_Motorcycle"};
    return appTrKeyFromList(keys, 3, 1, type);
}

QString AppTranslationHelper::getCarBrandText(int brand)
{
    static const char *const keys[] = {
            "TK_SUBARU",    "TK_HUMMER",   "TK_WEY",        "TK_VOLVO",      "TK_NISSIN",
            "TK_BYD",       "TK_LEXUS",    "TK_DONGNAN",    "TK_HONDA",      "TK_BAOJUN",
            "TK_GAC",       "TK_JAC",      "TK_KARRY",      "TK_MITSUBISHI", "TK_CHANGAN",
            "TK_SUZAUKI",   "TK_ROEWE",    "TK_GMC",        "TK_KIA",        "TK_ZHONGHUA",
            "TK_CHEVROLET", "TK_YIQI",     "TK_VOLKSWAGEN", "TK_BMW",        "TK_JMC",
            "TK_GREATWALL", "TK_JINBEI",   "TK_LUXGEN",     "TK_ZOTYE",      "TK_LANDROVER",
            "TK_BENZ",      "TK_SKODA",    "TK_MAZDA",      "TK_LINCOLN",    "TK_BENTENG",
            "TK_CHERY",     "TK_HUANGHAI", "TK_GEERY",      "TK_JEEP",       "TK_DONGFENG",
            "TK_IVECO",     "TK_HAVAL",    "TK_SGMW",       "TK_TOYOTA",     "TK_BAIC",
            "TK_BUICK",     "TK_FIAT",     "TK_KLM",        "TK_MG",         "TK_CITROEN",
            "TK_PEUGEOT",   "TK_CADILLAC", "TK_HAIMA",      "TK_CHRYSLER",   "TK_SAIC",
            "TK_FOTON",     "TK_TESLA",    "TK_LIFAN",      "TK_HYUNDAI",    "TK_HAWTAI",
            "TK_LEINUO",    "TK_AUDI",     "TK_FORD",       "TK_PORSCHE"};
    return appTrKeyFromList(keys, 64, 1, brand);
}

QString AppTranslationHelper::getAttributeTypeText(int kind)
{
    static const char *const keys[] = {"TK_CarType", "TK_CarBrand", "TK_CarColor", "TK_age",
                                       "TK_Gender"};
    return appTrKeyFromList(keys, 5, 1, kind);
}

QString AppTranslationHelper::getAttributeValueText(int kind, int value)
{
    switch (kind) {
    case 1:
        return getCarTypeText(value);
    case 2:
        return getCarBrandText(value);
    case 3:
        return getCarColorText(value);
    case 4:
        return getAgeText(value);
    case 5:
        return getGenderText(value);
    default:
        return QString();
    }
}

QColor AppTranslationHelper::getTempStateColor(int state)
{
    switch (state) {
    case 1:
        return QssFormatHelper::instance()->getColor(QStringLiteral("$word_overtemp"));
    case 2:
    case 3:
        return QssFormatHelper::instance()->getColor(QStringLiteral("$word_anormaltemp"));
    default:
        return QssFormatHelper::instance()->getColor(QStringLiteral("$word_normaltemp"));
    }
}

#include "moc_AppTranslationHelper.cpp"
