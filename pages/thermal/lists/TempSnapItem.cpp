#include "pages/thermal/lists/TempSnapItem.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

TempSnapItem::TempSnapItem(const SnapComparesMessage &result, QWidget *parent, int width,
                           int height)
    : BaseWidget(parent)
    , m_objResult(result)
    , m_nWidth(width)
    , m_nHeight(height)
{
    setupForm();
    fill();
}

void TempSnapItem::setupForm()
{
    setObjectName(QStringLiteral("TempSnapItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(280, 130);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(280, 130);
    setMaximumHeight(130);
    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(10);
    m_ui.verticalLayout->setContentsMargins(2, 2, 2, 0);
    m_ui.horizontalLayout = new QHBoxLayout();
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.horizontalLayout->setSpacing(20);
    m_ui.horizontalLayout->setContentsMargins(5, 0, 0, 0);
    m_ui.labelImage = new QLabel(QStringLiteral("TextLabel"), this);
    m_ui.labelImage->setObjectName(QStringLiteral("labelImage"));
    m_ui.labelImage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_ui.labelImage->setMinimumSize(100, 115);
    m_ui.labelImage->setScaledContents(true);
    m_ui.horizontalLayout->addWidget(m_ui.labelImage, 1);
    m_ui.gridLayout = new QGridLayout();
    m_ui.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_ui.gridLayout->setHorizontalSpacing(3);
    m_ui.gridLayout->setVerticalSpacing(4);
    m_ui.gridLayout->setContentsMargins(10, 10, 0, 0);
    auto makeLabel = [this](const char *name, int row) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        // Person and channel names come from the platform: shown as they are.
        label->setTextFormat(Qt::PlainText);
        m_ui.gridLayout->addWidget(label, row, 0);
        return label;
    };
    m_ui.labelName = makeLabel("labelName", 0);
    m_ui.labelTime = makeLabel("labelTime", 1);
    m_ui.labelDeviceName = makeLabel("labelDeviceName", 2);
    m_ui.labelTemp = makeLabel("labelTemp", 3);
    m_ui.gridLayout->setRowStretch(0, 2);
    m_ui.gridLayout->setRowStretch(1, 2);
    m_ui.gridLayout->setRowStretch(2, 2);
    m_ui.gridLayout->setRowStretch(3, 3);
    m_ui.horizontalLayout->addLayout(m_ui.gridLayout, 1);
    m_ui.verticalLayout->addLayout(m_ui.horizontalLayout);
    m_ui.verticalLayout->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_ui.line = new QFrame(this);
    m_ui.line->setObjectName(QStringLiteral("line"));
    m_ui.line->setFrameShape(QFrame::HLine);
    m_ui.line->setFrameShadow(QFrame::Sunken);
    m_ui.line->setFixedHeight(1);
    m_ui.verticalLayout->addWidget(m_ui.line);
}

QString TempSnapItem::stateColorName(int state)
{
    if (state == 1)
        return QStringLiteral("$word_overtemp");
    if (state == 2 || state == 3)
        return QStringLiteral("$word_anormaltemp");
    return QStringLiteral("$word_normaltemp");
}

void TempSnapItem::fill()
{
    const ParlexSnapTargetSource &r = m_objResult.source;
    const float celsius = float(r.get_temperature());
    m_ui.labelTemp->setText(ZRPClientAIManager::temperatureToText(celsius, true));
    m_strTemp = ZRPClientAIManager::temperatureToText(celsius, false);
    m_nTemperatureState = r.get_temperature_state();
    const QString colour =
            QssFormatHelper::instance()->getValue(stateColorName(m_nTemperatureState));
    bool ok = false;
    const double shown = m_strTemp.toDouble(&ok);
    if (ok && shown < 0) {
        m_ui.labelTemp->setText(QStringLiteral("..."));
    } else {
        m_ui.labelTemp->setStyleSheet(QStringLiteral("QLabel{font: 20px; color:%1;}").arg(colour));
    }
    m_strTime = QString::fromStdString(r.get_capture_time()).right(8);
    m_ui.labelTime->setText(m_strTime);
    setPicUrl(QString::fromStdString(r.get_snap_detail_image_url()));
    m_strName = QString::fromStdString(m_objResult.person.get_archive().get_name());
    if (r.get_recognition_flag() == 1) {
        if (m_objResult.isStranger()) {
            m_ui.labelName->setText(AppLanguageTr::text(QStringLiteral("TK_Stranger")));
            m_strName.clear();
        } else {
            m_ui.labelName->setText(m_strName);
        }
    } else {
        m_ui.labelName->setText(QStringLiteral("..."));
        m_strName.clear();
    }
    m_ui.labelDeviceName->setText(ZrpClient::instance()->getChannelShowName(r.get_channel_uid()));
    QTimer::singleShot(100, this, &TempSnapItem::slot_sendTempInfo);
}

bool TempSnapItem::setPicUrl(const QString &url)
{
    QImage image;
    if (!BaseHelper::tryLoadImage(image, url)) {
        qDebug() << " TempSnapItem::setPicUrl " << url << " canot load";
        return false;
    }
    const int h = m_nHeight - 6;
    const int w = int(h * 0.8);
    m_ui.labelImage->setPixmap(QPixmap::fromImage(
            image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_ui.labelImage->setFixedSize(w, h);
    return true;
}

void TempSnapItem::slot_sendTempInfo()
{
    bool ok = false;
    const double value = m_strTemp.toDouble(&ok);
    if (ok && value < 0)
        return;
    emit sendTempInfo(m_strName, m_strTemp, m_nTemperatureState, m_strTime,
                      m_objResult.person.get_person_group_id());
}

#include "moc_TempSnapItem.cpp"
