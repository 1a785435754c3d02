/*
 * Lets the operator choose which resources a map shows, and keeps that choice in an ini file. The
 * constructor builds the fixed controls, fills m_objFilter from the user's file, an older file or
 * defaults, and only then lets initForm make the type boxes from it. From there on the boxes lead:
 * a change of any box rebuilds m_objFilter from all of them, emits it and writes the file. Nothing
 * is emitted during construction, so a listener that needs the loaded filter calls emitFilter
 * after connecting.
 */
#include "gis/maptools/ResourcesSettingDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include "platform/parlex/generated/ParlexDevices.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// The counterpart of readFlag: both must agree that 0 means on, or saved filters come back
// inverted.
int flagValue(bool on)
{
    return on ? 0 : -1;
}

bool readFlag(const QSettings &settings, const char *key)
{
    // 0 or missing = on, any other value = off.
    return settings.value(QLatin1String(key), 0).toInt() == 0;
}

// Serves both the user's own file and the older one. Missing keys read as on.
ResourcesSettingDialog::ResourcesFilter readFilterFile(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    ResourcesSettingDialog::ResourcesFilter filter;
    filter.mapAlarm = readFlag(settings, "config/mapAlarm");
    filter.showArea = readFlag(settings, "config/showArea");
    filter.offline = readFlag(settings, "config/offline");
    filter.online = readFlag(settings, "config/online");
    // Empty parts are kept, so an empty or missing typeList gives one part and the list holds a
    // single 0. No box matches it, and slotStateChanged drops it at the next change.
    const QStringList parts = settings.value(QStringLiteral("config/typeList"))
                                      .toString()
                                      .split(QLatin1Char('|'), Qt::KeepEmptyParts);
    for (const QString &part : parts)
        filter.typeList << part.toInt(); // an empty or garbled part reads as 0, no type
    return filter;
}

// The device type ids of the platform's type tables, in table order, with their names.
QList<QPair<int, QString>> deviceTypes()
{
    QList<QPair<int, QString>> out;
    // Nodes without a record are skipped. The cast is unchecked: it relies on getDeviceTypeList
    // putting only ParlexDeviceType records into its nodes.
    for (const Node &node : ZrpClient::instance()->getDeviceTypeList()) {
        if (const auto *type = static_cast<const ParlexDeviceType *>(node.record))
            out << qMakePair(type->get_id(), node.name);
    }
    return out;
}

// Whether the file holds a filter at all: a garbled or foreign file reads as the default.
bool isReadableFilter(const QString &path)
{
    // One known key is enough. A file with only "config/online" counts as a filter, and the flags
    // it lacks read as on.
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    for (const char *key : {"config/mapAlarm", "config/showArea", "config/offline", "config/online",
                            "config/typeList"}) {
        if (settings.contains(QLatin1String(key)))
            return true;
    }
    return false;
}

} // namespace

ResourcesSettingDialog::ResourcesSettingDialog(QWidget *parent, const QString &configDir,
                                               const QString &legacyDir)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ResourcesSettingDialog"));
    const QString dir =
            configDir.isEmpty() ? AppConfigHelper::instance()->getAppDataPath() : configDir;
    m_strConfigFile = QDir(dir).filePath(QLatin1String(kFileName));
    // Both folders can be passed in, which keeps the dialog away from the real user data and
    // program folders when needed.
    const QString legacy =
            QDir(legacyDir.isEmpty() ? QCoreApplication::applicationDirPath() : legacyDir)
                    .filePath(QLatin1String(kFileName));
    // The order matters: the fixed boxes must exist before initForm sets them, and m_objFilter
    // must be settled before initForm reads it.
    buildForm();
    hide();
    // Three cases: a readable file of the user's is loaded; with no such file, a readable older
    // one elsewhere is copied; otherwise the defaults are written. A user's file that exists but
    // holds no filter is replaced by the defaults, not by the older file.
    if (QFileInfo::exists(m_strConfigFile) && isReadableFilter(m_strConfigFile)) {
        readConfig();
    } else if (!QFileInfo::exists(m_strConfigFile) && QFileInfo::exists(legacy) &&
               legacy != m_strConfigFile && isReadableFilter(legacy)) {
        // An older installation kept the filter beside the program: take it over once.
        m_objFilter = readFilterFile(legacy);
        // Once this is written, the next start finds the user's own file and no longer looks at
        // the older one.
        writeConfig();
    } else {
        // The default takes in every type except 2 and 5. Types 21 and 121 are included although
        // initForm gives them no box: with types 1, 2, 5 and 21 the list becomes 1, 21.
        for (const auto &type : deviceTypes()) {
            if (type.first != 2 && type.first != 5)
                m_objFilter.typeList << type.first;
        }
        writeConfig();
    }
    initForm();
}

