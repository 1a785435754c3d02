#include "pages/thermal/health/HealthBaseInfoWidget.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/thermal/health/HealthArchiveText.h"
#include "pages/thermal/health/HealthForm.h"
#include "pages/thermal/health/HealthHistoryWidget.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/thermal/ZRPClientHealthRecords.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

HealthBaseInfoWidget::HealthBaseInfoWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("HealthBaseInfoWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1021, 410);
    auto label = [this](const char *name) { return HealthForm::label(this, name); };
    auto edit = [this](const char *name, Qt::Alignment align) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setAlignment(align);
        return e;
    };
    auto button = [this](const char *name, int minWidth, int maxWidth, const char *icon) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(minWidth);
        b->setMaximumWidth(maxWidth);
        b->setIcon(QIcon(QLatin1String(icon)));
        return b;
    };
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(4);
    outer->setContentsMargins(9, 9, 9, 9);
    auto *top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout"));
    m_pTitle = label("labelTitle");
    top->addWidget(m_pTitle);
    top->addStretch(1);
    m_pSave = button("pushButtonSave", 80, 80, ":images/default/servermanager/save.svg");
    m_pCancel = button("pushButtonCancel", 80, 80, ":images/default/organization/cancel.svg");
    m_pHistory = button("pushButtonHistory", 80, 140, ":/images/default/playback/time_locate.png");
    m_pUpdate = button("pushButtonUpdateRecords", 80, 140, ":images/default/devmanage/edit_16.png");
    for (QPushButton *b : {m_pSave, m_pCancel, m_pHistory, m_pUpdate})
        top->addWidget(b);
    outer->addLayout(top);
    m_pLine2 = HealthForm::rule(this, "line_2");
    outer->addWidget(m_pLine2);

    auto *person = new QHBoxLayout();
    person->setObjectName(QStringLiteral("horizontalLayout_2"));
    person->setSpacing(4);
    m_pPicture = label("labelPersonImg");
    person->addWidget(m_pPicture);
    person->addSpacing(20);
    auto *grid1 = new QGridLayout();
    grid1->setObjectName(QStringLiteral("gridLayout"));
    grid1->setHorizontalSpacing(9);
    m_pName = label("labelName");
    m_pNameValue = label("labelNameValue");
    m_pBirthday = label("labelBirthday");
    m_pBirthdayValue = label("labelBirthdayValue");
    m_pClass = label("labelClass");
    m_pClassValue = label("labelClassValue");
    grid1->addWidget(m_pName, 0, 0);
    grid1->addWidget(m_pNameValue, 0, 1);
    grid1->addWidget(m_pBirthday, 1, 0);
    grid1->addWidget(m_pBirthdayValue, 1, 1);
    grid1->addWidget(m_pClass, 2, 0);
    grid1->addWidget(m_pClassValue, 2, 1);
    person->addLayout(grid1);
    person->addStretch(1);
    auto *grid2 = new QGridLayout();
    grid2->setObjectName(QStringLiteral("gridLayout_2"));
    grid2->setHorizontalSpacing(9);
    m_pGender = label("labelGender");
    m_pGenderValue = label("labelGenderValue");
    m_pNum = label("labelNum");
    m_pNumValue = label("labelNumValue");
    m_pCreatTime = label("labelCreatTime");
    m_pCreatTimeValue = label("labelCreatTimeValue");
    grid2->addWidget(m_pGender, 0, 0);
    grid2->addWidget(m_pGenderValue, 0, 1);
    grid2->addWidget(m_pNum, 1, 0);
    grid2->addWidget(m_pNumValue, 1, 1);
    grid2->addWidget(m_pCreatTime, 2, 0);
    grid2->addWidget(m_pCreatTimeValue, 2, 1);
    person->addLayout(grid2);
    person->addStretch(1);
    outer->addLayout(person, 3);

    auto *exam = new QVBoxLayout();
    exam->setObjectName(QStringLiteral("verticalLayout"));
    exam->setSpacing(10);
    auto *examTitle = new QHBoxLayout();
    examTitle->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_pExamTitle = label("labelExamTitle");
    examTitle->addWidget(m_pExamTitle);
    m_pLine = HealthForm::rule(this, "line");
    examTitle->addWidget(m_pLine, 1);
    exam->addLayout(examTitle);
    auto *measures = new QHBoxLayout();
    measures->setObjectName(QStringLiteral("horizontalLayout_4"));
    auto *heightRow = new QHBoxLayout();
    heightRow->setObjectName(QStringLiteral("horizontalLayout_8"));
    m_pHeightLabel = label("labelHeight");
    m_pHeight = edit("lineEditHeight", Qt::AlignRight | Qt::AlignVCenter);
    m_pCm = label("labelCm");
    m_pCm->setText(QStringLiteral("cm"));
    heightRow->addWidget(m_pHeightLabel);
    heightRow->addWidget(m_pHeight);
    heightRow->addWidget(m_pCm);
    measures->addLayout(heightRow);
    measures->addStretch(1);
    auto *weightRow = new QHBoxLayout();
    weightRow->setObjectName(QStringLiteral("horizontalLayout_9"));
    m_pWeightLabel = label("labelWeight");
    m_pWeight = edit("lineEditWeight", Qt::AlignRight | Qt::AlignVCenter);
    m_pKg = label("labelKg");
    m_pKg->setText(QStringLiteral("kg"));
    weightRow->addWidget(m_pWeightLabel);
    weightRow->addWidget(m_pWeight);
    weightRow->addWidget(m_pKg);
    measures->addLayout(weightRow);
    measures->addStretch(1);
    auto *sightRow = new QHBoxLayout();
    sightRow->setObjectName(QStringLiteral("horizontalLayout_10"));
    m_pSightLabel = label("labelSight");
    m_pSightLeft = edit("lineEditSightLeft", Qt::AlignCenter);
    m_pSightRight = edit("lineEditSightRight", Qt::AlignCenter);
    m_pSightValue = label("labelSightShowValue");
    sightRow->addWidget(m_pSightLabel);
    sightRow->addWidget(m_pSightLeft);
    sightRow->addWidget(m_pSightRight);
    sightRow->addWidget(m_pSightValue);
    measures->addLayout(sightRow);
    measures->addStretch(1);
    exam->addLayout(measures);
    auto *importantRow = new QHBoxLayout();
    importantRow->setObjectName(QStringLiteral("horizontalLayout_7"));
    m_pImportantLabel = label("labelImportantIllness");
    m_pImportant = edit("lineEditImportantIllness", Qt::AlignLeft | Qt::AlignVCenter);
    importantRow->addWidget(m_pImportantLabel);
    importantRow->addWidget(m_pImportant, 1);
    importantRow->addStretch(1);
    exam->addLayout(importantRow);
    auto *familyRow = new QHBoxLayout();
    familyRow->setObjectName(QStringLiteral("horizontalLayout_6"));
    m_pFamilyLabel = label("labelFamilyIllness");
    m_pFamily = edit("lineEditFamilyIllness", Qt::AlignLeft | Qt::AlignVCenter);
    familyRow->addWidget(m_pFamilyLabel);
    familyRow->addWidget(m_pFamily, 1);
    familyRow->addStretch(1);
    exam->addLayout(familyRow);
    outer->addLayout(exam, 2);

    connect(m_pSave, &QPushButton::clicked, this, &HealthBaseInfoWidget::on_pushButtonSave_clicked);
    m_pSubmit = new SubmitWait(this, {m_pSave, m_pCancel});
    connect(m_pCancel, &QPushButton::clicked, this,
            &HealthBaseInfoWidget::on_pushButtonCancel_clicked);
    connect(m_pHistory, &QPushButton::clicked, this,
            &HealthBaseInfoWidget::on_pushButtonHistory_clicked);
    connect(m_pUpdate, &QPushButton::clicked, this,
            &HealthBaseInfoWidget::on_pushButtonUpdateRecords_clicked);
    showPicture(QLatin1String(HealthArchiveText::kNoDataPicture));
    m_pWait = new WaitingState(this);
    initForm();
}

