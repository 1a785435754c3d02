#include "media/facecards/CompareWidgetItem.h"

#include "app/core/PersonEntryHooks.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/QssFormatHelper.h"
#include "media/facecards/CompareCardText.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/CircleWidget.h"
#include "widgets/helpers/PlainText.h"
#include "widgets/picture/Piclab.h"

#include <QDate>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

CompareWidgetItem::CompareWidgetItem(const SnapComparesMessage &result, int pictureType,
                                     QWidget *parent)
    : BaseWidget(parent)
    , m_objRecord(result)
{
    setupForm();
    fillCard(pictureType);
    QTimer::singleShot(100, this, &CompareWidgetItem::slotSendFaceRecognition);
}

CompareWidgetItem::~CompareWidgetItem() = default;

void CompareWidgetItem::setupForm()
{
    setObjectName(QStringLiteral("CompareWidgetItem"));
    resize(325, 159);
    setMinimumSize(312, 122);
    setMaximumWidth(330);
    m_ui.layoutWidget = new QWidget(this);
    m_ui.layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    m_ui.layoutWidget->setGeometry(6, 11, 313, 144);
    m_ui.verticalLayout_2 = new QVBoxLayout(m_ui.layoutWidget);
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui.verticalLayout_2->setContentsMargins(0, 0, 10, 0);
    m_ui.horizontalLayout_2 = new QHBoxLayout();
    m_ui.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_ui.horizontalLayout_2->setSpacing(4);
    m_ui.widgetSrc = new Piclab(m_ui.layoutWidget);
    m_ui.widgetSrc->setObjectName(QStringLiteral("widgetSrc"));
    m_ui.widgetSrc->setMinimumSize(100, 120);
    m_ui.widgetSrc->setMaximumWidth(100);
    m_ui.verticalLayout = new QVBoxLayout();
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.widgetCircle = new CircleWidget(m_ui.layoutWidget);
    m_ui.widgetCircle->setObjectName(QStringLiteral("widgetCircle"));
    m_ui.widgetCircle->setMinimumSize(90, 90);
    m_ui.widgetCircle->setMaximumWidth(90);
    m_ui.horizontalLayout = new QHBoxLayout();
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.labelTemp = new QLabel(m_ui.layoutWidget);
    m_ui.labelTemp->setObjectName(QStringLiteral("labelTemp"));
    m_ui.labelTemp->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_ui.labelTemp->setAlignment(Qt::AlignCenter);
    m_ui.horizontalLayout->addWidget(m_ui.labelTemp);
    m_ui.verticalLayout->addWidget(m_ui.widgetCircle);
    m_ui.verticalLayout->addLayout(m_ui.horizontalLayout);
    m_ui.widgetDst = new Piclab(m_ui.layoutWidget);
    m_ui.widgetDst->setObjectName(QStringLiteral("widgetDst"));
    m_ui.widgetDst->setMinimumSize(100, 120);
    m_ui.widgetDst->setMaximumWidth(100);
    m_ui.horizontalLayout_2->addWidget(m_ui.widgetSrc);
    m_ui.horizontalLayout_2->addLayout(m_ui.verticalLayout);
    m_ui.horizontalLayout_2->addWidget(m_ui.widgetDst);
    m_ui.verticalLayout_2->addLayout(m_ui.horizontalLayout_2);
    m_ui.labelAnalyseRs = new QLabel(m_ui.layoutWidget);
    m_ui.labelAnalyseRs->setObjectName(QStringLiteral("labelAnalyseRs"));
    m_ui.verticalLayout_2->addWidget(m_ui.labelAnalyseRs);
}

