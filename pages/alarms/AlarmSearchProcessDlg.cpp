/*
 * Asks the operator for a verdict on a batch of alarms and stores it through AlarmProcessing. Each
 * openDialog overload takes its own kind of batch, and the type of the first alarm decides which
 * input rows appear and, through m_nTypeFlag, which batch Confirm works on. Ordinary alarms are
 * stored together in one call, over-temperature alarms one by one. After success the dialog closes
 * and then emits signalAlarmFinished; after a failure it stays open with the batch kept for
 * another try.
 */
#include "pages/alarms/AlarmSearchProcessDlg.h"

#include "pages/alarms/AlarmProcessing.h"
#include "pages/alarms/AlarmRules.h"

#include "media/alarm/AlarmDialogHooks.h"

#include "app/style/BaseHelper.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
QString processTrKey(const char *key)
{
    return AlarmProcessing::text(key);
}
} // namespace

// buildForm creates the widgets that initForm fills and connects, so the order is fixed. The
// dialog starts hidden and appears only through openDialog.
AlarmSearchProcessDlg::AlarmSearchProcessDlg(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    buildForm();
    initForm();
    hide();
}

AlarmSearchProcessDlg::~AlarmSearchProcessDlg() = default;

void AlarmSearchProcessDlg::buildForm()
{
    setObjectName(QStringLiteral("AlarmSearchProcessDlg"));
    resize(454, 322);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(12, 6, 12, 6);
    auto *inner = new QVBoxLayout();
    inner->setSpacing(9);
    auto *title = new QHBoxLayout();
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("label_3"));
    logo->setPixmap(QPixmap(QStringLiteral(":/images/default/alarm/labe_alarm.png")));
    m_pLabelProcess = new QLabel(this);
    m_pLabelProcess->setObjectName(QStringLiteral("labelProcess"));
    m_pButtonClose = new QPushButton(this);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(logo);
    title->addWidget(m_pLabelProcess);
    title->addStretch(1);
    title->addWidget(m_pButtonClose);
    inner->addLayout(title);

    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    m_pLabelActualTemp = label("labelActualTemp");
    m_pEditActualTemp = new QLineEdit(this);
    m_pEditActualTemp->setObjectName(QStringLiteral("lineEditActualTemp"));
    m_pLabelTempConfirm = label("labelTempConfirm");
    m_pComboTempConfirm = combo("comboBoxTempConfirm");
    m_pLabelOverTempReason = label("labelOverTempReason");
    m_pComboReason = combo("comboBoxReason");
    m_pButtonAddType = new QPushButton(this);
    // The lower-case "button" is part of the name that on_pushbuttonAddType_clicked is matched
    // against; both have to change together.
    m_pButtonAddType->setObjectName(QStringLiteral("pushbuttonAddType"));
    m_pButtonAddType->setIcon(QIcon(QStringLiteral(":/images/default/ai/tag_16.png")));
    m_pLabelRank = label("labelRank");
    m_pComboRank = combo("comboBoxRank");
    m_pLabelNote = label("labelNote");
    m_pTextNote = new QTextEdit(this);
    m_pTextNote->setObjectName(QStringLiteral("textEditNote"));
    // The note is read back with toPlainText, so formatting in pasted text is dropped on entry.
    m_pTextNote->setAcceptRichText(false);
    grid->addWidget(m_pLabelActualTemp, 0, 0);
    grid->addWidget(m_pEditActualTemp, 0, 1);
    grid->addWidget(m_pLabelTempConfirm, 1, 0);
    grid->addWidget(m_pComboTempConfirm, 1, 1);
    grid->addWidget(m_pLabelOverTempReason, 2, 0);
    grid->addWidget(m_pComboReason, 2, 1);
    grid->addWidget(m_pButtonAddType, 2, 2);
    grid->addWidget(m_pLabelRank, 3, 0);
    grid->addWidget(m_pComboRank, 3, 1);
    grid->addWidget(m_pLabelNote, 4, 0);
    grid->addWidget(m_pTextNote, 4, 1);
    inner->addLayout(grid);
    outer->addLayout(inner);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    outer->addWidget(line);
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->addStretch(1);
    m_pButtonOk = new QPushButton(this);
    m_pButtonOk->setObjectName(QStringLiteral("pushButtonOk"));
    m_pButtonOk->setMinimumWidth(80);
    m_pButtonCancel = new QPushButton(this);
    m_pButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_pButtonCancel->setMinimumWidth(80);
    buttons->addWidget(m_pButtonOk);
    buttons->addWidget(m_pButtonCancel);
    outer->addLayout(buttons);
    BaseHelper::setWidgetStyle(m_pButtonOk, 0);
    BaseHelper::setWidgetStyle(m_pButtonCancel, 0);
    BaseHelper::setWidgetStyle(line, 12);
    BaseHelper::setWidgetStyle(m_pButtonAddType, 3);
    // Binds the on_<objectName>_clicked slots by name. It has to come after the buttons exist and
    // are named, and renaming a button without its slot leaves that button without effect.
    QMetaObject::connectSlotsByName(this);
}

