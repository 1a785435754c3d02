#include "pages/dashboard/panels/ComprehensiveAttendance.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/QssFormatHelper.h"
#include "pages/dashboard/panels/OptionalLabel.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/tree/KtTreeView.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *centred(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

ComprehensiveAttendance::ComprehensiveAttendance(QWidget *parent, GroupSource groups)
    : BaseWidget(parent)
    , m_groups(std::move(groups))
{
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
    setObjectName(QStringLiteral("ComprehensiveAttendance"));
    setFixedWidth(260);
    resize(260, 300);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QHBoxLayout;
    m_labelTitle = new QLabel(this);
    m_labelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_labelTitle->setIndent(15);
    labelAttendanceGroup = new OptionalLabel(this);
    labelAttendanceGroup->setObjectName(QStringLiteral("labelAttendanceGroup"));
    labelAttendanceGroup->setMinimumSize(50, 20);
    labelAttendanceGroup->setFocusPolicy(Qt::ClickFocus);
    title->addWidget(m_labelTitle);
    title->addStretch(1);
    title->addWidget(labelAttendanceGroup);
    layout->addLayout(title);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMaximumHeight(1);
    layout->addWidget(line);
    auto *grid = new QGridLayout;
    m_labelShould = centred(this, "labelShould");
    m_labelReal = centred(this, "labelReal");
    labelShouldValue = centred(this, "labelShouldValue");
    labelRealValue = centred(this, "labelRealValue");
    m_labelLate = centred(this, "labelLate");
    m_labelLeaveEarly = centred(this, "labelLeaveEarly");
    labelLateValue = centred(this, "labelLateValue");
    labelLeaveEarlyValue = centred(this, "labelLeaveEarlyValue");
    grid->addWidget(m_labelShould, 0, 0);
    grid->addWidget(m_labelReal, 0, 1);
    grid->addWidget(labelShouldValue, 1, 0);
    grid->addWidget(labelRealValue, 1, 1);
    grid->addWidget(m_labelLate, 2, 0);
    grid->addWidget(m_labelLeaveEarly, 2, 1);
    grid->addWidget(labelLateValue, 3, 0);
    grid->addWidget(labelLeaveEarlyValue, 3, 1);
    layout->addLayout(grid, 10);
    initForm();
}

QVector<Node> ComprehensiveAttendance::groupNodes() const
{
    return m_groups ? m_groups() : ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
}

void ComprehensiveAttendance::initForm()
{
    m_tree = new KtTreeView(this);
    m_tree->setFocusPolicy(Qt::ClickFocus);
    m_tree->installEventFilter(this);
    const QColor background = QssFormatHelper::instance()->getColor(
            QStringLiteral("$background_IntegratedMonitoring_1"));
    m_tree->setStyleSheet(QStringLiteral("background-color:#%1;").arg(background.rgba(), 0, 16));
    m_tree->resize(150, 120);
    m_tree->move(width() - 150, labelAttendanceGroup->height() + 4);
    m_tree->hide();
    loadAttendanceGroups();
    retranslateTexts();
    connect(labelAttendanceGroup, &OptionalLabel::sig_LabelClicked, this,
            &ComprehensiveAttendance::slotLabelAttendanceGroupClicked);
    connect(m_tree, &KtTreeView::treeItemClicked, this,
            &ComprehensiveAttendance::slotDropDownWidgetClicked);
}

void ComprehensiveAttendance::retranslateTexts()
{
    m_labelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_Attendance")));
    m_labelLate->setText(AppLanguageTr::text(QStringLiteral("TK_Late")));
    m_labelLeaveEarly->setText(AppLanguageTr::text(QStringLiteral("TK_LeaveEarly")));
    m_labelReal->setText(AppLanguageTr::text(QStringLiteral("TK_Real")));
    m_labelShould->setText(AppLanguageTr::text(QStringLiteral("TK_Should")));
    // The groups again: a language change keeps the group the user had chosen.
    const std::vector<int> chosen = currentAttendanceGroupIds();
    loadAttendanceGroups();
    if (!chosen.empty()) {
        for (const Node &n : groupNodes())
            if (n.id == chosen.front()) {
                m_tree->setCurrentItemByUid(n.uid);
                setAttendanceGroupName(n.name);
                break;
            }
    }
}

void ComprehensiveAttendance::loadAttendanceGroups()
{
    if (!m_tree)
        return;
    const bool blocked = m_tree->blockSignals(true);
    m_tree->clear();
    m_tree->setDragEnabled(false);
    const QVector<Node> nodes = groupNodes();
    if (!nodes.isEmpty()) {
        m_tree->appendItemData(nodes);
        m_tree->expandFirstLevel();
    }
    m_tree->setRootAsCurrentItem();
    m_tree->blockSignals(blocked);
    Node current;
    setAttendanceGroupName(m_tree->getCurrentItemData(current) ? current.name : QString());
}

std::vector<int> ComprehensiveAttendance::currentAttendanceGroupIds() const
{
    Node current;
    if (m_tree && m_tree->getCurrentItemData(current))
        return {current.id};
    return {};
}

void ComprehensiveAttendance::setAttendanceGroupName(const QString &name)
{
    labelAttendanceGroup->setChoiceText(name);
}

QString ComprehensiveAttendance::attendanceGroupText() const
{
    return labelAttendanceGroup->text();
}

void ComprehensiveAttendance::setAttendanceInfo(int should, int real, int late, int leaveEarly)
{
    labelShouldValue->setText(QString::number(should));
    labelRealValue->setText(QString::number(real));
    labelLateValue->setText(QString::number(late));
    labelLeaveEarlyValue->setText(QString::number(leaveEarly));
}

void ComprehensiveAttendance::slotDropDownWidgetClicked(Node node)
{
    setAttendanceGroupName(node.name);
    emit sig_attendanceGroupChanged({node.id});
    m_tree->hide();
}

void ComprehensiveAttendance::slotLabelAttendanceGroupClicked(bool open)
{
    if (open) {
        m_tree->show();
        m_tree->raise();
        return;
    }
    if (m_tree->hasFocus())
        labelAttendanceGroup->m_bOpen = true;
    else
        m_tree->hide();
}

bool ComprehensiveAttendance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::FocusOut) {
        m_tree->hide();
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}