ResourcesSettingDialog::~ResourcesSettingDialog() = default;

void ResourcesSettingDialog::buildForm()
{
    resize(328, 291);
    // It floats over the map: without a background of its own its texts stand on the tiles.
    BaseHelper::setWidgetStyle(this, BaseHelper::StyleBackground1);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(12, 9, 9, 9);
    m_pLabelDevType = new QLabel(this);
    m_pLabelDevType->setObjectName(QStringLiteral("labelDevType"));
    // Left empty here; initForm lays the type boxes out in it.
    m_pWidgetDevFlow = new QWidget(this);
    m_pWidgetDevFlow->setObjectName(QStringLiteral("widgetDevFlow"));
    m_pLabelDevStatus = new QLabel(this);
    m_pLabelDevStatus->setObjectName(QStringLiteral("labelDevStatus"));
    m_pCheckBoxOnline = new QCheckBox(this);
    m_pCheckBoxOnline->setObjectName(QStringLiteral("checkBoxOnline"));
    m_pCheckBoxOffline = new QCheckBox(this);
    m_pCheckBoxOffline->setObjectName(QStringLiteral("checkBoxOffline"));
    m_pLabelOther = new QLabel(this);
    m_pLabelOther->setObjectName(QStringLiteral("labelOther"));
    m_pCheckBoxShowArea = new QCheckBox(this);
    m_pCheckBoxShowArea->setObjectName(QStringLiteral("checkBoxShowArea"));
    m_pCheckBoxAlarm = new QCheckBox(this);
    m_pCheckBoxAlarm->setObjectName(QStringLiteral("checkBoxAlarm"));
    main->addWidget(m_pLabelDevType);
    main->addWidget(m_pWidgetDevFlow);
    main->addWidget(m_pLabelDevStatus);
    auto *states = new QHBoxLayout;
    states->addWidget(m_pCheckBoxOnline);
    states->addWidget(m_pCheckBoxOffline);
    main->addLayout(states);
    main->addWidget(m_pLabelOther);
    auto *others = new QHBoxLayout;
    others->addWidget(m_pCheckBoxShowArea);
    others->addWidget(m_pCheckBoxAlarm);
    main->addLayout(others);
    main->addStretch(1);
}

void ResourcesSettingDialog::readConfig()
{
    // Replaces the whole filter, type list included; nothing of the old one is merged in.
    m_objFilter = readFilterFile(m_strConfigFile);
}

bool ResourcesSettingDialog::writeConfig()
{
    // The ids are joined in list order: 1 and 21 are stored as "1|21", which readFilterFile splits
    // again.
    QStringList ids;
    for (int id : qAsConst(m_objFilter.typeList))
        ids << QString::number(id);
    QSettings settings(m_strConfigFile, QSettings::IniFormat);
    settings.setValue(QStringLiteral("config/mapAlarm"), flagValue(m_objFilter.mapAlarm));
    settings.setValue(QStringLiteral("config/showArea"), flagValue(m_objFilter.showArea));
    settings.setValue(QStringLiteral("config/offline"), flagValue(m_objFilter.offline));
    settings.setValue(QStringLiteral("config/online"), flagValue(m_objFilter.online));
    settings.setValue(QStringLiteral("config/typeList"), ids.join(QLatin1Char('|')));
    // QSettings may put off its writing, so status() tells whether the file could be written only
    // after sync().
    settings.sync();
    m_bLastWriteOk = settings.status() == QSettings::NoError;
    if (!m_bLastWriteOk) {
        qWarning() << "ResourcesSettingDialog::writeConfig() cannot write" << m_strConfigFile;
        // The message goes over the parent where there is one, because this dialog may be hidden,
        // as it is while the constructor runs.
        QWidget *host = parentWidget() ? parentWidget() : this;
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::text(QStringLiteral("TK_MapFilterSaveFailed")), host,
                KtMessageBoxFlowDownWidget::MessageError);
    }
    return m_bLastWriteOk;
}

