#include "media/streaminfo/StreamInfoTextWidget.h"

#include "widgets/controls/CustomFontStyles.h"

#include <QHBoxLayout>

namespace {

StreamInfoTextWidget::Factory &factory()
{
    static StreamInfoTextWidget::Factory f;
    return f;
}

constexpr int kLargestMode = 12;

// Point size of the stream text, point size of the bit-rate text and the bit-rate text's
// distance from the right edge, by split mode.
struct Sizes
{
    int infoSize;
    int kbpsSize;
    int kbpsFromRight;
};

Sizes sizesOf(int mode)
{
    if (mode == 0)
        return {16, 16, 150};
    if (mode == 1)
        return {14, 14, 120};
    if (mode <= 3)
        return {13, 13, 100};
    if (mode <= 11)
        return {12, 11, 100};
    return {15, 15, 130};
}

bool drawsIn(int mode)
{
    return mode >= 0 && mode <= kLargestMode;
}

} // namespace

StreamInfoTextWidget::StreamInfoTextWidget(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("StreamInfoTextWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(644, 111);
    setStyleSheet(QStringLiteral("QLabel#StreamInfoLabel\n{\n\tcolor: rgb(255, 255, 255);\n}\n\n"
                                 "QLabel#KBSLabel\n{\n\tcolor: rgb(255, 85, 0);\n}\n\n\n"));
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pLayout->setSpacing(2);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pStreamInfo = new CustomFontStyles(this);
    m_pStreamInfo->setObjectName(QStringLiteral("StreamInfo"));
    m_pKbs = new CustomFontStyles(this);
    m_pKbs->setObjectName(QStringLiteral("Kbs"));
    m_pLayout->addWidget(m_pStreamInfo, 12);
    m_pLayout->addWidget(m_pKbs, 5);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowOpacity(0.8);
}

StreamInfoTextWidget::~StreamInfoTextWidget() = default;

StreamInfoTextWidget *StreamInfoTextWidget::create(QWidget *parent)
{
    if (factory())
        if (StreamInfoTextWidget *made = factory()(parent))
            return made;
    return new StreamInfoTextWidget(parent);
}

void StreamInfoTextWidget::setFactory(Factory f)
{
    factory() = std::move(f);
}

void StreamInfoTextWidget::setStreamInfoVisible(bool visible)
{
    m_pStreamInfo->setVisible(visible);
}

void StreamInfoTextWidget::setSecondLabelVisible(bool visible)
{
    m_pKbs->setVisible(visible);
}

bool StreamInfoTextWidget::isSecondLabelVisible() const
{
    return !m_pKbs->isHidden();
}

void StreamInfoTextWidget::setTextFont(const QFont &) { }

void StreamInfoTextWidget::setInfoText(const QString &text)
{
    m_strInfoText = text;
    drawInfoText();
}

void StreamInfoTextWidget::setKbpsText(const QString &text)
{
    m_strKbpsText = text;
    drawKbpsText();
}

void StreamInfoTextWidget::setSplitMode(int splitMode)
{
    if (splitMode == m_nSplitMode)
        return;
    m_nSplitMode = splitMode;
    drawInfoText();
    drawKbpsText();
}

void StreamInfoTextWidget::drawInfoText()
{
    if (!drawsIn(m_nSplitMode))
        return;
    const QRect caption = m_pStreamInfo->geometry();
    m_objInfoPlacement = {caption.left() + 5, caption.height() / 2 + 10,
                          sizesOf(m_nSplitMode).infoSize};
    m_pStreamInfo->setGradientText(m_objInfoPlacement.x, m_objInfoPlacement.y,
                                   m_objInfoPlacement.pointSize, m_strInfoText);
    ++m_nDrawCount;
}

void StreamInfoTextWidget::drawKbpsText()
{
    if (!drawsIn(m_nSplitMode))
        return;
    const Sizes sizes = sizesOf(m_nSplitMode);
    m_objKbpsPlacement = {m_pKbs->width() - sizes.kbpsFromRight, m_pKbs->height() / 2 + 10,
                          sizes.kbpsSize};
    m_pKbs->setGradientText(m_objKbpsPlacement.x, m_objKbpsPlacement.y,
                            m_objKbpsPlacement.pointSize, m_strKbpsText);
    ++m_nDrawCount;
}

#include "moc_StreamInfoTextWidget.cpp"
