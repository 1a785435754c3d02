#include "pages/attendance/live/AttendancePreviewSettings.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "widgets/controls/KtSwitchControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString previewSettingsTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// A caption and its control, stretched 2 : 3.
QHBoxLayout *previewSettingsRow(QLabel *caption, QWidget *control)
{
    auto *row = new QHBoxLayout();
    row->addWidget(caption, 2);
    row->addWidget(control, 3);
    return row;
}

template<typename T>
T *previewSettingsMake(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A stored greeting text may be a translation key: it is shown (and saved back) translated.
QString previewSettingsShown(const QString &stored)
{
    return AppLanguageTr::text(stored);
}

} // namespace

AttendancePreviewSettings::AttendancePreviewSettings(QWidget *parent)
    : KtDialog(parent)
{
    static const int registered = qRegisterMetaType<AttendancePreviewParm>("AttendancePreviewParm");
    Q_UNUSED(registered)
    setupForm();
    initForm();
}

AttendancePreviewSettings::~AttendancePreviewSettings() = default;

void AttendancePreviewSettings::setupForm()
{
    setObjectName(QStringLiteral("AttendancePreviewSettings"));
    resize(507, 598);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 10);
    auto *closeRow = new QVBoxLayout();
    closeRow->setContentsMargins(15, 0, 5, 0);
    const TitleRow title = addTitleRow(closeRow, QString());
    m_ui.labelTitle = title.title;
    m_ui.pushButtonClose = title.close;
    m_ui.pushButtonClose->setFixedSize(30, 30);
    outer->addLayout(closeRow);

    auto *rows = new QVBoxLayout();
    rows->setSpacing(10);
    rows->setContentsMargins(30, 0, 30, 0);
    m_ui.labelFullScreenMode = previewSettingsMake<QLabel>(this, "labelFullScreenMode");
    m_ui.comboBoxFullScreenMode = previewSettingsMake<QComboBox>(this, "comboBoxFullScreenMode");
    m_ui.comboBoxFullScreenMode->setMinimumHeight(28);
    rows->addLayout(previewSettingsRow(m_ui.labelFullScreenMode, m_ui.comboBoxFullScreenMode));
    m_ui.label = previewSettingsMake<QLabel>(this, "label");
    m_ui.comboBoxCardSize = previewSettingsMake<QComboBox>(this, "comboBoxCardSize");
    m_ui.comboBoxCardSize->setMinimumHeight(30);
    m_ui.comboBoxCardSize->addItems({QString(), QString(), QString()});
    rows->addLayout(previewSettingsRow(m_ui.label, m_ui.comboBoxCardSize));
    m_ui.labelStranger = previewSettingsMake<QLabel>(this, "labelStranger");
    m_ui.widgetStranger = previewSettingsMake<KtSwitchControl>(this, "widgetStranger");
    m_ui.widgetStranger->setFixedSize(50, 25);
    auto *strangerRow = previewSettingsRow(m_ui.labelStranger, m_ui.widgetStranger);
    strangerRow->setAlignment(m_ui.widgetStranger, Qt::AlignLeft);
    rows->addLayout(strangerRow);
    outer->addLayout(rows);

    m_ui.tabWidget = previewSettingsMake<QTabWidget>(this, "tabWidget");
    auto *tab = previewSettingsMake<QWidget>(m_ui.tabWidget, "tab");
    auto *registered = new QGridLayout(tab);
    registered->setContentsMargins(20, 20, 20, 20);
    registered->setVerticalSpacing(12);
    m_ui.labelMsrPeriod = previewSettingsMake<QLabel>(tab, "labelMsrPeriod");
    m_ui.comboBoxPeriod = previewSettingsMake<QComboBox>(tab, "comboBoxPeriod");
    m_ui.comboBoxPeriod->setMinimumHeight(30);
    registered->addWidget(m_ui.labelMsrPeriod, 0, 0);
    registered->addWidget(m_ui.comboBoxPeriod, 0, 1, 1, 2);
    // Sign-in, sign-out and other: what is said (name, time) and the suffix with its text.
    const auto kindRows = [&](int row, const char *caption, QLabel *&label, QCheckBox *&name,
                              const char *nameName, QCheckBox *&time, const char *timeName,
                              QCheckBox *&suffix, const char *suffixName, QLineEdit *&text,
                              const char *textName) {
        label = previewSettingsMake<QLabel>(tab, caption);
        name = previewSettingsMake<QCheckBox>(tab, nameName);
        time = previewSettingsMake<QCheckBox>(tab, timeName);
        suffix = previewSettingsMake<QCheckBox>(tab, suffixName);
        text = previewSettingsMake<QLineEdit>(tab, textName);
        text->setMinimumHeight(28);
        registered->addWidget(label, row, 0);
        registered->addWidget(name, row, 1);
        registered->addWidget(time, row, 2);
        auto *suffixRow = new QHBoxLayout();
        suffixRow->addWidget(suffix);
        suffixRow->addWidget(text, 1);
        registered->addLayout(suffixRow, row + 1, 1, 1, 2);
    };
    kindRows(1, "labelMsrSignIn", m_ui.labelMsrSignIn, m_ui.checkBoxNameIn, "checkBoxNameIn",
             m_ui.checkBoxTimeIn, "checkBoxTimeIn", m_ui.checkBoxIn, "checkBoxIn", m_ui.lineEditIn,
             "lineEditIn");
    kindRows(3, "labelMsrSignOut", m_ui.labelMsrSignOut, m_ui.checkBoxNameOut, "checkBoxNameOut",
             m_ui.checkBoxTimeOut, "checkBoxTimeOut", m_ui.checkBoxOut, "checkBoxOut",
             m_ui.lineEditOut, "lineEditOut");
    kindRows(5, "labelMsrOther", m_ui.labelMsrOther, m_ui.checkBoxNameOther, "checkBoxNameOther",
             m_ui.checkBoxTimeOther, "checkBoxTimeOther", m_ui.checkBoxOther, "checkBoxOther",
             m_ui.lineEditOther, "lineEditOther");
    registered->setColumnStretch(0, 2);
    registered->setColumnStretch(1, 2);
    registered->setColumnStretch(2, 1);
    registered->setRowStretch(7, 1);
    m_ui.tabWidget->addTab(tab, QString());

    auto *tab2 = previewSettingsMake<QWidget>(m_ui.tabWidget, "tab_2");
    auto *strangers = new QGridLayout(tab2);
    strangers->setContentsMargins(20, 20, 20, 20);
    strangers->setVerticalSpacing(20);
    m_ui.labelPeriod = previewSettingsMake<QLabel>(tab2, "labelPeriod");
    m_ui.comboBoxPeriodStranger = previewSettingsMake<QComboBox>(tab2, "comboBoxPeriodStranger");
    m_ui.comboBoxPeriodStranger->setMinimumHeight(30);
    m_ui.comboBoxPeriodStranger->addItems({QString(), QString()});
    strangers->addWidget(m_ui.labelPeriod, 0, 0);
    strangers->addWidget(m_ui.comboBoxPeriodStranger, 0, 1, 1, 2);
    m_ui.labelVoice = previewSettingsMake<QLabel>(tab2, "labelVoice");
    m_ui.checkBoxVoiceStrange = previewSettingsMake<QCheckBox>(tab2, "checkBoxVoiceStrange");
    m_ui.lineEditVoiceStranger = previewSettingsMake<QLineEdit>(tab2, "lineEditVoiceStranger");
    m_ui.lineEditVoiceStranger->setMinimumHeight(30);
    strangers->addWidget(m_ui.labelVoice, 1, 0);
    strangers->addWidget(m_ui.checkBoxVoiceStrange, 1, 1);
    strangers->addWidget(m_ui.lineEditVoiceStranger, 1, 2);
    strangers->setColumnStretch(0, 2);
    strangers->setColumnStretch(2, 3);
    strangers->setRowStretch(2, 1);
    m_ui.tabWidget->addTab(tab2, QString());
    m_ui.tabWidget->setCurrentIndex(0);
    auto *tabs = new QVBoxLayout();
    tabs->setContentsMargins(20, 10, 20, 10);
    tabs->addWidget(m_ui.tabWidget);
    outer->addLayout(tabs, 1);

    m_ui.line = previewSettingsMake<QFrame>(this, "line");
    m_ui.line->setFrameShape(QFrame::HLine);
    m_ui.line->setFixedHeight(1);
    outer->addWidget(m_ui.line);
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 30, 0);
    buttons->addStretch();
    m_ui.pushButtonOK = previewSettingsMake<QPushButton>(this, "pushButtonOK");
    m_ui.pushButtonOK->setMinimumSize(70, 30);
    m_ui.pushButtonCancel = previewSettingsMake<QPushButton>(this, "pushButtonCancel");
    m_ui.pushButtonCancel->setMinimumSize(70, 30);
    buttons->addWidget(m_ui.pushButtonOK);
    buttons->addWidget(m_ui.pushButtonCancel);
    outer->addLayout(buttons);

    connect(m_ui.pushButtonOK, &QPushButton::clicked, this,
            &AttendancePreviewSettings::on_pushButtonOK_clicked);
    connect(m_ui.pushButtonCancel, &QPushButton::clicked, this,
            &AttendancePreviewSettings::on_pushButtonCancel_clicked);
    connect(m_ui.pushButtonClose, &QPushButton::clicked, this,
            &AttendancePreviewSettings::on_pushButtonClose_clicked);
    connect(m_ui.comboBoxFullScreenMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AttendancePreviewSettings::slot_fullScreenModeChange);
}

