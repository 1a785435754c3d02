#include "pages/plates/recognition/LicensePlateDetails.h"

#include "app/style/BaseHelper.h"
#include "pages/plates/PlatesTr.h"
#include "pages/plates/recognition/PlateRecognitionText.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

LicensePlateDetails::LicensePlateDetails(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

LicensePlateDetails::~LicensePlateDetails() = default;

void LicensePlateDetails::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LicensePlateDetails"));
    resize(324, 352);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *top = new QVBoxLayout();
    top->setObjectName(QStringLiteral("verticalLayout"));
    m_pHeading = new QLabel(this);
    m_pHeading->setObjectName(QStringLiteral("labelAssociatedLicensePlate"));
    m_pMinImage = new QLabel(this);
    m_pMinImage->setObjectName(QStringLiteral("minImage"));
    m_pMinImage->setMinimumSize(200, 50);
    m_pMinImage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    top->addWidget(m_pHeading);
    top->addWidget(m_pMinImage);
    outer->addLayout(top);

    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(10);
    int row = 2;
    auto addRow = [&](QLabel *&title, const char *titleName, QLabel *&value,
                      const char *valueName) {
        title = new QLabel(this);
        title->setObjectName(QLatin1String(titleName));
        value = new QLabel(this);
        value->setObjectName(QLatin1String(valueName));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(title, row, 0);
        grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), row,
                      1);
        grid->addWidget(value, row, 2, 1, 3);
        ++row;
    };
    auto addLine = [&](const char *name) {
        auto *line = new QFrame(this);
        line->setObjectName(QLatin1String(name));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        grid->addWidget(line, row++, 0, 1, 5);
        m_listLines << line;
        return line;
    };
    addRow(m_pCameraTitle, "labelVideoCamera", m_pCamera, "labelCamera");
    addLine("line");
    addRow(m_pTimeTitle, "labelTimeStr", m_pTime, "labelTime");
    addLine("line_3");
    addRow(m_pPlateTitle, "labelLicensePlateText", m_pPlate, "labelLicensePlate");
    addLine("line_4");
    addRow(m_pLibraryTitle, "labelLicensePlateLibText", m_pLibrary, "labelLicensePlateLib");
    addLine("line_2");
    addRow(m_pCountryTitle, "labelCountryText", m_pCountry, "labelCountry");
    m_pCountryLine = addLine("line_5");
    addRow(m_pValidTimeTitle, "labelValidTimeText", m_pValidTime, "labelValidTime");
    m_pValidTime->setWordWrap(true);
    outer->addLayout(grid);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void LicensePlateDetails::initForm()
{
    // The country row stays hidden: the platform's country codes have no names here.
    m_pCountryTitle->hide();
    m_pCountry->hide();
    m_pCountryLine->hide();
    for (QFrame *line : qAsConst(m_listLines))
        BaseHelper::setWidgetStyle(line, 12);
    BaseHelper::setWidgetStyle(m_pHeading, 5);
    m_pMinImage->setCursor(Qt::PointingHandCursor);
    m_pMinImage->installEventFilter(this);
    retranslateTexts();
}

bool LicensePlateDetails::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pMinImage && event->type() == QEvent::MouseButtonRelease)
        emit signalPictureClicked();
    return BaseWidget::eventFilter(watched, event);
}

void LicensePlateDetails::retranslateTexts()
{
    m_pHeading->setText(plateTr("TK_AssociatedLicensePlate"));
    m_pCameraTitle->setText(plateTr("TK_VideoCamera"));
    m_pTimeTitle->setText(plateTr("TK_Time"));
    m_pPlateTitle->setText(plateTr("TK_LicensePlate"));
    m_pLibraryTitle->setText(plateTr("TK_LicensePlateLib"));
    m_pCountryTitle->setText(plateTr("TK_Country"));
    m_pValidTimeTitle->setText(plateTr("TK_ValidTime"));
}

ValidType LicensePlateDetails::isLicensePlateValid(const QString &beginTime, const QString &endTime)
{
    return PlateValidity::isLicensePlateValid(beginTime, endTime);
}

void LicensePlateDetails::setDetails(const SnapComparesMessage &record, const QString &cameraName)
{
    // The picture is read straight from its file: nothing of it stays in a shared cache.
    const QImage picture = PlateRecognitionText::pictureOf(record);
    const QSize box(qMax(1, width() - 20), 50);
    m_pMinImage->setPixmap(picture.isNull()
                                   ? QPixmap()
                                   : QPixmap::fromImage(picture.scaled(box, Qt::IgnoreAspectRatio,
                                                                       Qt::SmoothTransformation)));
    // Names from the platform: shown as they are.
    m_pCamera->setTextFormat(Qt::PlainText);
    m_pCamera->setText(cameraName);
    m_pTime->setText(QString::fromStdString(record.source.get_capture_time()));
    m_pPlate->setTextFormat(Qt::PlainText);
    m_pPlate->setText(PlateRecognitionText::plateOf(record));
    m_pCountry->setText(QString::number(PlateRecognitionText::countryOf(record)));
    // A period may break after its "~" in the narrow panel.
    m_pValidTime->setText(PlateRecognitionText::validityText(record).replace(
            QLatin1Char('~'), QStringLiteral("~\u200B")));
    m_pLibrary->setTextFormat(Qt::PlainText);
    m_pLibrary->setText(PlateRecognitionText::libraryText(record));
}
