#include "widgets/controls/CircleWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/QssFormatHelper.h"

#include <QConicalGradient>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTime>

CircleWidget::CircleWidget(QWidget *parent)
    : BaseWidget(parent)
    , m_strBottomText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CircleWidget"));
    resize(100, 100);
    setMinimumSize(100, 100);
    setMaximumSize(16777215, 16777215);
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QString());
}

void CircleWidget::setData(CircleData data)
{
    m_nValue = data.value;
    m_strBottomText = data.text;
    m_discColor = data.discColor;
    m_innerColor = data.innerColor;
    m_spareColor = data.spareColor;
    m_valueColor = data.valueColor;
    m_bottomColor = QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_2"));
    update();
}

CircleWidget::Face CircleWidget::face() const
{
    Face result;
    const int side = qMin(width(), height());
    const bool percentage = (m_nMode == ModeComparison && m_nValue >= 1) || m_nMode == ModeGauge;
    if (m_nMode == ModeComparison) {
        result.diameter = int(side * 0.8);
        if (m_nValue == -100) {
            result.spanDegrees = 360;
            result.text = AppLanguageTr::text(QStringLiteral("TK_NoRecognition"));
        } else if (m_nValue <= 0) {
            result.spanDegrees = 360;
            result.text = AppLanguageTr::text(QStringLiteral("TK_Stranger"));
        }
    } else if (m_nMode == ModeGauge) {
        result.diameter = int(side * 0.518);
    } else {
        result.diameter = side;
    }
    if (percentage) {
        result.spanDegrees = m_nValue * 360 / 100;
        result.text = QString::number(m_nValue) + QStringLiteral("%");
    }
    return result;
}

void CircleWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const Face shape = face();
    QConicalGradient gradient(QPointF(0, 0), 0);
    QFont font = painter.font();
    QssFormatHelper *qss = QssFormatHelper::instance();
    if (m_nMode == ModeComparison) {
        if (m_nValue == -100) {
            gradient.setColorAt(0, QColor(140, 140, 140));
            gradient.setColorAt(0.75, QColor(180, 180, 180));
            gradient.setColorAt(1, QColor(100, 100, 100));
            m_valueColor = QColor(140, 140, 140);
            font.setWeight(50);
        } else if (m_nValue <= 0) {
            gradient.setColorAt(0, QColor(255, 140, 0));
            gradient.setColorAt(0.75, QColor(244, 164, 96));
            gradient.setColorAt(1, QColor(255, 165, 0));
            m_valueColor = QColor(255, 140, 0);
            font.setWeight(50);
        } else {
            gradient.setColorAt(0, QColor(24, 97, 180));
            gradient.setColorAt(0.75, Qt::cyan);
            gradient.setColorAt(1, QColor(65, 105, 225));
        }
    } else if (m_nMode == ModeGauge) {
        if (m_nValue > 60) {
            gradient.setColorAt(0, QColor(255, 122, 67));
            gradient.setColorAt(0.75, QColor(244, 164, 96));
            gradient.setColorAt(1, QColor(245, 196, 79));
            m_valueColor = QColor(255, 122, 67);
        } else {
            gradient.setColorAt(0, qss->getColor(QStringLiteral("$word_color_4")));
            gradient.setColorAt(0.75, qss->getColor(QStringLiteral("$word_color_5")));
            gradient.setColorAt(1, qss->getColor(QStringLiteral("$word_color_5")));
            m_valueColor = qss->getColor(QStringLiteral("$word_color_4"));
        }
    }
    if ((m_nMode == ModeComparison && m_nValue >= 1) || m_nMode == ModeGauge) {
        font.setWeight(87);
        font.setLetterSpacing(QFont::PercentageSpacing, 120);
    }

    const int d = shape.diameter;
    const QRect disc((width() - d) / 2, (height() - d) / 2, d, d);
    const int e = int(d * 0.9);
    const QRect inner((width() - e) / 2, (height() - e) / 2, e, e);

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_discColor);
    painter.drawEllipse(disc);
    painter.restore();

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPie(disc, 90 * 16, -shape.spanDegrees * 16);
    painter.restore();

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_innerColor);
    painter.drawEllipse(inner);
    painter.restore();

    painter.save();
    painter.setPen(m_valueColor);
    // The text stays inside the ring: wrapped at its blanks, and smaller while it is still
    // too wide or too high.
    const QRect textArea = inner.adjusted(e / 12, e / 12, -e / 12, -e / 12);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    for (int size = QFontInfo(font).pixelSize(); size > 7; --size) {
        const QRect needed = QFontMetrics(font).boundingRect(textArea, flags, shape.text);
        if (needed.width() <= textArea.width() && needed.height() <= textArea.height())
            break;
        font.setPixelSize(size - 1);
    }
    painter.setFont(font);
    painter.drawText(textArea, flags, shape.text);
    painter.restore();

    painter.save();
    QFont bottomFont = font;
    bottomFont.setWeight(50);
    bottomFont.setLetterSpacing(QFont::PercentageSpacing, 100);
    painter.setFont(bottomFont);
    painter.setPen(m_bottomColor);
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignBottom, m_strBottomText);
    painter.restore();
}

#include "moc_CircleWidget.cpp"