void HealthBaseInfoWidget::initForm()
{
    for (QPushButton *b : {m_pSave, m_pCancel, m_pHistory, m_pUpdate})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleLightButton);
    BaseHelper::setWidgetStyle(m_pTitle, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(m_pLine2, BaseHelper::StyleFrameCutLine);
    for (QLineEdit *e :
         {m_pHeight, m_pWeight, m_pSightLeft, m_pSightRight, m_pImportant, m_pFamily})
        BaseHelper::setWidgetStyle(e, BaseHelper::StyleLineEditDisable);
    setEditMode(false);
    // A refused value stays as typed, marked with its reason, for the operator to correct;
    // the other fields keep theirs.
    setKeepRefusedInput(true);
    if (!m_pHistoryDialog)
        m_pHistoryDialog = new HealthHistoryWidget(this);
    retranslateTexts();
}

void HealthBaseInfoWidget::retranslateTexts()
{
    using T = HealthArchiveText;
    m_pTitle->setText(m_bEditMode ? T::tr("TK_HealthArchive") + QStringLiteral(" > ") +
                                      T::tr("TK_UpdateRecords")
                                  : T::tr("TK_HealthArchive"));
    m_pName->setText(T::caption("TK_Name"));
    m_pBirthday->setText(T::caption("TK_Birthday"));
    m_pClass->setText(T::caption("TK_Class"));
    m_pGender->setText(T::caption("TK_Gender"));
    m_pNum->setText(T::caption("TK_IDcard"));
    m_pCreatTime->setText(T::caption("TK_CreatTime"));
    m_pHeightLabel->setText(T::caption("TK_Height"));
    m_pWeightLabel->setText(T::caption("TK_Weight"));
    m_pSightLabel->setText(T::caption("TK_Sight"));
    m_pImportantLabel->setText(T::caption("TK_ImportantIllness"));
    m_pFamilyLabel->setText(T::caption("TK_FamilyIllness"));
    m_pHistory->setText(T::tr("TK_History"));
    m_pUpdate->setText(T::tr("TK_UpdateRecords"));
    m_pSave->setText(T::tr("TK_Save"));
    m_pCancel->setText(T::tr("TK_Cancel"));
    m_pExamTitle->setText(T::tr("TK_BodyExamData"));
}

