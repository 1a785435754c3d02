#include "pages/system/servers/ServerOtherParamSetDlg.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "serverlink/SubmitWait.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSlider>
#include <QVBoxLayout>

namespace {

const char *const kSyncTime = "SyncTimeSwitch";
const char *const kSnapPath = "SnapPath";
const char *const kRecognition = "FaceRecognitionSwitch";
const char *const kInterval = "RegisterNoticyInterval";
const char *const kAlgoMode = "FaceAlgoMode";
const char *const kQuality = "FaceQulity";
const char *const kConfidence = "FaceConfi";
const char *const kHeight = "FaceHeight";
const char *const kWidth = "FaceWidth";

QString dlgText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QFrame *hline(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// An integer parameter; false (and logged) when the value is none.
bool readInt(const QString &key, const QString &value, int &out)
{
    bool ok = false;
    out = value.trimmed().toInt(&ok);
    if (!ok)
        qWarning() << "ServerOtherParamSetDlg::setData skips" << key << "no integer:" << value;
    return ok;
}

} // namespace

ServerOtherParamSetDlg::ServerOtherParamSetDlg(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
    , m_pLink(ServerPageLink::create())
{
    hide();
    buildForm();
    initForm();
}

ServerOtherParamSetDlg::~ServerOtherParamSetDlg() = default;

void ServerOtherParamSetDlg::buildForm()
{
    setObjectName(QStringLiteral("ServerOtherParamSetDlg"));
    resize(555, 510);
    auto *root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout_5"));

    auto *titleBar = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label"));
    icon->setFixedWidth(16);
    icon->setPixmap(QPixmap(QStringLiteral(":/images/default/alarm/set_16.png")));
    labelTitle = new QLabel(this);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    pushButtonClose = new QPushButton(this);
    pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    titleBar->addWidget(icon);
    titleBar->addWidget(labelTitle);
    titleBar->addStretch();
    titleBar->addWidget(pushButtonClose);
    root->addLayout(titleBar);

    auto heading = [&](QLabel *&label, const char *name, QFrame *&frame, const char *lineName) {
        auto *row = new QHBoxLayout;
        label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        frame = hline(this, lineName);
        row->addWidget(label);
        row->addWidget(frame, 1);
        root->addLayout(row);
    };
    auto label = [&](QLabel *&l, const char *name) {
        l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(120);
        return l;
    };

    heading(labelSynDevTimeSet, "labelSynDevTimeSet", line_4, "line_4");
    {
        auto *row = new QHBoxLayout;
        row->addWidget(label(labelSynDevTime, "labelSynDevTime"));
        widgetSynDevTime = new KtSwitchControl(this);
        widgetSynDevTime->setObjectName(QStringLiteral("widgetSynDevTime"));
        widgetSynDevTime->setFixedWidth(40);
        row->addWidget(widgetSynDevTime);
        row->addStretch();
        root->addLayout(row);
    }

    heading(labelSnapSetting, "labelSnapSetting", line, "line");
    {
        auto *row = new QHBoxLayout;
        row->addWidget(label(labelSnapPath, "labelSnapPath"));
        comboBoxSnapMode = new QComboBox(this);
        comboBoxSnapMode->setObjectName(QStringLiteral("comboBoxSnapMode"));
        comboBoxSnapMode->setFixedWidth(141);
        lineEditSnapDefault = new QLineEdit(this);
        lineEditSnapDefault->setObjectName(QStringLiteral("lineEditSnapDefault"));
        lineEditSnapDefault->setFixedWidth(168);
        lineEditSnapDesPath = new QLineEdit(this);
        lineEditSnapDesPath->setObjectName(QStringLiteral("lineEditSnapDesPath"));
        lineEditSnapDesPath->setFixedWidth(168);
        row->addWidget(comboBoxSnapMode);
        row->addWidget(lineEditSnapDefault);
        row->addWidget(lineEditSnapDesPath);
        row->addStretch();
        root->addLayout(row);
    }
    {
        auto *row = new QHBoxLayout;
        row->addWidget(label(labelSnapRecognitionSetting, "labelSnapRecognitionSetting"));
        widgetSnapRecognitionSetting = new KtSwitchControl(this);
        widgetSnapRecognitionSetting->setObjectName(QStringLiteral("widgetSnapRecognitionSetting"));
        widgetSnapRecognitionSetting->setFixedWidth(40);
        pushButtonTips = new QPushButton(this);
        pushButtonTips->setObjectName(QStringLiteral("pushButtonTips"));
        pushButtonTips->setFixedSize(16, 16);
        pushButtonTips->setIcon(QIcon(QStringLiteral(":/images/default/sys/drop_help.png")));
        row->addWidget(widgetSnapRecognitionSetting);
        row->addWidget(pushButtonTips);
        row->addStretch();
        root->addLayout(row);
    }
    {
        auto *row = new QHBoxLayout;
        row->addWidget(label(labelRemoveRepeatTime, "labelRemoveRepeatTime"));
        comboBox = new QComboBox(this);
        comboBox->setObjectName(QStringLiteral("comboBox"));
        comboBox->setFixedWidth(315);
        row->addWidget(comboBox);
        row->addStretch();
        root->addLayout(row);
    }
    {
        auto *row = new QHBoxLayout;
        row->addWidget(label(labelFaceAlgoMode, "labelFaceAlgoMode"));
        comboBoxFaceAlgoMode = new QComboBox(this);
        comboBoxFaceAlgoMode->setObjectName(QStringLiteral("comboBoxFaceAlgoMode"));
        comboBoxFaceAlgoMode->setFixedWidth(315);
        row->addWidget(comboBoxFaceAlgoMode);
        row->addStretch();
        root->addLayout(row);
    }

    heading(labelSnapFilterSetting, "labelSnapFilterSetting", line_2, "line_2");
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto sliderRow = [&](int r, QLabel *&l, const char *labelName, QSlider *&slider,
                         const char *sliderName, QLineEdit *&edit, const char *editName,
                         const char *unitName) {
        grid->addWidget(label(l, labelName), r, 0);
        slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QLatin1String(sliderName));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        edit->setMinimumWidth(50);
        grid->addWidget(slider, r, 1);
        grid->addWidget(edit, r, 2);
        if (unitName) {
            auto *unit = new QLabel(QStringLiteral("px"), this);
            unit->setObjectName(QLatin1String(unitName));
            grid->addWidget(unit, r, 3);
        }
    };
    sliderRow(0, labelVague, "labelVague", horizontalSliderVague, "horizontalSliderVague",
              lineEditVague, "lineEditVague", nullptr);
    sliderRow(1, labelZhixindu, "labelZhixindu", horizontalSliderZhixindu,
              "horizontalSliderZhixindu", lineEditZhixindu, "lineEditZhixindu", nullptr);
    sliderRow(2, labelFaceHeight, "labelFaceHeight", horizontalSliderFaceHeight,
              "horizontalSliderFaceHeight", lineEditFaceHeight, "lineEditFaceHeight", "label_15");
    sliderRow(3, labelFaceWidth, "labelFaceWidth", horizontalSliderFaceWidth,
              "horizontalSliderFaceWidth", lineEditFaceWidth, "lineEditFaceWidth", "label_16");
    root->addLayout(grid);

    labelTip = new QLabel(this);
    labelTip->setObjectName(QStringLiteral("labelTip"));
    root->addWidget(labelTip);
    root->addStretch();
    line_3 = hline(this, "line_3");
    root->addWidget(line_3);
    auto *buttons = new QHBoxLayout;
    pushButtonOk = new QPushButton(this);
    pushButtonOk->setObjectName(QStringLiteral("pushButtonOk"));
    pushButtonOk->setMinimumWidth(80);
    pushButtonCancel = new QPushButton(this);
    pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    pushButtonCancel->setMinimumWidth(80);
    buttons->addStretch();
    buttons->addWidget(pushButtonOk);
    buttons->addWidget(pushButtonCancel);
    root->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    m_pSubmit = new SubmitWait(this, {pushButtonOk});
}

void ServerOtherParamSetDlg::initForm()
{
    for (QWidget *w : {static_cast<QWidget *>(line), static_cast<QWidget *>(line_2),
                       static_cast<QWidget *>(line_3), static_cast<QWidget *>(line_4)})
        BaseHelper::setWidgetStyle(w, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(pushButtonOk, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(pushButtonCancel, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(labelTitle, BaseHelper::StyleTitleLevel1);
    for (QLabel *l : {labelSnapSetting, labelSnapFilterSetting, labelSynDevTimeSet})
        BaseHelper::setWidgetStyle(l, BaseHelper::StyleTitleLevel2);

    for (QSlider *s : {horizontalSliderZhixindu, horizontalSliderVague, horizontalSliderFaceHeight,
                       horizontalSliderFaceWidth})
        connect(s, &QSlider::valueChanged, this, &ServerOtherParamSetDlg::slotSliderValueChanged);
    for (QLineEdit *e : {lineEditVague, lineEditZhixindu, lineEditFaceHeight, lineEditFaceWidth})
        connect(e, &QLineEdit::editingFinished, this,
                &ServerOtherParamSetDlg::slotEditValueChanged);
    connect(widgetSnapRecognitionSetting, &KtSwitchControl::toggled, this,
            &ServerOtherParamSetDlg::slotSnapRecognitionSettingChanged);

    horizontalSliderZhixindu->setRange(0, 10);
    horizontalSliderVague->setRange(0, 10);
    horizontalSliderFaceHeight->setRange(0, 1920);
    horizontalSliderFaceWidth->setRange(0, 1920);
    for (const int v : {5, 10, 15, 30})
        comboBox->addItem(QStringLiteral("%1s").arg(v), v);

    m_pConfidenceValidator = new QRegExpValidator(
            QRegExp(QStringLiteral("^([0]([.][0-9]){0,1})|([1][.][0])$")), this);
    lineEditVague->setValidator(m_pConfidenceValidator);
    lineEditZhixindu->setValidator(m_pConfidenceValidator);
    m_pSizeValidator = new QIntValidator(0, 1920, this);
    lineEditFaceHeight->setValidator(m_pSizeValidator);
    lineEditFaceWidth->setValidator(m_pSizeValidator);
    resetControls();
    pushButtonOk->setAttribute(Qt::WA_Hover);
    pushButtonOk->installEventFilter(this);
    retranslateTexts();
}

void ServerOtherParamSetDlg::resetControls()
{
    horizontalSliderZhixindu->setValue(6);
    horizontalSliderVague->setValue(7);
    horizontalSliderFaceHeight->setValue(80);
    horizontalSliderFaceWidth->setValue(80);
    // The slots write the edits only on a change: write them once more.
    for (QSlider *s : {horizontalSliderZhixindu, horizontalSliderVague, horizontalSliderFaceHeight,
                       horizontalSliderFaceWidth})
        emit s->valueChanged(s->value());
    comboBox->setCurrentIndex(3);
    widgetSynDevTime->setToggle(true);
    widgetSnapRecognitionSetting->setToggle(false);
}

void ServerOtherParamSetDlg::fillAlgoModes()
{
    comboBoxFaceAlgoMode->clear();
    comboBoxFaceAlgoMode->addItem(dlgText("TK_LocalIAU"), 1);
}

void ServerOtherParamSetDlg::attachAlgo(bool attach)
{
    disconnect(comboBoxFaceAlgoMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &ServerOtherParamSetDlg::slotCurrentIndexChanged);
    if (attach)
        connect(comboBoxFaceAlgoMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &ServerOtherParamSetDlg::slotCurrentIndexChanged);
}

void ServerOtherParamSetDlg::attachSnapPath(bool attach)
{
    disconnect(comboBoxSnapMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &ServerOtherParamSetDlg::slotSnapPathChanged);
    if (attach)
        connect(comboBoxSnapMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &ServerOtherParamSetDlg::slotSnapPathChanged);
}

void ServerOtherParamSetDlg::retranslateTexts()
{
    attachAlgo(false);
    attachSnapPath(false);
    fillAlgoModes();
    comboBoxSnapMode->clear();
    comboBoxSnapMode->addItems({dlgText("TK_DefaultValue"), dlgText("TK_Custom")});
    labelFaceAlgoMode->setText(dlgText("TK_FaceAlgoMode"));
    pushButtonCancel->setText(dlgText("TK_Cancel"));
    pushButtonOk->setText(dlgText("TK_OK"));
    labelSnapSetting->setText(dlgText("TK_CaptureSetting"));
    labelVague->setText(dlgText("TK_MassFraction"));
    labelZhixindu->setText(dlgText("TK_ConfidenceCoefficient"));
    labelTitle->setText(dlgText("TK_ServerConfig"));
    labelFaceHeight->setText(dlgText("TK_FaceSize") +
                             QStringLiteral("(%1)").arg(dlgText("TK_Long")));
    labelFaceWidth->setText(dlgText("TK_FaceSize") +
                            QStringLiteral("(%1)").arg(dlgText("TK_Width")));
    labelSynDevTimeSet->setText(dlgText("TK_TimeSet"));
    labelSynDevTime->setText(dlgText("TK_SynDevTime"));
    labelSnapRecognitionSetting->setText(dlgText("TK_SnapRecognitionSetting"));
    labelRemoveRepeatTime->setText(dlgText("TK_RemoveRepeat"));
    labelSnapPath->setText(dlgText("TK_SnapPath"));
    labelSnapFilterSetting->setText(dlgText("TK_FilterSetting"));
    labelTip->setText(QStringLiteral("*") + dlgText("TK_ServerConfigTips"));
    lineEditSnapDefault->clear();
    lineEditSnapDefault->setPlaceholderText(dlgText("TK_DefaultPath"));
    lineEditSnapDefault->setReadOnly(true);
    pushButtonTips->setToolTip(tipLines(dlgText("TK_SnapRecognitionSettingTips")));
}

QString ServerOtherParamSetDlg::tipLines(const QString &text)
{
    QString result;
    if (text.contains(QLatin1Char(' '))) {
        QString current;
        for (const QString &word : text.split(QLatin1Char(' '))) {
            current += word;
            if (current.size() > 30) {
                current += QLatin1Char('\n');
                result += current;
                current.clear();
            }
            current += QLatin1Char(' ');
        }
        result += current;
        return result;
    }
    result = text;
    const int breaks = text.size() / 20;
    for (int i = 1; i <= breaks; ++i)
        result.insert(i * 20 + (i - 1), QLatin1Char('\n'));
    return result;
}

QString ServerOtherParamSetDlg::sliderToText(int value)
{
    return QString::number(double(float(value) * 0.1f), 'f', 1);
}

int ServerOtherParamSetDlg::textToSlider(const QString &text)
{
    const float v = text.toFloat(); // no number counts as 0
    return int(v / 0.1f);
}

QString ServerOtherParamSetDlg::questionKey(bool pathChanged, bool modeChanged)
{
    if (pathChanged && modeChanged)
        return QStringLiteral("TK_FaceAlgoAndPathChangeConfirm");
    if (pathChanged)
        return QStringLiteral("TK_FaceSnapPathChangeConfirm");
    if (modeChanged)
        return QStringLiteral("TK_FaceAlgoModeChangeConfirm");
    return QString();
}

void ServerOtherParamSetDlg::showError(const QString &text)
{
    KtMessageBoxFlowDownWidget::showMessage(text, this, KtMessageBoxFlowDownWidget::MessageError);
}

void ServerOtherParamSetDlg::setData(ParlexServer server)
{
    m_bSnapPathTipShown = false;
    attachAlgo(false);
    attachSnapPath(false);
    m_server = server;
    showInCenter();

    m_strSnapPath.clear();
    m_nFaceAlgoMode = 1;
    m_bSyncOn = true;
    m_bRecognitionOn = false;
    m_readKeys.clear();
    // What the previous server showed never stands for this one: every control starts from
    // its default and stays disabled unless the server reports its parameter.
    fillAlgoModes();
    resetControls();
    lineEditSnapDesPath->clear();

    attachAlgo(true);
    comboBoxSnapMode->setCurrentIndex(0);
    lineEditSnapDefault->show();
    lineEditSnapDesPath->hide();

    ParlexGetServerParamRequestMessage request;
    request.setUID(m_server.get_server_uid());
    ParlexGetServerParamResponseMessage response;
    if (!m_pLink->sendRequest(request, response)) {
        qWarning() << "ServerOtherParamSetDlg::setData() getServerParam error";
        showError(m_pLink->getErrorString());
        enableKeyControls();
        return;
    }
    for (const auto &pair : response.getParamPairList())
        applyParam(QString::fromStdString(pair.first), QString::fromStdString(pair.second));
    widgetSynDevTime->setToggle(m_bSyncOn);
    widgetSnapRecognitionSetting->setToggle(m_bRecognitionOn);
    enableKeyControls();
    attachSnapPath(true);
}

void ServerOtherParamSetDlg::applyParam(const QString &key, const QString &value)
{
    int n = 0;
    if (key == QLatin1String(kInterval)) {
        if (!readInt(key, value, n))
            return;
        const int index = comboBox->findData(n);
        if (index < 0)
            return;
        comboBox->setCurrentIndex(index);
    } else if (key == QLatin1String(kAlgoMode)) {
        if (!readInt(key, value, n))
            return;
        attachAlgo(false);
        int index = comboBoxFaceAlgoMode->findData(n);
        if (index < 0) {
            // A mode this client does not offer stays as the server has it, shown and warned.
            comboBoxFaceAlgoMode->addItem(dlgText("TK_UnknownAlgoMode").arg(n), n);
            index = comboBoxFaceAlgoMode->count() - 1;
            KtMessageBoxFlowDownWidget::showMessage(dlgText("TK_UnknownAlgoModeTip").arg(n), this,
                                                    KtMessageBoxFlowDownWidget::MessageWarning);
        }
        comboBoxFaceAlgoMode->setCurrentIndex(index);
        m_nFaceAlgoMode = n;
        attachAlgo(true);
    } else if (key == QLatin1String(kQuality)) {
        horizontalSliderVague->setValue(textToSlider(value));
    } else if (key == QLatin1String(kConfidence)) {
        horizontalSliderZhixindu->setValue(textToSlider(value));
    } else if (key == QLatin1String(kSyncTime)) {
        if (!readInt(key, value, n))
            return;
        m_bSyncOn = n == 1;
    } else if (key == QLatin1String(kRecognition)) {
        if (!readInt(key, value, n))
            return;
        m_bRecognitionOn = n == 2;
    } else if (key == QLatin1String(kSnapPath)) {
        if (!value.isEmpty()) {
            lineEditSnapDefault->hide();
            lineEditSnapDesPath->show();
            comboBoxSnapMode->setCurrentIndex(1);
            lineEditSnapDesPath->setText(value);
            m_strSnapPath = value;
        }
    } else if (key == QLatin1String(kWidth) || key == QLatin1String(kHeight)) {
        if (!readInt(key, value, n))
            return;
        (key == QLatin1String(kWidth) ? horizontalSliderFaceWidth : horizontalSliderFaceHeight)
                ->setValue(n);
    } else {
        return; // the page's own parameters
    }
    m_readKeys.insert(key);
}

void ServerOtherParamSetDlg::enableKeyControls()
{
    auto has = [this](const char *key) { return m_readKeys.contains(QLatin1String(key)); };
    widgetSynDevTime->setEnabled(has(kSyncTime));
    comboBoxSnapMode->setEnabled(has(kSnapPath));
    lineEditSnapDesPath->setEnabled(has(kSnapPath));
    widgetSnapRecognitionSetting->setEnabled(has(kRecognition));
    const bool recognitionOn = widgetSnapRecognitionSetting->isToggled();
    comboBox->setEnabled(has(kInterval) && !recognitionOn);
    comboBoxFaceAlgoMode->setEnabled(has(kAlgoMode) && !recognitionOn);
    horizontalSliderVague->setEnabled(has(kQuality));
    lineEditVague->setEnabled(has(kQuality));
    horizontalSliderZhixindu->setEnabled(has(kConfidence));
    lineEditZhixindu->setEnabled(has(kConfidence));
    horizontalSliderFaceHeight->setEnabled(has(kHeight));
    lineEditFaceHeight->setEnabled(has(kHeight));
    horizontalSliderFaceWidth->setEnabled(has(kWidth));
    lineEditFaceWidth->setEnabled(has(kWidth));
    pushButtonOk->setEnabled(!m_readKeys.isEmpty());
}

void ServerOtherParamSetDlg::slotSliderValueChanged(int value)
{
    QObject *s = sender();
    if (s == horizontalSliderZhixindu)
        lineEditZhixindu->setText(sliderToText(value));
    else if (s == horizontalSliderVague)
        lineEditVague->setText(sliderToText(value));
    else if (s == horizontalSliderFaceHeight)
        lineEditFaceHeight->setText(QString::number(value));
    else if (s == horizontalSliderFaceWidth)
        lineEditFaceWidth->setText(QString::number(value));
}

void ServerOtherParamSetDlg::slotEditValueChanged()
{
    QObject *s = sender();
    if (s == lineEditVague)
        horizontalSliderVague->setValue(textToSlider(lineEditVague->text()));
    else if (s == lineEditZhixindu)
        horizontalSliderZhixindu->setValue(textToSlider(lineEditZhixindu->text()));
    else if (s == lineEditFaceHeight)
        horizontalSliderFaceHeight->setValue(lineEditFaceHeight->text().toInt());
    else if (s == lineEditFaceWidth)
        horizontalSliderFaceWidth->setValue(lineEditFaceWidth->text().toInt());
}

void ServerOtherParamSetDlg::syncEditsToSliders()
{
    horizontalSliderVague->setValue(textToSlider(lineEditVague->text()));
    horizontalSliderZhixindu->setValue(textToSlider(lineEditZhixindu->text()));
    horizontalSliderFaceHeight->setValue(lineEditFaceHeight->text().toInt());
    horizontalSliderFaceWidth->setValue(lineEditFaceWidth->text().toInt());
}

bool ServerOtherParamSetDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pushButtonOk && event->type() == QEvent::HoverEnter)
        syncEditsToSliders();
    return KtDialog::eventFilter(watched, event);
}

void ServerOtherParamSetDlg::slotSnapPathChanged(int index)
{
    if (!m_bSnapPathTipShown) {
        m_bSnapPathTipShown = true;
        if (!m_pSnapPathTipDialog) {
            m_pSnapPathTipDialog = new KtMessageDialog(this);
            m_pSnapPathTipDialog->setCancelButtonHidden(true);
            m_pSnapPathTipDialog->setFixedDialogSize(QSize(500, 240));
        }
        m_pSnapPathTipDialog->showMessage(dlgText("TK_Warning"), dlgText("TK_SnapPathModifyTip"),
                                          KtMessageDialog::Warning);
    }
    lineEditSnapDefault->setVisible(index == 0);
    lineEditSnapDesPath->setVisible(index != 0);
}

void ServerOtherParamSetDlg::slotCurrentIndexChanged(int)
{
    attachAlgo(false);
    if (!m_pAlgoTipDialog) {
        m_pAlgoTipDialog = new KtMessageDialog(this);
        m_pAlgoTipDialog->setCancelButtonHidden(true);
        m_pAlgoTipDialog->setFixedDialogSize(QSize(500, 240));
    }
    m_pAlgoTipDialog->showMessage(dlgText("TK_Warning"), dlgText("TK_FaceAlgoModeChangeTip"),
                                  KtMessageDialog::Warning);
}

void ServerOtherParamSetDlg::slotSnapRecognitionSettingChanged(bool on)
{
    comboBox->setEnabled(!on && m_readKeys.contains(QLatin1String(kInterval)));
    comboBoxFaceAlgoMode->setEnabled(!on && m_readKeys.contains(QLatin1String(kAlgoMode)));
}

QString ServerOtherParamSetDlg::pathToSend() const
{
    return comboBoxSnapMode->currentIndex() == 0 ? QString() : lineEditSnapDesPath->text();
}

void ServerOtherParamSetDlg::on_pushButtonOk_clicked()
{
    const bool pathRead = m_readKeys.contains(QLatin1String(kSnapPath));
    const QString path = pathToSend();
    if (pathRead && comboBoxSnapMode->currentIndex() != 0) {
        if (path.isEmpty()) {
            refuseInput(lineEditSnapDesPath, dlgText("TK_StrCanNotEmpty"));
            return;
        }
        if (!path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\'))) {
            refuseInput(lineEditSnapDesPath, dlgText("TK_IllegalSnapPath"));
            return;
        }
    }
    const bool modeRead = m_readKeys.contains(QLatin1String(kAlgoMode));
    const int mode = comboBoxFaceAlgoMode->currentData().toInt();
    const QString key =
            questionKey(pathRead && path != m_strSnapPath, modeRead && mode != m_nFaceAlgoMode);
    if (key.isEmpty()) {
        slotFaceAlgoChangeConfirmed();
        return;
    }
    if (!m_pConfirmDialog) {
        m_pConfirmDialog = new KtMessageDialog(this);
        connect(m_pConfirmDialog, &KtMessageDialog::signalConfirmed, this,
                &ServerOtherParamSetDlg::slotFaceAlgoChangeConfirmed);
    }
    m_pConfirmDialog->showMessage(getTitle(), AppLanguageTr::text(key), KtMessageDialog::Question);
}

QMap<QString, QString> ServerOtherParamSetDlg::currentParams() const
{
    QMap<QString, QString> all;
    all.insert(QLatin1String(kSnapPath), pathToSend());
    all.insert(QLatin1String(kWidth), QString::number(horizontalSliderFaceWidth->value()));
    all.insert(QLatin1String(kHeight), QString::number(horizontalSliderFaceHeight->value()));
    all.insert(QLatin1String(kConfidence), sliderToText(horizontalSliderZhixindu->value()));
    all.insert(QLatin1String(kQuality), sliderToText(horizontalSliderVague->value()));
    all.insert(QLatin1String(kInterval), QString::number(comboBox->currentData().toInt()));
    all.insert(QLatin1String(kAlgoMode),
               QString::number(comboBoxFaceAlgoMode->currentData().toInt()));
    all.insert(QLatin1String(kSyncTime),
               widgetSynDevTime->isToggled() ? QStringLiteral("1") : QStringLiteral("2"));
    all.insert(QLatin1String(kRecognition),
               widgetSnapRecognitionSetting->isToggled() ? QStringLiteral("2")
                                                         : QStringLiteral("1"));
    // Only what the server reported goes back: a parameter it did not name is not written.
    QMap<QString, QString> params;
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (m_readKeys.contains(it.key()))
            params.insert(it.key(), it.value());
    return params;
}

void ServerOtherParamSetDlg::slotFaceAlgoChangeConfirmed()
{
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    const QMap<QString, QString> params = currentParams();
    if (params.isEmpty())
        return;
    ParlexModifyServerParamRequestMessage request;
    request.setName(m_server.get_server_name());
    request.setUID(m_server.get_server_uid());
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        request.addServerParam(it.key().toStdString(), it.value().toStdString());
    request.integer_field_that_follows_the_remote_port = 2;
    ParlexModifyServerParamResponseMessage response;
    if (!m_pLink->sendRequest(request, response)) {
        qWarning() << "ServerOtherParamSetDlg::on_pushButtonOk_clicked() modifyServParam error";
        showError(m_pLink->getErrorString());
        return;
    }
    emit settingFinished();
    close();
}

void ServerOtherParamSetDlg::on_pushButtonCancel_clicked()
{
    close();
}

void ServerOtherParamSetDlg::on_pushButtonClose_clicked()
{
    close();
}

#include "moc_ServerOtherParamSetDlg.cpp"