void AttendancePreviewSettings::initForm()
{
    m_ui.label->setVisible(true);
    m_ui.comboBoxCardSize->setVisible(true);
    BaseHelper::setWidgetStyle(m_ui.line, 12);
    BaseHelper::setWidgetStyle(m_ui.pushButtonCancel, 0);
    BaseHelper::setWidgetStyle(m_ui.pushButtonOK, 0);
    retranslateTexts();
}

void AttendancePreviewSettings::fillFullScreenModes()
{
    // Refilling changes no setting.
    const QSignalBlocker quiet(m_ui.comboBoxFullScreenMode);
    const int current = m_ui.comboBoxFullScreenMode->currentIndex();
    m_ui.comboBoxFullScreenMode->clear();
    m_ui.comboBoxFullScreenMode->addItem(previewSettingsTr("TK_FullSrceenCard"));
    m_ui.comboBoxFullScreenMode->addItem(previewSettingsTr("TK_FullSrceenListCard"));
    m_ui.comboBoxFullScreenMode->setCurrentIndex(current);
}

void AttendancePreviewSettings::retranslateTexts()
{
    m_ui.labelTitle->setText(previewSettingsTr("TK_PreviewSetting"));
    m_ui.labelFullScreenMode->setText(previewSettingsTr("TK_FullScreenMode"));
    fillFullScreenModes();
    m_ui.comboBoxCardSize->setItemText(0, previewSettingsTr("TK_Mid"));
    m_ui.comboBoxCardSize->setItemText(1, previewSettingsTr("TK_Small"));
    m_ui.comboBoxCardSize->setItemText(2, previewSettingsTr("TK_Big"));
    m_ui.label->setText(previewSettingsTr("TK_CardSize"));
    m_ui.labelStranger->setText(previewSettingsTr("TK_Stranger"));
    m_ui.tabWidget->setTabText(0, previewSettingsTr("TK_AttendanceLib"));
    m_ui.tabWidget->setTabText(1, previewSettingsTr("TK_Stranger"));
    m_ui.labelPeriod->setText(previewSettingsTr("TK_Period"));
    m_ui.labelMsrPeriod->setText(previewSettingsTr("TK_Period"));
    m_ui.comboBoxPeriodStranger->setItemText(0, previewSettingsTr("TK_AllDay"));
    m_ui.comboBoxPeriodStranger->setItemText(1, previewSettingsTr("TK_No"));
    {
        const QSignalBlocker quiet(m_ui.comboBoxPeriod);
        const int current = m_ui.comboBoxPeriod->currentIndex();
        m_ui.comboBoxPeriod->clear();
        m_ui.comboBoxPeriod->addItems({previewSettingsTr("TK_AttendanceTime"),
                                       previewSettingsTr("TK_AllDay"), previewSettingsTr("TK_No")});
        m_ui.comboBoxPeriod->setCurrentIndex(current);
    }
    m_ui.labelVoice->setText(previewSettingsTr("TK_Voice"));
    m_ui.labelMsrSignIn->setText(previewSettingsTr("TK_SignIn"));
    m_ui.labelMsrSignOut->setText(previewSettingsTr("TK_SignOut"));
    m_ui.labelMsrOther->setText(previewSettingsTr("TK_Other"));
    for (QCheckBox *box : {m_ui.checkBoxNameIn, m_ui.checkBoxNameOut, m_ui.checkBoxNameOther})
        box->setText(previewSettingsTr("TK_Name"));
    for (QCheckBox *box : {m_ui.checkBoxTimeIn, m_ui.checkBoxTimeOut, m_ui.checkBoxTimeOther})
        box->setText(previewSettingsTr("TK_Time"));
    m_ui.pushButtonOK->setText(previewSettingsTr("TK_OK"));
    m_ui.pushButtonCancel->setText(previewSettingsTr("TK_Cancel"));
}