void AlarmSearchProcessDlg::initForm()
{
    // Confirm on its way: the dialog waits, no second Confirm and no way out meanwhile.
    m_pSubmit = new SubmitWait(this, {m_pButtonOk, m_pButtonCancel, m_pButtonClose});
    AlarmProcessing::fillRanks(m_pComboRank);
    AlarmProcessing::fillTemperatureConfirmations(m_pComboTempConfirm);
    // Preselects over temperature. The change slot is not connected yet, so nothing reacts here;
    // showRowsFor applies the choice when the dialog opens.
    m_pComboTempConfirm->setCurrentIndex(1);
    connect(m_pComboTempConfirm, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AlarmSearchProcessDlg::slotTempConfirmChanged, Qt::UniqueConnection);
    getOverTempType();
    // Refills the reason list when the client reports a change, so a dialog that is already open
    // gets the new reasons too.
    connect(ZrpClient::instance(), &ZrpClient::signalOverTmpReasonChanged, this,
            &AlarmSearchProcessDlg::getOverTempType, Qt::UniqueConnection);
    // Must follow the filling of the confirmation list, because it renames entries 0 and 1, which
    // have to exist by then.
    retranslateTexts();
}

void AlarmSearchProcessDlg::retranslateTexts()
{
    m_pButtonCancel->setText(processTrKey("TK_Cancel"));
    m_pButtonOk->setText(processTrKey("TK_Confirm"));
    m_pLabelProcess->setText(processTrKey("TK_AlarmProcess"));
    m_pLabelActualTemp->setText(processTrKey("TK_RealTemperature"));
    m_pLabelTempConfirm->setText(processTrKey("TK_TemperatureConfim"));
    m_pLabelOverTempReason->setText(processTrKey("TK_OverTempReason"));
    m_pLabelRank->setText(processTrKey("TK_AlarmConfim"));
    m_pLabelNote->setText(processTrKey("TK_Remark"));
    // Only the texts change; the data and the selection of the entries stay. The positions are
    // fixed: processOverTemperature takes index 1 to mean over temperature.
    m_pComboTempConfirm->setItemText(0, processTrKey("TK_MisInformation"));
    m_pComboTempConfirm->setItemText(1, processTrKey("TK_OverTemperature"));
}

void AlarmSearchProcessDlg::getOverTempType()
{
    AlarmProcessing::fillOverTemperatureReasons(m_pComboReason);
}

