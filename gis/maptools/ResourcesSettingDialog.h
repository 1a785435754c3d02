#pragma once

#include "app/ui/BaseWidget.h"

#include <QList>
#include <QMetaType>
#include <QString>

class QCheckBox;
class QLabel;
class QSettings;

// The map's resource filter: which device types, which online states and which extras (the
// map's alarm list, the cameras' view sectors) a map shows. Kept in "mapconfig.ini" in the
// per-user data folder (group "config": mapAlarm, showArea, offline, online as 0 = on and
// -1 = off, typeList as ids joined by "|"), read once at construction and rewritten on every
// change. A file left beside the program by an older installation is taken over once when
// the user has none yet.
class ResourcesSettingDialog : public BaseWidget
{
    Q_OBJECT
public:
    struct ResourcesFilter
    {
        bool mapAlarm = true;
        bool showArea = true;
        bool online = true;
        bool offline = true;
        QList<int> typeList;
        bool operator==(const ResourcesFilter &o) const
        {
            return mapAlarm == o.mapAlarm && showArea == o.showArea && online == o.online &&
                    offline == o.offline && typeList == o.typeList;
        }
    };

    /// configDir: the folder of "mapconfig.ini" (empty: the per-user data folder);
    /// legacyDir: where an older file may lie (empty: the program's folder).
    explicit ResourcesSettingDialog(QWidget *parent = nullptr, const QString &configDir = QString(),
                                    const QString &legacyDir = QString());
    ~ResourcesSettingDialog() override;

    void emitFilter();
    void setShow(bool show) { setVisible(show); }
    void setMapAlarmOptionVisible(bool visible);
    ResourcesFilter filter() const { return m_objFilter; }
    QString configFilePath() const { return m_strConfigFile; }
    /// The generated type boxes, in the order they were made.
    QList<QCheckBox *> typeBoxes() const { return m_listTypeBoxes; }
    /// False when the last write of the file failed.
    bool lastWriteOk() const { return m_bLastWriteOk; }

    void initForm() override;
    void retranslateTexts() override;

    static constexpr const char *kFileName = "mapconfig.ini";

signals:
    void checkStateChanged(ResourcesSettingDialog::ResourcesFilter filter);

public slots:
    void slotStateChanged(int state);

private:
    void readConfig();
    bool writeConfig();
    void buildForm();

    ResourcesFilter m_objFilter;
    QString m_strConfigFile;
    bool m_bLastWriteOk = true;
    QList<QCheckBox *> m_listTypeBoxes;
    QWidget *m_pWidgetDevFlow = nullptr;
    QLabel *m_pLabelDevType = nullptr;
    QLabel *m_pLabelDevStatus = nullptr;
    QLabel *m_pLabelOther = nullptr;
    QCheckBox *m_pCheckBoxOnline = nullptr;
    QCheckBox *m_pCheckBoxOffline = nullptr;
    QCheckBox *m_pCheckBoxShowArea = nullptr;
    QCheckBox *m_pCheckBoxAlarm = nullptr;
};

Q_DECLARE_METATYPE(ResourcesSettingDialog::ResourcesFilter)