void AttendancePreviewSettings::doAfterWidgetShow()
{
    loadPreviewParm();
}

void AttendancePreviewSettings::doAfterWidgetHide()
{
    // Every showing reads the stored settings again; unsaved edits go.
    setFirstShow(true);
}

void AttendancePreviewSettings::doConfirm()
{
    on_pushButtonOK_clicked();
}

void AttendancePreviewSettings::doCancel()
{
    close();
}

AttendancePreviewParm AttendancePreviewSettings::storedPreviewParm()
{
    AttendancePreviewParm parm = AppConfigHelper::instance()->getAttendanceConfig();
    const auto keep = [](int &value, int last, int fallback) {
        if (value < 0 || value > last) {
            qWarning() << "AttendancePreviewSettings: stored value" << value
                       << "out of range, default" << fallback << "used";
            value = fallback;
        }
    };
    keep(parm.displayModeType, 2, 0);
    keep(parm.cardSize, 2, 0);
    keep(parm.period, 2, 0);
    keep(parm.periodStranger, 2, 1);
    return parm;
}

void AttendancePreviewSettings::loadPreviewParm()
{
    m_objParm = storedPreviewParm();
    showPreviewParm(m_objParm);
}

void AttendancePreviewSettings::showPreviewParm(const AttendancePreviewParm &parm)
{
    {
        const QSignalBlocker quiet(m_ui.comboBoxFullScreenMode);
        m_ui.comboBoxFullScreenMode->setCurrentIndex(qMax(0, parm.displayModeType - 1));
    }
    m_ui.comboBoxCardSize->setCurrentIndex(parm.cardSize);
    m_ui.widgetStranger->setToggle(parm.Stranger);
    m_ui.comboBoxPeriod->setCurrentIndex(parm.period);
    m_ui.checkBoxNameIn->setChecked(parm.signInName);
    m_ui.checkBoxTimeIn->setChecked(parm.signInTime);
    m_ui.checkBoxIn->setChecked(parm.signInSuffix);
    m_ui.lineEditIn->setText(previewSettingsShown(parm.signInSuffixStr));
    m_ui.checkBoxNameOut->setChecked(parm.signOutName);
    m_ui.checkBoxTimeOut->setChecked(parm.signOutTime);
    m_ui.checkBoxOut->setChecked(parm.signOutSuffix);
    m_ui.lineEditOut->setText(previewSettingsShown(parm.signOutSuffixStr));
    m_ui.checkBoxNameOther->setChecked(parm.otherName);
    m_ui.checkBoxTimeOther->setChecked(parm.otherTime);
    m_ui.checkBoxOther->setChecked(parm.otherSuffix);
    m_ui.lineEditOther->setText(previewSettingsShown(parm.otherSuffixStr));
    // 0 (no stranger greeting stored) leaves the box without a current item.
    m_ui.comboBoxPeriodStranger->setCurrentIndex(parm.periodStranger - 1);
    m_ui.checkBoxVoiceStrange->setChecked(parm.strangerSuffix);
    m_ui.lineEditVoiceStranger->setText(previewSettingsShown(parm.strangerSuffixStr));
}

