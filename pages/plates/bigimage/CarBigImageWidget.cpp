#include "pages/plates/bigimage/CarBigImageWidget.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/plates/AddLicensePlateInfo.h"
#include "pages/plates/PlatesTr.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "serverlink/face/DetailImageRect.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWindow>

CarBigImageWidget::CarBigImageWidget(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
{
    m_fnDetail = [](long handle, const QString &rawPath, QStringList &rectangles, QString &error) {
        ParlexGetDetailImageInfoRequestMessage request;
        if (!rawPath.isEmpty())
            request.setRawImageURL(rawPath.toStdString());
        ParlexGetDetailImageInfoResponseMessage response;
        ZRPClientAIManager *ai = ZRPClientAIManager::instance();
        if (!ai->sendIAUMessage(request, response, handle)) {
            error = ai->getErrorString();
            return false;
        }
        for (const DetailImageInfo &detail : response.detail_image_list)
            rectangles << QString::fromStdString(detail.get_rect());
        return true;
    };
    buildForm();
    initForm();
}

CarBigImageWidget::~CarBigImageWidget() = default;

void CarBigImageWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CarBigImageWidget"));
    resize(856, 466);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    auto *title = new QHBoxLayout();
    title->setObjectName(QStringLiteral("horizontalLayout"));
    m_pTitleIcon = new QLabel(this);
    m_pTitleIcon->setObjectName(QStringLiteral("label"));
    m_pTitleIcon->setPixmap(QPixmap(QStringLiteral(":/images/default/licenseplate/image_16.png")));
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("labelViewBigImage"));
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(m_pTitleIcon);
    title->addWidget(m_pTitle);
    title->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    title->addWidget(m_pClose);
    outer->addLayout(title);

    auto *main = new QHBoxLayout();
    m_pBigImage = new QLabel(this);
    m_pBigImage->setObjectName(QStringLiteral("bigImage"));
    m_pBigImage->setAlignment(Qt::AlignCenter);
    m_pInfo = new QWidget(this);
    m_pInfo->setObjectName(QStringLiteral("widget"));
    main->addWidget(m_pBigImage, 3);
    main->addWidget(m_pInfo, 1);
    outer->addLayout(main);

    auto *info = new QVBoxLayout(m_pInfo);
    info->setObjectName(QStringLiteral("verticalLayout_2"));
    info->setContentsMargins(10, 0, 0, 0);
    m_pHeading = new QLabel(m_pInfo);
    m_pHeading->setObjectName(QStringLiteral("labelAssociatedLicensePlate"));
    m_pMinImage = new QLabel(m_pInfo);
    m_pMinImage->setObjectName(QStringLiteral("minImage"));
    m_pMinImage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    info->addWidget(m_pHeading);
    info->addWidget(m_pMinImage);
    auto addRow = [&](QLabel *&titleLabel, const char *titleName, QLabel *&value,
                      const char *valueName) {
        auto *row = new QHBoxLayout();
        titleLabel = new QLabel(m_pInfo);
        titleLabel->setObjectName(QLatin1String(titleName));
        value = new QLabel(m_pInfo);
        value->setObjectName(QLatin1String(valueName));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(titleLabel);
        row->addWidget(value, 1);
        info->addLayout(row);
        auto *line = new QFrame(m_pInfo);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        info->addWidget(line);
        m_listLines << line;
    };
    addRow(m_pCameraTitle, "labelVideoCamera", m_pCamera, "labelCamera");
    addRow(m_pTimeTitle, "labelTimeTitle", m_pTime, "labelTime");
    addRow(m_pPlateTitle, "labelLicensePlateTitle", m_pPlate, "labelLicensePlate");
    addRow(m_pLibraryTitle, "labelLicensePlateLibTitle", m_pLibrary, "labelLicensePlateLib");
    addRow(m_pValidTimeTitle, "labelValidTimeTitle", m_pValidTime, "labelValidTime");
    info->addItem(new QSpacerItem(20, 78, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttonRow = new QHBoxLayout();
    m_pAddButton = new QPushButton(m_pInfo);
    m_pAddButton->setObjectName(QStringLiteral("pushButtonAddToLib"));
    m_pAddButton->setMinimumSize(80, 28);
    buttonRow->addItem(new QSpacerItem(51, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(m_pAddButton);
    buttonRow->addItem(new QSpacerItem(51, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    info->addLayout(buttonRow);
}

void CarBigImageWidget::initForm()
{
    setWindowModality(Qt::ApplicationModal);
    m_rectPlate = QRect();
    m_pBigImage->installEventFilter(this);
    connect(m_pClose, &QPushButton::clicked, this, &QWidget::close, Qt::UniqueConnection);
    connect(m_pAddButton, &QPushButton::clicked, this, &CarBigImageWidget::slot_AddToLib,
            Qt::UniqueConnection);
    applyScreenSize();
    setWidgetStyles();
    retranslateTexts();
}

QSize CarBigImageWidget::dialogSizeFor(const QSize &screen)
{
    return QSize(screen.width() / 4 * 3, screen.height() / 4 * 3);
}

void CarBigImageWidget::applyScreenSize()
{
    QScreen *screen = nullptr;
    if (QWidget *w = parentWidget())
        if (QWindow *handle = w->window()->windowHandle())
            screen = handle->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize size = dialogSizeFor(screen->geometry().size());
    setFixedSize(size);
    m_pBigImage->setFixedWidth(size.width() / 4 * 3);
    m_pInfo->setFixedWidth(size.width() / 4);
}

void CarBigImageWidget::setWidgetStyles()
{
    for (QWidget *line : qAsConst(m_listLines))
        BaseHelper::setWidgetStyle(line, 12);
    BaseHelper::setWidgetStyle(m_pTitle, 5);
    BaseHelper::setWidgetStyle(m_pHeading, 6);
    BaseHelper::setWidgetStyle(m_pAddButton, 0);
}

void CarBigImageWidget::retranslateTexts()
{
    m_pTitle->setText(plateTr("TK_LookBigPictrue"));
    m_pHeading->setText(plateTr("TK_AssociatedLicensePlate"));
    m_pCameraTitle->setText(plateTr("TK_VideoCamera"));
    m_pTimeTitle->setText(plateTr("TK_Time"));
    m_pPlateTitle->setText(plateTr("TK_LicensePlate"));
    m_pLibraryTitle->setText(plateTr("TK_LicensePlateLib"));
    m_pValidTimeTitle->setText(plateTr("TK_ValidTime"));
    m_pAddButton->setText(plateTr("TK_AddToPlateLib"));
}

ValidType CarBigImageWidget::isLicensePlateValid(const QString &beginTime, const QString &endTime)
{
    return PlateValidity::isLicensePlateValid(beginTime, endTime);
}

bool CarBigImageWidget::parseDetailRect(const QString &text, QRect &plate)
{
    return DetailImageRect::parse(text, plate);
}

QRect CarBigImageWidget::inflateDetailRect(const QRect &parsed)
{
    return QRect(parsed.x() - 3, parsed.y() - 3, parsed.width() + 3, parsed.height() + 3);
}

QRect CarBigImageWidget::scaledPlateRect(const QRect &plate, const QSize &picture,
                                         const QSize &label)
{
    if (picture.isEmpty())
        return QRect();
    const double sx = double(label.width()) / picture.width();
    const double sy = double(label.height()) / picture.height();
    return QRect(int(plate.x() * sx), int(plate.y() * sy), int(plate.width() * sx),
                 int(plate.height() * sy));
}

void CarBigImageWidget::setInfo(const SnapInfoRecord &record, int handle,
                                const QString &rawScenePath)
{
    const int panelWidth = m_pInfo->width();
    m_record = record;
    m_strScenePath = QString::fromStdString(record.get_scene_picture_url());
    // The frame belongs to the snapshot it was asked for: a new one starts without.
    m_rectPlate = QRect();
    m_pBigImage->update();
    QImage plate;
    if (BaseHelper::tryLoadImage(plate, QString::fromStdString(record.get_picture_url())))
        m_pMinImage->setPixmap(
                QPixmap::fromImage(plate.scaled(QSize(qMax(1, panelWidth - 10), 50),
                                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    else
        m_pMinImage->clear();
    // Names from the platform: shown as they are.
    m_pCamera->setTextFormat(Qt::PlainText);
    m_pCamera->setText(QString::fromStdString(record.get_camera_name()));
    m_pTime->setText(QString::fromStdString(record.get_snapshot_time()));
    m_pPlate->setTextFormat(Qt::PlainText);
    m_pPlate->setText(QString::fromStdString(record.get_plate()));
    const QString library = QString::fromStdString(record.get_plate_library());
    m_pValidTime->setText(library.isEmpty()
                                  ? PlateValidity::noLibraryText()
                                  : PlateValidity::validityText(
                                            QString::fromStdString(record.get_validity_begin()),
                                            QString::fromStdString(record.get_validity_end())));
    m_pLibrary->setTextFormat(Qt::PlainText);
    m_pLibrary->setText(AppTranslationHelper::recordText(record.get_plate_library()));
    m_pAddButton->setVisible(library.isEmpty());
    if (handle == -1)
        return;
    QStringList rectangles;
    QString error;
    if (!m_fnDetail || !m_fnDetail(handle, rawScenePath, rectangles, error)) {
        setTips(error, 2);
        return;
    }
    for (const QString &text : qAsConst(rectangles)) {
        QRect parsed;
        // A text that is not four numbers is skipped: the picture shows without a frame.
        if (parseDetailRect(text, parsed))
            m_rectPlate = inflateDetailRect(parsed);
    }
    m_pBigImage->update();
}

void CarBigImageWidget::setBigImage(const QString &picturePath)
{
    QImage picture;
    if (!BaseHelper::tryLoadImage(picture, picturePath)) {
        m_pBigImage->clear();
        return;
    }
    m_pBigImage->setPixmap(QPixmap::fromImage(
            picture.scaled(QSize(1080, 750), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void CarBigImageWidget::hideInfoWidget()
{
    m_pInfo->hide();
}

void CarBigImageWidget::doCancel()
{
    m_pClose->click();
}

bool CarBigImageWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pBigImage && event->type() == QEvent::Paint && !m_strScenePath.isEmpty()) {
        QImage scene;
        if (BaseHelper::tryLoadImage(scene, m_strScenePath)) {
            QPainter painter(m_pBigImage);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            const QSize label = m_pBigImage->size();
            painter.drawImage(QRect(QPoint(0, 0), label), scene);
            if (!m_rectPlate.isEmpty()) {
                QPen pen(QColor(255, 0, 0, 255));
                pen.setWidth(3);
                painter.setPen(pen);
                painter.drawRect(scaledPlateRect(m_rectPlate, scene.size(), label));
            }
        }
    }
    return KtDialog::eventFilter(watched, event);
}

void CarBigImageWidget::slot_AddToLib(bool bFlag)
{
    Q_UNUSED(bFlag)
    if (!m_pAddDialog) {
        m_pAddDialog = new AddLicensePlateInfo(this, 0, false);
        m_pAddDialog->setWindowModality(Qt::ApplicationModal);
        connect(m_pAddDialog, &AddLicensePlateInfo::signalAddLicensePlateInfo, this,
                &CarBigImageWidget::slot_addToLibSuccess);
    }
    ParlexArchive archive;
    archive.set_name(m_record.get_plate());
    archive.set_valid_time_begin(m_record.get_validity_begin());
    archive.set_valid_time_end(m_record.get_validity_end());
    m_pAddDialog->setLicensePlateInfo(archive);
    m_pAddDialog->showInCenter();
}

void CarBigImageWidget::slot_addToLibSuccess()
{
    KtMessageBoxFlowDownWidget::showMessage(plateTr("TK_AddSuccess"), this,
                                            KtMessageBoxFlowDownWidget::MessageSuccess);
}