// ---- modes ----

void HealthBaseInfoWidget::setEditMode(bool on)
{
    m_bEditMode = on;
    using T = HealthArchiveText;
    m_pTitle->setText(on ? T::tr("TK_HealthArchive") + QStringLiteral(" > ") +
                                      T::tr("TK_UpdateRecords")
                         : T::tr("TK_HealthArchive"));
    m_pSave->setVisible(on);
    m_pCancel->setVisible(on);
    m_pHistory->setVisible(!on && !m_bCompactMode);
    m_pUpdate->setVisible(!on && !m_bCompactMode);
    m_pSightValue->setVisible(!on);
    m_pSightLeft->setVisible(on);
    m_pSightRight->setVisible(on);
    for (QLineEdit *e :
         {m_pHeight, m_pWeight, m_pSightLeft, m_pSightRight, m_pImportant, m_pFamily}) {
        e->setEnabled(on);
        // Shown values look read-only; while typing, they look like typed text, not like
        // the dimmed hints of empty fields.
        e->setProperty("lineEditType", on ? QString() : QStringLiteral("lineEditDisable"));
        e->style()->unpolish(e);
        e->style()->polish(e);
    }
}

void HealthBaseInfoWidget::setCompactMode()
{
    m_bCompactMode = true;
    m_pTitle->hide();
    m_pLine2->hide();
    m_pHistory->hide();
    m_pUpdate->hide();
    updateGeometry();
}

void HealthBaseInfoWidget::showExamButtons(bool hasExam)
{
    m_pHistory->setVisible(hasExam && !m_bCompactMode && !m_bEditMode);
    m_pCm->setVisible(hasExam);
    m_pKg->setVisible(hasExam);
    m_pUpdate->setVisible(!m_bCompactMode && !m_bEditMode);
}

// ---- showing ----

void HealthBaseInfoWidget::clearShowData()
{
    ++m_nLoadGeneration; // a picture of the archive shown before is not wanted any more
    m_pWait->cancel(); // nor its answer, when it is still on its way
    for (QLabel *l : {m_pNameValue, m_pGenderValue, m_pBirthdayValue, m_pNumValue,
                      m_pCreatTimeValue, m_pClassValue, m_pSightValue})
        l->clear();
    for (QLineEdit *e :
         {m_pHeight, m_pWeight, m_pSightLeft, m_pSightRight, m_pImportant, m_pFamily}) {
        e->clear();
        e->setPlaceholderText(QString());
        markRefusedInput(e, QString()); // another archive: no refusal of the last one stays
    }
    showPicture(QLatin1String(HealthArchiveText::kNoDataPicture));
    m_strPicturePath = QLatin1String(HealthArchiveText::kNoDataPicture);
    m_currentArchive = ParlexHealthArchiveInfo();
    m_pCm->hide();
    m_pKg->hide();
    m_pHistory->hide();
    m_pUpdate->hide();
}