// Shows either the temperature rows or the rank row, never both; the note row is there in both
// cases.
void AlarmSearchProcessDlg::showRowsFor(int typeFlag)
{
    const bool temperature = typeFlag == AlarmRules::OverTemperature;
    for (QWidget *w :
         {static_cast<QWidget *>(m_pLabelOverTempReason), static_cast<QWidget *>(m_pComboReason),
          static_cast<QWidget *>(m_pLabelTempConfirm), static_cast<QWidget *>(m_pComboTempConfirm),
          static_cast<QWidget *>(m_pLabelActualTemp), static_cast<QWidget *>(m_pEditActualTemp)})
        w->setVisible(temperature);
    // Without a registered reason editor the button would open nothing, so it stays hidden even
    // for temperature alarms.
    m_pButtonAddType->setVisible(temperature && AlarmDialogHooks::hasReasonEditor());
    m_pLabelRank->setVisible(!temperature);
    m_pComboRank->setVisible(!temperature);
    // The loop above has just made the reason row visible, so the current confirmation is applied
    // again. Otherwise a dialog last left on misinformation would reopen with a reason row.
    if (temperature)
        slotTempConfirmChanged(m_pComboTempConfirm->currentIndex());
}

// Reads the combo box itself and ignores the index it is given, so it can be called directly as
// well as by the signal.
void AlarmSearchProcessDlg::slotTempConfirmChanged(int)
{
    // Compares the data of the entry, not its position: misinformation carries data 1 but sits at
    // index 0. A false alarm needs no reason, so that row goes.
    const bool misinformation = m_pComboTempConfirm->currentData().toInt() == 1;
    m_pComboReason->setVisible(!misinformation);
    m_pLabelOverTempReason->setVisible(!misinformation);
}

void AlarmSearchProcessDlg::openDialog(const QMap<int, ParlexQueryOverTemperatureAlarm> &alarms)
{
    if (alarms.isEmpty()) {
        qDebug() << "AlarmSearchProcessDlg::openDialog map null";
        return;
    }
    // The previous batch is dropped before the type lookup, so a lookup that fails does not leave
    // old alarms waiting to be confirmed.
    m_mapOverTemperature.clear();
    // The first alarm speaks for the whole batch: one category sets the rows and the path of
    // Confirm, so a batch should not mix categories.
    const ParlexAlarmType *type = ZrpClient::instance()->getAlarmTypeByCode(
            alarms.first().get_alarm().get_alarm_type_code());
    if (!type) {
        qDebug() << "AlarmSearchProcessDlg::openDialog alarm type empty";
        return;
    }
    showRowsFor(type->get_type_flag());
    m_nTypeFlag = type->get_type_flag();
    m_mapOverTemperature = alarms;
    m_pEditActualTemp->setText(QStringLiteral("36.5"));
    m_pTextNote->setPlaceholderText(QString());
    showInCenter();
}

// Takes the alarms that are processed with a rank. Over-temperature alarms belong in the other
// overload, because Confirm reads the map, not this list, when the type flag says over
// temperature.
void AlarmSearchProcessDlg::openDialog(const QVector<ParlexAlarmMessage> &alarms)
{
    if (alarms.isEmpty()) {
        qDebug() << "AlarmSearchProcessDlg::openDialog list null";
        return;
    }
    m_vecAlarms.clear();
    const ParlexAlarmType *type =
            ZrpClient::instance()->getAlarmTypeByCode(alarms.first().get_alarm_type_code());
    if (!type) {
        qDebug() << "AlarmSearchProcessDlg::openDialog alarm type empty";
        return;
    }
    showRowsFor(type->get_type_flag());
    // Kept for on_pushButtonOk_clicked, which has no other way to tell which of the two batches is
    // on screen.
    m_nTypeFlag = type->get_type_flag();
    m_vecAlarms = alarms;
    m_pTextNote->setPlaceholderText(QString());
    showInCenter();
}

void AlarmSearchProcessDlg::on_pushButtonOk_clicked()
{
    // A click that arrives while a store is still running is dropped, so the same batch is not
    // sent twice.
    if (m_pSubmit->isBusy())
        return;
    if (m_nTypeFlag == AlarmRules::OverTemperature) {
        double celsius = 0;
        // An unreadable temperature ends here, before anything is sent, and the dialog stays open
        // with the input.
        if (!AlarmProcessing::readRealTemperature(m_pEditActualTemp, celsius))
            return;
        bool processed = false;
        {
            // The inner block ends the waiting state before the dialog closes and the signal goes
            // out, so receivers find it idle again.
            const SubmitWait::Scope waiting(m_pSubmit);
            processed = processOverTemperature(m_mapOverTemperature, celsius);
        }
        if (processed) {
            closeDialog();
            // Sent after closing, and only when the complete map was stored. A run that stops
            // halfway returns false and sends no signal.
            emit signalAlarmFinished();
        }
        return;
    }
    bool processed = false;
    {
        const SubmitWait::Scope waiting(m_pSubmit);
        processed = processAlarm(m_vecAlarms);
    }
    if (processed) {
        closeDialog();
        emit signalAlarmFinished();
    }
}

