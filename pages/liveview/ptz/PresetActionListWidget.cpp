/*
 * Edits one preset name at a time on a private copy of the whole preset list. setData takes the
 * list and fills the combo box with numbered items, a change of item copies its name into the
 * field, and getData writes the field back and returns the full list. The limit from setMaxCount
 * is only read while setData fills the box, so it has to be set first.
 */
#include "pages/liveview/ptz/PresetActionListWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

PresetActionListWidget::PresetActionListWidget(QWidget *parent)
    : PTZActionWidget(parent)
{
    PTZPresetInfo::registerMetaTypes();
    setObjectName(QStringLiteral("PresetActionListWidget"));
    resize(284, 39);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_pComboPreset = new QComboBox(this);
    m_pComboPreset->setObjectName(QStringLiteral("comboBoxPreset"));
    m_pLineName = new QLineEdit(this);
    m_pLineName->setObjectName(QStringLiteral("lineEditPresetName"));
    layout->addWidget(m_pComboPreset);
    layout->addWidget(m_pLineName, 1);
    initForm();
}

PresetActionListWidget::~PresetActionListWidget() = default;

void PresetActionListWidget::initForm()
{
    // Dropping an earlier connection first keeps the slot from running twice per change when
    // initForm is called again.
    disconnect(m_pComboPreset, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &PresetActionListWidget::slot_presetIndexChanged);
    connect(m_pComboPreset, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PresetActionListWidget::slot_presetIndexChanged);
}

void PresetActionListWidget::retranslateTexts() { }

QString PresetActionListWidget::namePart(const QString &itemText)
{
    // "12 Main gate" gives "Main gate"; a bare "12" gives an empty name.
    QStringList parts = itemText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        parts.removeFirst();
    return parts.join(QLatin1Char(' '));
}

void PresetActionListWidget::setData(const int &key, const QVariant &value)
{
    if (!value.isValid())
        return;
    m_listPresets = value.value<presetList>();
    m_pComboPreset->clear();
    m_pLineName->clear();
    // The key is a position in the list, not a preset number: key 0 with a first preset numbered 5
    // selects row 4, the item for 5. A key outside the list selects the first row and leaves the
    // items without names.
    const bool keyed = key >= 0 && key < m_listPresets.size();
    const int selection = keyed ? m_listPresets.at(key).number - 1 : 0;
    for (int n = 1; n <= m_nMaxCount; ++n) {
        QString text = QString::number(n);
        if (keyed) {
            for (const PTZPresetInfo &p : qAsConst(m_listPresets)) {
                if (p.number == n) {
                    text += QLatin1Char(' ') + p.name;
                    break;
                }
            }
        }
        m_pComboPreset->addItem(text);
    }
    m_pComboPreset->setCurrentIndex(selection);
    m_pLineName->setText(namePart(m_pComboPreset->currentText()));
}

QVariant PresetActionListWidget::getData(int *index)
{
    // Reported 1-based, unlike currentIndex(), which is the 0-based row.
    if (index)
        *index = m_pComboPreset->currentIndex() + 1;
    const QString name = m_pLineName->text();
    const QStringList parts =
            m_pComboPreset->currentText().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const int number = parts.isEmpty() ? 1 : parts.first().toInt();
    bool found = false;
    for (PTZPresetInfo &p : m_listPresets) {
        if (p.number == number) {
            p.name = name;
            found = true;
            break;
        }
    }
    // A number that is not in the list yet becomes a new entry, even when the name field is empty.
    if (!found)
        m_listPresets.append(PTZPresetInfo(1, number, name));
    return QVariant::fromValue(m_listPresets);
}

void PresetActionListWidget::clearData()
{
    m_pLineName->clear();
}

void PresetActionListWidget::setMaxCount(int count)
{
    m_nMaxCount = count;
}

int PresetActionListWidget::currentIndex()
{
    return m_nCurrentIndex;
}

void PresetActionListWidget::slot_presetIndexChanged(int index)
{
    m_pLineName->clear();
    m_nCurrentIndex = index;
    if (index >= 0 && index < m_pComboPreset->count())
        m_pLineName->setText(namePart(m_pComboPreset->itemText(index)));
}

#include "moc_PresetActionListWidget.cpp"
