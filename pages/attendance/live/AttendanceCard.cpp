#include "pages/attendance/live/AttendanceCard.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/ElidedLabel.h"
#include "widgets/helpers/PlainText.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
int attendanceCardPictureWidth(int height)
{
    return int(double(height - 2) * 0.8);
}
} // namespace

AttendanceCard::AttendanceCard(const SnapComparesMessage &info, QWidget *parent, int width,
                               int height)
    : BaseWidget(parent)
    , m_objInfo(info)
    , m_nWidth(width)
    , m_nHeight(height)
{
    setupForm();
    const ParlexSnapTargetSource &source = m_objInfo.source;
    labelIP->setText(ZrpClient::instance()->getChannelShowName(source.get_channel_uid()));
    m_strTime = QString::fromStdString(source.get_capture_time()).right(8);
    labelTime->setText(m_strTime.left(5));
    setPicUrl(QString::fromStdString(source.get_snap_detail_image_url()));
    const QString name = QString::fromStdString(m_objInfo.person.get_archive().get_name());
    if (m_objInfo.isStranger()) {
        labelName->setText(attendanceTr("TK_Stranger"));
        labelGroup->setText(QStringLiteral("......"));
    } else {
        ZRPClientAIManager *ai = ZRPClientAIManager::instance();
        const ParlexPersonGroup group =
                ai->getPersonGroupById(m_objInfo.person.get_person_group_id());
        const ParlexPersonGroup parentGroup = ai->getPersonGroupById(group.get_parent_id());
        labelName->setText(name);
        labelGroup->setText(
                groupText(AppTranslationHelper::recordText(group.get_group_name()),
                          AppTranslationHelper::recordText(parentGroup.get_group_name())));
        labelGroup->setToolTip(PlainText::toolTip(
                ai->getPersonGroupFullName(m_objInfo.person.get_person_group_id())));
        m_strName = name;
    }
    m_bPending = true;
    m_nType = source.get_attendance_kind();
    QTimer::singleShot(100, this, &AttendanceCard::slotSendAttendance);
}

QString AttendanceCard::groupText(const QString &group, const QString &parent)
{
    return group == parent ? group : parent + QLatin1Char('/') + group;
}

void AttendanceCard::setupForm()
{
    setObjectName(QStringLiteral("AttendanceCard"));
    setWindowTitle(QStringLiteral("Form"));
    resize(280, 130);
    setMinimumSize(280, 130);
    setMaximumHeight(130);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *row = new QHBoxLayout();
    row->setSpacing(10);
    labelImage = new QLabel(this);
    labelImage->setObjectName(QStringLiteral("labelImage"));
    labelImage->setMinimumSize(100, 120);
    labelImage->setScaledContents(true);
    labelImage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *grid = new QGridLayout();
    const auto label = [this](const char *name) {
        // Person, channel and library names come from the platform: shown as they are, and
        // one wider than the card ends in an ellipsis (the whole text is its tool tip).
        auto *l = new ElidedLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    labelName = label("labelName");
    labelTime = label("labelTime");
    labelIP = label("labelIP");
    labelGroup = label("labelGroup");
    grid->addWidget(labelName, 0, 0);
    grid->addWidget(labelTime, 1, 0);
    grid->addWidget(labelIP, 2, 0);
    grid->addWidget(labelGroup, 3, 0);
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 3);
    grid->setRowStretch(2, 2);
    grid->setRowStretch(3, 2);
    row->addWidget(labelImage, 1);
    row->addLayout(grid, 1);
    outer->addLayout(row);
}

bool AttendanceCard::setPicUrl(const QString &path)
{
    QImage image;
    if (!BaseHelper::tryLoadImage(image, path)) {
        qDebug() << " AttendanceCard::setPicUrl " << path << " canot load";
        return false;
    }
    const int w = attendanceCardPictureWidth(m_nHeight);
    labelImage->setPixmap(QPixmap::fromImage(
            image.scaled(w, m_nHeight - 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    labelImage->setFixedSize(w, m_nHeight);
    return true;
}

void AttendanceCard::slotSendAttendance()
{
    if (!m_bPending)
        return;
    emit attendanceSuccess(m_strName, m_strTime, m_nType);
    m_bPending = false;
}

void AttendanceCard::resizeEvent(QResizeEvent *event)
{
    const QSize s = event->size();
    QString small;
    QString large;
    if (s.width() == 448) {
        small = QStringLiteral("QLabel{font: 19px;color: rgba(204, 204, 204, 50%);}");
        large = QStringLiteral("QLabel{font: 22px;}");
    } else if (s.width() == 336) {
        small = QStringLiteral("QLabel{font: 12px;color: rgba(204, 204, 204, 50%);}");
        large = QStringLiteral("QLabel{font: 15px;}");
    } else {
        small = QStringLiteral("QLabel{font: 10px; color: rgba(204, 204, 204, 50%);}");
        large = QStringLiteral("QLabel{font: 12px;}");
    }
    labelIP->setStyleSheet(small);
    labelGroup->setStyleSheet(small);
    labelName->setStyleSheet(large);
    labelTime->setStyleSheet(large);
    labelImage->setFixedSize(attendanceCardPictureWidth(s.height()), s.height() - 2);
    BaseWidget::resizeEvent(event);
}