void CompareWidgetItem::fillCard(int pictureType)
{
    const ParlexSnapTargetSource &source = m_objRecord.source;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    const QString groupText = ai->getChannelGroupName(source.get_channel_uid());
    const QString channelText = ZrpClient::instance()->getChannelShowName(source.get_channel_uid());

    m_ui.widgetSrc->setType(pictureType);
    m_ui.widgetSrc->setSearchEnabled(true);
    m_ui.widgetSrc->setPicture(QString::fromStdString(source.get_snap_detail_image_url()));
    m_ui.widgetSrc->setSecondLabelText(groupText);
    connect(m_ui.widgetSrc, &Piclab::signalAdd, this, &CompareWidgetItem::slotPicLabClicked);

    if (source.get_temperature_present() == 1) {
        const QString shown = CompareCardText::temperatureText(source, true);
        m_strTemp = CompareCardText::temperatureText(source, false);
        m_nTemperatureState = source.get_temperature_state();
        QssFormatHelper *qss = QssFormatHelper::instance();
        QString text = CompareCardText::colorText(
                shown, qss->getColor(QStringLiteral("$word_normaltemp")));
        if (m_nTemperatureState == 1)
            text = CompareCardText::colorText(shown,
                                              qss->getColor(QStringLiteral("$word_overtemp")));
        else if (m_nTemperatureState == 2 || m_nTemperatureState == 3)
            text = CompareCardText::colorText(shown,
                                              qss->getColor(QStringLiteral("$word_anormaltemp")));
        m_ui.labelTemp->setText(CompareCardText::isNegative(m_strTemp) ? QStringLiteral("...")
                                                                       : text);
        m_ui.labelTemp->setVisible(true);
    } else {
        m_ui.labelTemp->setVisible(false);
    }
    m_ui.widgetSrc->setThirdLabelText(channelText);

    m_ui.widgetDst->setType(1);
    m_ui.widgetDst->setPicture(QString::fromStdString(m_objRecord.person.get_person_picture_url()));
    m_ui.widgetDst->setLabelAlignment(Qt::AlignRight);

    if (source.get_recognition_flag() == 1 && m_objRecord.isStranger()) {
        m_ui.widgetDst->setSecondLabelText(AppLanguageTr::text(QStringLiteral("TK_unregistered")));
        m_ui.widgetDst->setThirdLabelText(CompareCardText::strangerLine(m_objRecord.snapshot_gender,
                                                                        m_objRecord.snapshot_age));
    } else if (source.get_recognition_flag() == 1) {
        const int groupId = m_objRecord.person.get_person_group_id();
        const ParlexPersonGroup group = ai->getPersonGroupById(groupId);
        qDebug() << "CompareWidgetItem group_id" << groupId << "parentid" << group.get_parent_id();
        const QString groupLine = CompareCardText::personGroupText(groupId);
        m_ui.widgetDst->setSecondLabelText(groupLine);
        m_ui.widgetDst->setToolTip(PlainText::toolTip(groupLine));
        m_ui.widgetDst->setSecondLabelToolTip(ai->getPersonGroupFullName(groupId));
        const ParlexArchive &archive = m_objRecord.person.get_archive();
        qDebug() << " CompareWidgetItem person  id  name" << archive.get_id()
                 << QString::fromStdString(archive.get_name());
        m_strName = QString::fromStdString(archive.get_name());
        m_ui.widgetDst->setThirdLabelText(
                CompareCardText::personLine(archive, QDate::currentDate()));
    } else {
        m_ui.widgetDst->setSecondLabelText(AppLanguageTr::text(QStringLiteral("TK_NoRecognition")));
    }

    m_strTime = QString::fromStdString(source.get_capture_time()).right(8);
    CircleData data;
    data.value = CompareCardText::ringValue(m_objRecord);
    data.text = m_strTime;
    data.textColor = Qt::white;
    data.discColor = QColor(32, 33, 39);
    data.innerColor = QColor(32, 33, 39);
    data.spareColor = Qt::transparent;
    data.valueColor = Qt::cyan;
    m_ui.widgetCircle->setData(data);
    m_ui.labelAnalyseRs->hide();
    connect(m_ui.widgetSrc, &Piclab::signalSearch, this, &CompareWidgetItem::slotSearch);
}

void CompareWidgetItem::slotSendFaceRecognition()
{
    if (CompareCardText::isNegative(m_strTemp))
        return;
    emit faceRecognitionSuccess(m_strName, m_strTemp, m_nTemperatureState, m_strTime,
                                m_objRecord.person.get_person_group_id());
}

void CompareWidgetItem::slotSearch()
{
    emit signalSearch(m_ui.widgetSrc->getPicPath());
}

void CompareWidgetItem::slotPicLabClicked()
{
    if (!m_pEnterPerson)
        m_pEnterPerson = PersonEntryHooks::create(this);
    PersonEntryHooks::open(m_pEnterPerson, m_ui.widgetSrc->getPicPath());
}

#include "moc_CompareWidgetItem.cpp"