// Works on a copy: the processed marks land on the parameter, so after a failed store m_vecAlarms
// still has its old states and Confirm can be pressed again.
bool AlarmSearchProcessDlg::processAlarm(QVector<ParlexAlarmMessage> alarms)
{
    std::vector<ParlexAlarmMessage> outgoing;
    int skipped = 0;
    for (ParlexAlarmMessage &alarm : alarms) {
        // Another operator's handling stays as it is.
        if (alarm.get_alarm_status() == 1 || alarm.get_alarm_status() == 2) {
            qWarning() << "message state is treating or treated" << alarm.get_id();
            ++skipped;
            continue;
        }
        // The same note and rank go to each alarm of the batch that is still open.
        AlarmProcessing::markProcessed(alarm, m_pTextNote->toPlainText(),
                                       m_pComboRank->currentData().toInt());
        outgoing.push_back(alarm);
    }
    // Every alarm was already being handled or done, so there is nothing to send; false keeps the
    // dialog open with the tip.
    if (outgoing.empty()) {
        setTips(processTrKey("TK_AlarmAlreadyProcessed"), 2);
        return false;
    }
    QString error;
    if (!AlarmProcessing::storeProcessed(outgoing, error)) {
        setTips(processTrKey("TK_ProcessFailed") + error, 3);
        return false;
    }
    // Still a success: of three alarms with one already in treatment, two are stored, the tip
    // tells of the skipped one, and the dialog closes.
    if (skipped > 0)
        setTips(processTrKey("TK_AlarmAlreadyProcessed"), 2);
    return true;
}

// The map is taken by value on purpose of the loop: entries are removed from m_mapOverTemperature,
// which is also what the caller passes in, and with a reference the iterator would be invalidated.
bool AlarmSearchProcessDlg::processOverTemperature(
        QMap<int, ParlexQueryOverTemperatureAlarm> alarms, double celsius)
{
    for (auto it = alarms.cbegin(); it != alarms.cend(); ++it) {
        // The confirmation goes in twice, as the data of the entry and as a flag that is true for
        // index 1. Reordering the list would therefore change what is stored.
        const ParlexProcessOverTemperatureAlarm record = AlarmProcessing::overTemperatureRecord(
                it.value().get_alarm().get_id(), m_pTextNote->toPlainText(), celsius,
                m_pComboTempConfirm->currentData().toInt(),
                m_pComboTempConfirm->currentIndex() == 1, m_pComboReason->currentData().toInt());
        QString error;
        if (!AlarmProcessing::storeOverTemperature(record, it.value().get_alarm(), error)) {
            setTips(processTrKey("TK_ProcessFailed") + error, 3);
            // Those confirmed so far stay confirmed; the rest waits for another try.
            return false;
        }
        // Removed as soon as it is stored, so a retry does not send it again: if the second of
        // three alarms fails, the next Confirm starts with that one and sends two.
        m_mapOverTemperature.remove(it.key());
    }
    return true;
}

void AlarmSearchProcessDlg::on_pushbuttonAddType_clicked()
{
    AlarmDialogHooks::openReasonEditor(this);
}

// Leaves without storing and without signalAlarmFinished. Over-temperature alarms stored by an
// earlier, partly failed Confirm are not taken back.
void AlarmSearchProcessDlg::on_pushButtonCancel_clicked()
{
    closeDialog();
}

void AlarmSearchProcessDlg::on_pushButtonClose_clicked()
{
    closeDialog();
}

#include "moc_AlarmSearchProcessDlg.cpp"
