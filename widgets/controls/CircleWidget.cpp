#include "widgets/controls/CircleWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/QssFormatHelper.h"

#include <QConicalGradient>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTime>

#include <cmath>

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

namespace {

// The smallest size the large text is set in; below it a text is cut rather than unreadable.
const int kMinTextPixels = 6;
// The smallest size a state word is set in on one line; a longer word wraps instead.
const int kMinLinePixels = 8;

// Relative luminance of a colour (sRGB), 0 to 1.
double luminance(const QColor &colour)
{
    auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
            0.0722 * channel(colour.blueF());
}

// The ink of a one-line text set in the font, with its centre at the origin.
QRectF centredInk(const QFont &font, const QString &text)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    return ink.translated(-ink.center());
}

// Whether a box centred in a circle of the given radius lies inside it.
bool insideCircle(const QRectF &box, double radius)
{
    const double halfW = box.width() / 2;
    const double halfH = box.height() / 2;
    return halfW * halfW + halfH * halfH <= radius * radius;
}

} // namespace

double CircleWidget::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor CircleWidget::figureColor() const
{
    // Large text needs a contrast of about 3 to be read at a glance.
    const double enough = 3.0;
    const QColor back = m_innerColor.isValid() ? m_innerColor : QColor(Qt::black);
    if (m_valueColor.isValid() && m_valueColor.alpha() == 255 &&
        contrast(m_valueColor, back) >= enough)
        return m_valueColor;
    if (m_bottomColor.isValid() && m_bottomColor.alpha() == 255 &&
        contrast(m_bottomColor, back) >= enough)
        return m_bottomColor;
    return luminance(back) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
}

CircleWidget::Face CircleWidget::face() const
{
    Face result;
    const int side = qMin(width(), height());
    const bool percentage = isPercentage();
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

    const int d = result.diameter;
    const int e = int(d * 0.9);
    result.inner = QRect((width() - e) / 2, (height() - e) / 2, e, e);
    const QPointF centre = QRectF(result.inner).center();
    QFont font = this->font();
    if (m_nMode == ModeComparison && m_nValue <= 0)
        font.setWeight(50);
    if (percentage) {
        font.setWeight(87);
        font.setLetterSpacing(QFont::PercentageSpacing, 120);
        // A figure stays inside the inner disc, and every figure of the ring has the size the
        // widest one ("100%") fits: a tighter letter spacing first, then a smaller font.
        const double radius = e / 2.0 - 1;
        const QStringList texts = {result.text, QStringLiteral("100%")};
        auto fits = [&](const QFont &f) {
            for (const QString &t : texts)
                if (!insideCircle(centredInk(f, t), radius))
                    return false;
            return true;
        };
        for (int size = QFontInfo(font).pixelSize(); size > kMinTextPixels && !fits(font); --size) {
            if (font.letterSpacing() > 100) {
                font.setLetterSpacing(QFont::PercentageSpacing, 100);
                ++size;
                continue;
            }
            font.setPixelSize(size - 1);
        }
        result.textBox = centredInk(font, result.text).translated(centre);
    } else if (!result.text.isEmpty()) {
        // A state word ("Not recognised") reads on one line inside the inner disc, smaller
        // where it must be; only where one line would be too small to read does it wrap.
        const double radius = e / 2.0 - 0.5;
        QFont line = font;
        for (int size = QFontInfo(line).pixelSize();
             size > kMinLinePixels && !insideCircle(centredInk(line, result.text), radius); --size)
            line.setPixelSize(size - 1);
        if (insideCircle(centredInk(line, result.text), radius)) {
            result.font = line;
            result.oneLine = true;
            result.textBox = centredInk(line, result.text).translated(centre);
            return result;
        }
        // Wrapped at its blanks, smaller while still too wide or high.
        const QRect textArea = result.inner.adjusted(e / 12, e / 12, -e / 12, -e / 12);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        QRect needed = QFontMetrics(font).boundingRect(textArea, flags, result.text);
        for (int size = QFontInfo(font).pixelSize(); size > kMinTextPixels &&
             (needed.width() > textArea.width() || needed.height() > textArea.height());
             --size) {
            font.setPixelSize(size - 1);
            needed = QFontMetrics(font).boundingRect(textArea, flags, result.text);
        }
        result.textBox = needed;
    }
    result.font = font;
    return result;
}

void CircleWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const Face shape = face();
    // The arc's colours run with it, clockwise from 12 o'clock: stop 0 where it starts. (A
    // conical gradient turns the other way, so each stop goes to 1 - its place, and it is
    // centred on the disc; centred elsewhere the whole arc would take one colour.)
    QGradientStops stops;
    auto stop = [&stops](qreal at, const QColor &colour) { stops.prepend({1 - at, colour}); };
    QssFormatHelper *qss = QssFormatHelper::instance();
    if (m_nMode == ModeComparison) {
        if (m_nValue == -100) {
            stop(0, QColor(140, 140, 140));
            stop(0.75, QColor(180, 180, 180));
            stop(1, QColor(100, 100, 100));
            m_valueColor = QColor(140, 140, 140);
        } else if (m_nValue <= 0) {
            stop(0, QColor(255, 140, 0));
            stop(0.75, QColor(244, 164, 96));
            stop(1, QColor(255, 165, 0));
            m_valueColor = QColor(255, 140, 0);
        } else {
            stop(0, QColor(24, 97, 180));
            stop(0.75, Qt::cyan);
            stop(1, QColor(65, 105, 225));
        }
    } else if (m_nMode == ModeGauge) {
        if (m_nValue > 60) {
            stop(0, QColor(255, 122, 67));
            stop(0.75, QColor(244, 164, 96));
            stop(1, QColor(245, 196, 79));
            m_valueColor = QColor(255, 122, 67);
        } else {
            stop(0, qss->getColor(QStringLiteral("$word_color_4")));
            stop(0.75, qss->getColor(QStringLiteral("$word_color_5")));
            stop(1, qss->getColor(QStringLiteral("$word_color_5")));
            m_valueColor = qss->getColor(QStringLiteral("$word_color_4"));
        }
    }
    const int d = shape.diameter;
    const QRect disc((width() - d) / 2, (height() - d) / 2, d, d);
    const QRect inner = shape.inner;
    QConicalGradient gradient(QRectF(disc).center(), 90);
    gradient.setStops(stops);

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
    painter.setPen(figureColor());
    painter.setFont(shape.font);
    if (isPercentage() || shape.oneLine) {
        // Placed by its ink, so that the figure sits in the middle of the disc.
        QPainterPath path;
        path.addText(0, 0, shape.font, shape.text);
        painter.drawText(shape.textBox.topLeft() - path.boundingRect().topLeft(), shape.text);
    } else {
        painter.drawText(shape.textBox, Qt::AlignCenter | Qt::TextWordWrap, shape.text);
    }
    painter.restore();

    painter.save();
    // The bottom text keeps the widget's own size, smaller only where it would not fit.
    QFont bottomFont = this->font();
    bottomFont.setWeight(50);
    bottomFont.setLetterSpacing(QFont::PercentageSpacing, 100);
    for (int size = QFontInfo(bottomFont).pixelSize(); size > kMinTextPixels &&
         QFontMetrics(bottomFont).horizontalAdvance(m_strBottomText) > width();
         --size)
        bottomFont.setPixelSize(size - 1);
    painter.setFont(bottomFont);
    painter.setPen(m_bottomColor);
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignBottom, m_strBottomText);
    painter.restore();
}

int CircleWidget::percentOfFraction(double fraction)
{
    // In ten-thousandths first: 0.82 * 100 in floating point may fall just short of 82.
    const qint64 tenThousandths = qRound64(fraction * 10000.0);
    return int(tenThousandths / 100);
}

#include "moc_CircleWidget.cpp"
