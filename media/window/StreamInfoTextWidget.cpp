/*
 * Shows two adjoining labels on a translucent tool window and lets another part of the program
 * replace the whole overlay through a factory. Callers go through create(), which falls back to
 * this class. Changes of text, split mode or second-label visibility end in relayout(), which
 * sizes the labels before placing them.
 */
#include "media/window/StreamInfoTextWidget.h"

#include <QLabel>

namespace {
StreamInfoTextWidget::Factory &factory()
{
    // Built on first use, so setFactory works even from another file's static initialisation.
    static StreamInfoTextWidget::Factory f;
    return f;
}
} // namespace

StreamInfoTextWidget::StreamInfoTextWidget(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint)
    , m_pInfoLabel(new QLabel(this))
    , m_pKbsLabel(new QLabel(this))
{
    setWindowOpacity(0.8);
    setAttribute(Qt::WA_TranslucentBackground);
    m_pInfoLabel->setObjectName(QStringLiteral("StreamInfoLabel"));
    m_pKbsLabel->setObjectName(QStringLiteral("KBSLabel"));
    m_pInfoLabel->setStyleSheet(QStringLiteral("color: #ffffff;"));
    m_pKbsLabel->setStyleSheet(QStringLiteral("color: #ffa500;"));
    // A virtual call in a constructor stays in this class; a subclass override of relayout() does
    // not run here.
    relayout();
}

StreamInfoTextWidget::~StreamInfoTextWidget() = default;

StreamInfoTextWidget *StreamInfoTextWidget::create(QWidget *parent)
{
    // An unset factory, or one that returns null, leads to the plain overlay below.
    if (factory())
        if (StreamInfoTextWidget *made = factory()(parent))
            return made;
    return new StreamInfoTextWidget(parent);
}

void StreamInfoTextWidget::setFactory(Factory f)
{
    factory() = std::move(f);
}

void StreamInfoTextWidget::setSecondLabelVisible(bool visible)
{
    m_bKbsVisible = visible;
    m_pKbsLabel->setVisible(visible);
    relayout();
}

bool StreamInfoTextWidget::isSecondLabelVisible() const
{
    return m_bKbsVisible;
}

QString StreamInfoTextWidget::firstText() const
{
    return m_pInfoLabel->text();
}

QString StreamInfoTextWidget::secondText() const
{
    return m_pKbsLabel->text();
}

void StreamInfoTextWidget::setFirstText(const QString &text)
{
    m_pInfoLabel->setText(text);
    relayout();
}

void StreamInfoTextWidget::setSecondText(const QString &text)
{
    m_pKbsLabel->setText(text);
    relayout();
}

void StreamInfoTextWidget::setSplitMode(int splitMode)
{
    m_nSplitMode = splitMode;
    relayout();
}

void StreamInfoTextWidget::setTextFont(const QFont &) { }

void StreamInfoTextWidget::relayout()
{
    // Small grids leave less room: the texts sit closer to the edge.
    const int margin = m_nSplitMode >= 6 ? 4 : 10;
    m_pInfoLabel->adjustSize();
    m_pKbsLabel->adjustSize();
    // With a height of 40 and a label 16 high, the top is 40 - 16 - 4 = 20; qMax stops a low
    // overlay from pushing the text above its edge.
    m_pInfoLabel->move(margin, qMax(0, height() - m_pInfoLabel->height() - 4));
    m_pKbsLabel->move(m_pInfoLabel->x() + m_pInfoLabel->width(), m_pInfoLabel->y());
}