void ResourcesSettingDialog::initForm()
{
    // Meant to run once, from the constructor: it gives the container its layout and appends to
    // m_listTypeBoxes.
    auto *grid = new QGridLayout(m_pWidgetDevFlow);
    grid->setContentsMargins(0, 0, 0, 0);
    // One box for each name shown: types the platform names alike are one choice for the
    // operator. A box's accessible name holds its type ids joined by "|".
    QStringList names;
    // Runs parallel to names: idsOfName[i] holds the ids of every type called names[i].
    QList<QList<int>> idsOfName;
    for (const auto &type : deviceTypes()) {
        const int id = type.first;
        // These types get no box. If the filter holds them, slotStateChanged carries them along
        // unchanged.
        if (id == 2 || id == 5 || id == 21 || id == 121)
            continue;
        // A name seen before adds its id to the existing entry. If types 7 and 9 are both named
        // "Camera", one box results, with "7|9" as its accessible name.
        const int at = names.indexOf(type.second);
        if (at >= 0) {
            idsOfName[at] << id;
            continue;
        }
        names << type.second;
        idsOfName << QList<int> {id};
    }
    for (int index = 0; index < names.size(); ++index) {
        auto *box = new QCheckBox(names.at(index), m_pWidgetDevFlow);
        QStringList ids;
        bool checked = false;
        // One id in the filter is enough to check the box. With 7 stored and 9 not, the box "7|9"
        // is checked, and the next change of any box stores both.
        for (int id : idsOfName.at(index)) {
            ids << QString::number(id);
            checked = checked || m_objFilter.typeList.contains(id);
        }
        box->setAccessibleName(ids.join(QLatin1Char('|')));
        box->setChecked(checked);
        // Two columns, filled row by row: index 3 lands in row 1, column 1.
        grid->addWidget(box, index / 2, index % 2);
        m_listTypeBoxes << box;
    }
    m_pCheckBoxAlarm->setChecked(m_objFilter.mapAlarm);
    m_pCheckBoxShowArea->setChecked(m_objFilter.showArea);
    m_pCheckBoxOnline->setChecked(m_objFilter.online);
    m_pCheckBoxOffline->setChecked(m_objFilter.offline);
    // Connected only after all the states are set. Otherwise the first setChecked would run
    // slotStateChanged, which would overwrite m_objFilter from boxes not yet set and save the
    // result. The search covers the type boxes and the four fixed ones alike.
    for (QCheckBox *box : findChildren<QCheckBox *>())
        connect(box, &QCheckBox::stateChanged, this, &ResourcesSettingDialog::slotStateChanged);
    retranslateTexts();
}

void ResourcesSettingDialog::retranslateTexts()
{
    // The type boxes are left out: their texts are the platform's type names, not translation
    // keys.
    m_pLabelDevType->setText(AppLanguageTr::text(QStringLiteral("TK_DevType")));
    m_pLabelDevStatus->setText(AppLanguageTr::text(QStringLiteral("TK_OnlineState")));
    m_pLabelOther->setText(AppLanguageTr::text(QStringLiteral("TK_Other")));
    m_pCheckBoxOnline->setText(AppLanguageTr::text(QStringLiteral("TK_Online")));
    m_pCheckBoxOffline->setText(AppLanguageTr::text(QStringLiteral("TK_Offline")));
    m_pCheckBoxShowArea->setText(AppLanguageTr::text(QStringLiteral("TK_ShowAgentArea")));
    m_pCheckBoxAlarm->setText(AppLanguageTr::text(QStringLiteral("TK_MapAlarm")));
}

void ResourcesSettingDialog::setMapAlarmOptionVisible(bool visible)
{
    // Hides the box only. Its checked state still goes into mapAlarm, in what is emitted and in
    // what is saved.
    m_pCheckBoxAlarm->setVisible(visible);
}

void ResourcesSettingDialog::slotStateChanged(int state)
{
    // The slot serves all the boxes and does not ask which one changed: it reads every box again.
    Q_UNUSED(state)
    m_objFilter.mapAlarm = m_pCheckBoxAlarm->isChecked();
    m_objFilter.showArea = m_pCheckBoxShowArea->isChecked();
    m_objFilter.online = m_pCheckBoxOnline->isChecked();
    m_objFilter.offline = m_pCheckBoxOffline->isChecked();
    // The types of the boxes as checked; the types without a box (recorders, face boxes,
    // multi-sensor cameras) keep their place in the filter, which the operator cannot change.
    QList<int> withBox;
    // Checked boxes come first, in box order, then the kept types. With "7|9" checked, "3"
    // unchecked and an old list of 3, 7, 21, 0 the result is 7, 9, 21: 3 and 7 belong to boxes, 21
    // has none, and 0 is no type. The order counts, since the filter's operator== compares the
    // lists element by element.
    QList<int> types;
    for (QCheckBox *box : qAsConst(m_listTypeBoxes)) {
        for (const QString &id : box->accessibleName().split(QLatin1Char('|'))) {
            withBox << id.toInt();
            if (box->checkState() == Qt::Checked)
                types << id.toInt();
        }
    }
    for (int id : qAsConst(m_objFilter.typeList)) {
        if (id != 0 && !withBox.contains(id) && !types.contains(id))
            types << id;
    }
    m_objFilter.typeList = types;
    // Emitted before the write, so the map follows the change even if the file can't be written.
    emit checkStateChanged(m_objFilter);
    writeConfig();
}

void ResourcesSettingDialog::emitFilter()
{
    // Sends the filter as it stands, without reading the boxes or writing the file.
    emit checkStateChanged(m_objFilter);
}
