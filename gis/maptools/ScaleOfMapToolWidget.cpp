/*
 * Shows a distance text and a bar of matching length for the current zoom level. setZoomLevel does
 * the drawing: it takes the text and a fixed width from a table, and once setLatitude has been
 * called it works the width out for that latitude instead. Both setters keep their value, so
 * either can change alone and the bar still uses the latest of both.
 */
#include "gis/maptools/ScaleOfMapToolWidget.h"

#include <cmath>

#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QVBoxLayout>
#include <QtMath>

ScaleOfMapToolWidget::ScaleOfMapToolWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ScaleOfMapToolWidget"));
    resize(105, 30);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(3);
    outer->setContentsMargins(10, 1, 0, 1);
    auto *inner = new QVBoxLayout;
    inner->setSpacing(0);
    m_pLabelScale = new QLabel(this);
    m_pLabelScale->setObjectName(QStringLiteral("labelScale"));
    m_pLabelScale->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLabelIcon = new QLabel(this);
    m_pLabelIcon->setObjectName(QStringLiteral("labelIcon"));
    m_pLabelIcon->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    inner->addWidget(m_pLabelScale);
    inner->addWidget(m_pLabelIcon);
    outer->addLayout(inner);
    m_pLabelIcon->setFixedHeight(13);
    // Needs both labels, so it can't move above their creation.
    setZoomLevel(4);
    initForm();
}

void ScaleOfMapToolWidget::initForm()
{
    m_pLabelIcon->setFixedHeight(13);
    // Puts the widget back to level 4; a latitude already set stays in force.
    setZoomLevel(4);
    setStyleSheet(QStringLiteral(
            "QWidget{border:none;color:black;font-weight:bold;background-color:transparent}"));
}

void ScaleOfMapToolWidget::getScaleInfo(int level, QString &text, int &barWidth)
{
    struct Row
    {
        const char *text;
        int width;
    };
    // Indexed by zoom level, 0 to 18: level 4 gives "500 km" and 62 pixels. The texts must stay
    // "number unit" with km or m, because setZoomLevel parses them.
    static const Row rows[] = {{"5000 km", 78}, {"5000 km", 78}, {"3000 km", 92}, {"1000 km", 53},
                               {"500 km", 62},  {"300 km", 72},  {"200 km", 94},  {"100 km", 92},
                               {"50 km", 92},   {"20 km", 71},   {"10 km", 72},   {"5 km", 72},
                               {"3 km", 84},    {"1 km", 57},    {"500 m", 58},   {"300 m", 69},
                               {"200 m", 92},   {"100 m", 92},   {"50 m", 92}};
    // The upper bound is the table's last index and must change with the number of rows.
    if (level < 0 || level > 18) {
        text.clear();
        barWidth = 92;
        return;
    }
    text = QLatin1String(rows[level].text);
    barWidth = rows[level].width;
}

int ScaleOfMapToolWidget::barWidthAt(double metres, int level, double latitude)
{
    // Ground metres per pixel of a 256-pixel tile at that level and latitude.
    const double perPixel = 156543.03392 *
            std::cos(qDegreesToRadians(qBound(-85.0, latitude, 85.0))) / std::pow(2.0, level);
    // The clamp to 85 degrees keeps the cosine above zero. For 500 km at level 4 a pixel is about
    // 9784 m on the equator, which gives 51 pixels; at latitude 60 it is half that, which gives
    // 102. The result is at least 1.
    return perPixel > 0 ? qMax(1, qRound(metres / perPixel)) : 1;
}

void ScaleOfMapToolWidget::setLatitude(double latitude)
{
    m_dLatitude = latitude;
    // Until this is set the table widths apply, so latitude 0 can be told from no latitude.
    m_bLatitudeKnown = true;
    setZoomLevel(m_nLevel);
}

void ScaleOfMapToolWidget::setZoomLevel(int level)
{
    m_nLevel = level;
    QString text;
    int width = 0;
    getScaleInfo(level, text, width);
    // A level outside the table has no text to measure, so it keeps the 92 pixels from
    // getScaleInfo. Otherwise "500 km" splits into 500 and "km" and becomes 500000 metres.
    if (m_bLatitudeKnown && !text.isEmpty()) {
        const QStringList parts = text.split(QLatin1Char(' '));
        const double metres =
                parts.value(0).toDouble() * (parts.value(1) == QLatin1String("km") ? 1000 : 1);
        width = barWidthAt(metres, level, m_dLatitude);
    }
    m_pLabelScale->setText(text);
    m_pLabelIcon->setFixedWidth(width);
    const QPixmap bar(QStringLiteral(":images/default/map/scaleWidget.png"));
    m_pLabelIcon->setPixmap(bar.scaled(width, qMax(1, bar.height()), Qt::IgnoreAspectRatio));
    m_pLabelIcon->setScaledContents(true);
}

QString ScaleOfMapToolWidget::scaleText() const
{
    return m_pLabelScale->text();
}

int ScaleOfMapToolWidget::barWidth() const
{
    // setFixedWidth sets the maximum width at once, while width() may lag until the layout has
    // run.
    return m_pLabelIcon->maximumWidth();
}