void AttendancePreviewSettings::savePreviewParm()
{
    qDebug() << " AttendancePreviewSettings::savePreviewParm";
    AttendancePreviewParm parm;
    parm.displayModeType = m_ui.comboBoxFullScreenMode->currentIndex() + 1;
    parm.cardSize = m_ui.comboBoxCardSize->currentIndex();
    parm.Stranger = m_ui.widgetStranger->isToggled();
    parm.period = m_ui.comboBoxPeriod->currentIndex();
    parm.signInName = m_ui.checkBoxNameIn->isChecked();
    parm.signInTime = m_ui.checkBoxTimeIn->isChecked();
    parm.signInSuffix = m_ui.checkBoxIn->isChecked();
    parm.signInSuffixStr = m_ui.lineEditIn->text().trimmed();
    parm.signOutName = m_ui.checkBoxNameOut->isChecked();
    parm.signOutTime = m_ui.checkBoxTimeOut->isChecked();
    parm.signOutSuffix = m_ui.checkBoxOut->isChecked();
    parm.signOutSuffixStr = m_ui.lineEditOut->text().trimmed();
    parm.otherName = m_ui.checkBoxNameOther->isChecked();
    parm.otherTime = m_ui.checkBoxTimeOther->isChecked();
    parm.otherSuffix = m_ui.checkBoxOther->isChecked();
    parm.otherSuffixStr = m_ui.lineEditOther->text().trimmed();
    parm.periodStranger = m_ui.comboBoxPeriodStranger->currentIndex() + 1;
    parm.strangerName = false;
    parm.strangerTime = false;
    parm.strangerSuffix = m_ui.checkBoxVoiceStrange->isChecked();
    parm.strangerSuffixStr = m_ui.lineEditVoiceStranger->text().trimmed();
    m_objParm = parm;
    AppConfigHelper::instance()->setAttendanceConfig(parm);
}

void AttendancePreviewSettings::setCardSizeDisabled(bool disabled)
{
    m_ui.comboBoxCardSize->setDisabled(disabled);
}

void AttendancePreviewSettings::on_pushButtonOK_clicked()
{
    setTips(previewSettingsTr("TK_SaveSuccess"), 1);
    savePreviewParm();
    emit ParmChanged(m_objParm);
}

void AttendancePreviewSettings::on_pushButtonCancel_clicked()
{
    close();
}

void AttendancePreviewSettings::on_pushButtonClose_clicked()
{
    close();
}

void AttendancePreviewSettings::slot_fullScreenModeChange(int index)
{
    // A new display mode takes effect through OK only.
    Q_UNUSED(index)
}