void HealthBaseInfoWidget::loadHealthArchive(int personId)
{
    m_nPersonId = personId;
    clearShowData();
    ParlexHealthArchiveInfo archive;
    bool found = false;
    QPointer<HealthBaseInfoWidget> self(this);
    const WaitingState::Outcome outcome =
            m_pWait->run([&] { return HealthForm::queryArchive(personId, 1, archive, found); },
                         [this, personId] {
                             if (personId == m_nPersonId)
                                 loadHealthArchive(personId);
                         });
    if (!self || outcome != WaitingState::Answered)
        return;
    if (!found) {
        KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_DataError"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    m_strPicturePath = QLatin1String(HealthArchiveText::kNoDataPicture);
    m_currentArchive = archive;
    setShowData(m_currentArchive);
}

void HealthBaseInfoWidget::setShowData(const ParlexHealthArchiveInfo &archive)
{
    using T = HealthArchiveText;
    // Names from the platform: shown as they are.
    m_pNameValue->setTextFormat(Qt::PlainText);
    m_pNameValue->setText(QString::fromStdString(archive.get_name()));
    m_pGenderValue->setText(T::genderText(archive.get_gender()));
    m_pBirthdayValue->setText(T::head(archive.get_birthday(), 10));
    m_pNumValue->setTextFormat(Qt::PlainText);
    m_pNumValue->setText(QString::fromStdString(archive.get_id_card_number()));
    m_pCreatTimeValue->setText(T::head(archive.get_creation_time(), 10));
    m_pClassValue->setText(T::classText(archive.get_person_group_id()));
    ParlexBodyExamInfo exam;
    const bool hasExam = T::firstExam(archive, exam);
    showExamButtons(hasExam);
    if (hasExam) {
        m_pHeight->setText(T::measureText(double(exam.get_height())));
        m_pWeight->setText(T::measureText(double(exam.get_weight())));
        m_pSightValue->setText(T::sightText(exam.get_left_eyesight(), exam.get_right_eyesight()));
        m_pSightLeft->setText(QString::number(double(exam.get_left_eyesight()), 'f', 1));
        m_pSightRight->setText(QString::number(double(exam.get_right_eyesight()), 'f', 1));
        m_pImportant->setText(QString::fromStdString(exam.get_important_illnesses()));
        m_pFamily->setText(QString::fromStdString(exam.get_family_illnesses()));
    }
    const auto &urls = archive.get_face_picture_ur_ls();
    if (!urls.empty()) {
        startDownloadPic(QString::fromStdString(urls.front()));
    } else {
        qDebug() << "HealthBaseInfoWidget::setShowData no face url";
        showPicture(QLatin1String(T::kNoDataPicture));
    }
}

void HealthBaseInfoWidget::getCurrentArchive(QString &picturePath,
                                             ParlexHealthArchiveInfo &archive) const
{
    picturePath = m_strPicturePath;
    archive = m_currentArchive;
}

void HealthBaseInfoWidget::showPicture(const QString &path)
{
    QPixmap pixmap;
    if (!BaseHelper::tryLoadPixmap(pixmap, path))
        BaseHelper::tryLoadPixmap(pixmap, QLatin1String(HealthArchiveText::kFailedPicture));
    m_pPicture->setPixmap(pixmap.scaled(100, 200, Qt::KeepAspectRatio, Qt::FastTransformation));
}

// ---- the face picture ----

void HealthBaseInfoWidget::startDownloadPic(const QString &url)
{
    if (url.isEmpty()) {
        qDebug() << "HealthBaseInfoWidget::startDownloadPic null url";
        return;
    }
    // The server's text names the local copy only inside the picture cache.
    const QString local = PictureCachePath::forPlatform(url);
    if (local.isEmpty()) {
        qWarning() << "HealthBaseInfoWidget::startDownloadPic refused path" << url;
        showPicture(QLatin1String(HealthArchiveText::kFailedPicture));
        return;
    }
    FileTransTask task;
    task.init(int(ZrpClient::instance()->getLoginHandle()), {{local, url}}, 0, this, nullptr,
              m_nLoadGeneration);
    const int id = FileTransThread::instance()->addTransTask(task);
    if (id == FileTransThread::kRefused) {
        showPicture(QLatin1String(HealthArchiveText::kFailedPicture));
        return;
    }
    m_downloads.insert(id, local);
}

bool HealthBaseInfoWidget::event(QEvent *event)
{
    if (!event)
        return true;
    if (FileTransStateEvent *trans = HealthForm::transEventOf(event)) {
        processTransEvent(trans);
        return true;
    }
    return QWidget::event(event);
}

void HealthBaseInfoWidget::processTransEvent(FileTransStateEvent *event)
{
    if (event->m_nTransType != 0 || !m_downloads.contains(event->m_nTaskId))
        return;
    const bool current = event->m_nUserIndex == m_nLoadGeneration;
    if (event->m_nProgress == -1) {
        m_downloads.remove(event->m_nTaskId);
        qWarning() << "HealthBaseInfoWidget::processTransEvent() download  fail"
                   << event->m_nTaskId;
        if (current)
            showPicture(QLatin1String(HealthArchiveText::kFailedPicture));
        return;
    }
    if (!event->m_bSuccess)
        return;
    const QString local = m_downloads.take(event->m_nTaskId);
    if (!current)
        return;
    showPicture(local);
    m_strPicturePath = local;
}

// ---- editing ----

bool HealthBaseInfoWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    using T = HealthArchiveText;
    const bool measure = edit == m_pHeight || edit == m_pWeight;
    const bool sight = edit == m_pSightLeft || edit == m_pSightRight;
    const QString text = edit->text();
    if (text.isEmpty()) {
        if (measure || sight)
            error += T::tr("TK_StrCanNotEmpty");
        return false;
    }
    if (measure) {
        bool ok = false;
        const float value = text.toFloat(&ok);
        QString range;
        if (!ok) {
            checkDoubleRange(1.0f, 300.0f, -1.0f, range);
            error += range;
            return false;
        }
        if (!checkDoubleRange(1.0f, 300.0f, value, range)) {
            error += range;
            return false;
        }
    }
    // Only the decimal form: a fraction such as 4/8 would be stored as nothing useful.
    static const QRegularExpression sightForm(QStringLiteral("^[0-9]\\.[0-9]$"));
    if (sight && !sightForm.match(text).hasMatch()) {
        error += T::tr("TK_InvalidSightFormat");
        return false;
    }
    return true;
}

