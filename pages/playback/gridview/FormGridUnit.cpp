/*
 * Builds one cell of the grid, a picture above a centred row with a time text and a button, and
 * passes on what happens in it. The window id and the selection are not kept here: their setters
 * and getters go straight to the picture label. The clicks of label and button arrive without an
 * id, so the slots add it before sending them on, which lets one receiver serve many cells. The
 * constructor creates the children first and ends with initForm, which needs them.
 */
#include "pages/playback/gridview/FormGridUnit.h"

#include "pages/playback/PlaybackTr.h"
#include "pages/playback/gridview/GridPixmapLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

FormGridUnit::FormGridUnit(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FormGridUnit"));
    resize(314, 178);
    setWindowTitle(QStringLiteral("Form"));
    m_pVerticalLayout = new QVBoxLayout(this);
    m_pVerticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pVerticalLayout->setContentsMargins(0, 0, 0, 0);
    m_pLabelSnapshot = new GridPixmapLabel(this);
    m_pLabelSnapshot->setObjectName(QStringLiteral("labelSnapshot"));
    m_pVerticalLayout->addWidget(m_pLabelSnapshot, 1);
    m_pHorizontalLayout = new QHBoxLayout();
    m_pHorizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pHorizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding));
    m_pLabelTime = new QLabel(this);
    m_pLabelTime->setObjectName(QStringLiteral("labelTime"));
    m_pHorizontalLayout->addWidget(m_pLabelTime);
    m_pButtonLocate = new QPushButton(this);
    m_pButtonLocate->setObjectName(QStringLiteral("pushButtonlocate"));
    m_pButtonLocate->setFixedSize(30, 30);
    m_pHorizontalLayout->addWidget(m_pButtonLocate);
    m_pHorizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding));
    m_pVerticalLayout->addLayout(m_pHorizontalLayout);
    initForm();
}

FormGridUnit::~FormGridUnit() = default;

// Runs from the constructor, where the call reaches this class's own version. The unique
// connections let it run again without a signal arriving twice, though the time text goes back to
// 00:00:00.
void FormGridUnit::initForm()
{
    m_pLabelTime->setText(QStringLiteral("00:00:00"));
    m_pLabelSnapshot->setGridPlay(true);
    connect(m_pLabelSnapshot, &GridPixmapLabel::doubleClick, this,
            &FormGridUnit::slot_doubleClickItem, Qt::UniqueConnection);
    connect(m_pLabelSnapshot, &GridPixmapLabel::selectItem, this, &FormGridUnit::slot_selectItem,
            Qt::UniqueConnection);
    // Signal to signal: a slot connected to the unit's connectSuccess gets this unit from
    // sender(), not the label, and can tell by it which cell has answered.
    connect(m_pLabelSnapshot, &GridPixmapLabel::connectSuccess, this, &FormGridUnit::connectSuccess,
            Qt::UniqueConnection);
    connect(m_pButtonLocate, &QPushButton::clicked, this, &FormGridUnit::slot_locate,
            Qt::UniqueConnection);
    retranslateTexts();
}

void FormGridUnit::retranslateTexts()
{
    m_pButtonLocate->setToolTip(playbackTr("TK_Location"));
}

void FormGridUnit::setWinId(int id)
{
    m_pLabelSnapshot->setWinId(id);
}

int FormGridUnit::getWinId() const
{
    return m_pLabelSnapshot->getWinId();
}

void FormGridUnit::setTimeText(const QString &text)
{
    m_pLabelTime->setText(text);
}

QString FormGridUnit::getTimeText() const
{
    return m_pLabelTime->text();
}

void FormGridUnit::setSelected(bool selected)
{
    m_pLabelSnapshot->setSelected(selected);
}

bool FormGridUnit::isSelected() const
{
    return m_pLabelSnapshot->isSelected();
}

// Ids of zero or below are ignored, and the label is not told of them.
void FormGridUnit::setChannelId(int id)
{
    if (id > 0)
        m_pLabelSnapshot->setChannelId(id);
}

void FormGridUnit::slot_selectItem()
{
    emit selectItem(getWinId());
}

void FormGridUnit::slot_doubleClickItem()
{
    emit doubleClickItem(getWinId());
}

void FormGridUnit::slot_locate()
{
    emit locate(getWinId());
}

#include "moc_FormGridUnit.cpp"