ParlexHealthArchive HealthBaseInfoWidget::buildExamination(int personId) const
{
    ParlexHealthArchive h;
    h.set_obj_id(personId);
    h.set_height(m_pHeight->text().toFloat());
    h.set_weight(m_pWeight->text().toFloat());
    h.set_left_eyesight(m_pSightLeft->text().toFloat());
    h.set_right_eyesight(m_pSightRight->text().toFloat());
    h.set_past_medical(m_pImportant->text().toStdString());
    h.set_family_medical(m_pFamily->text().toStdString());
    return h;
}

void HealthBaseInfoWidget::on_pushButtonUpdateRecords_clicked()
{
    setEditMode(true);
}

void HealthBaseInfoWidget::on_pushButtonSave_clicked()
{
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    bool ok = true;
    for (QLineEdit *e : {m_pHeight, m_pWeight, m_pSightLeft, m_pSightRight})
        ok = checkLineEdit(e) && ok;
    if (!ok)
        return;
    ParlexAddHealthArchiveRequestMessage request;
    request.setHealthArchiveInfo(buildExamination(m_nPersonId));
    ParlexAddHealthArchiveResponseMessage response;
    ZRPClientHealthRecords *manager = ZRPClientHealthRecords::instance();
    if (!manager->sendRequest(request, response)) {
        KtMessageBoxFlowDownWidget::showMessage(manager->getErrorString(), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    m_pSightValue->setText(m_pSightLeft->text() + QLatin1Char('/') + m_pSightRight->text());
    setEditMode(false);
    showExamButtons(true);
    KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_SaveSuccess"), this,
                                            KtMessageBoxFlowDownWidget::MessageSuccess);
}

void HealthBaseInfoWidget::on_pushButtonHistory_clicked()
{
    m_pHistoryDialog->showHistory(m_nPersonId);
}

void HealthBaseInfoWidget::on_pushButtonCancel_clicked()
{
    doCancel();
}

void HealthBaseInfoWidget::doConfirm()
{
    on_pushButtonSave_clicked();
}

void HealthBaseInfoWidget::doCancel()
{
    setEditMode(false);
    loadHealthArchive(m_nPersonId);
}

#include "moc_HealthBaseInfoWidget.cpp"
