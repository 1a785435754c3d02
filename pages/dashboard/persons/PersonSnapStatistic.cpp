// The person snapshot panel: its form, the two views, the switching and the cards.
#include "pages/dashboard/persons/PersonSnapStatistic.h"

#include "pages/dashboard/panels/DashboardHost.h"
#include "pages/dashboard/panels/DashboardPanelParts.h"
#include "pages/dashboard/panels/DayStatisticDropDownBox.h"
#include "pages/dashboard/panels/LabelDynamicSwitch.h"

#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString personText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QLabel *personCardLabel(QWidget *parent, const char *kind, int card)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QStringLiteral("label%1%2").arg(QLatin1String(kind)).arg(card));
    // Person and channel names come from the platform: shown as they are.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A picture on disk, scaled to the card's width; a null pixmap when it cannot be read.
QPixmap personCardPicture(const QString &path)
{
    QImage image;
    if (!image.load(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !image.loadFromData(file.readAll()))
            return QPixmap();
    }
    return QPixmap::fromImage(image.scaledToWidth(75, Qt::SmoothTransformation));
}

} // namespace

PersonSnapStatistic::PersonSnapStatistic(QWidget *parent, DashboardHost *host, Sources sources)
    : BaseWidget(parent)
    , m_host(host)
    , m_sources(std::move(sources))
{
    qRegisterMetaType<ParlexCompareNotifyMessageList>("ParlexCompareNotifyMessageList");
    buildForm();
    initForm();
}

PersonSnapStatistic::~PersonSnapStatistic() = default;

void PersonSnapStatistic::buildForm()
{
    setObjectName(QStringLiteral("PersonSnapStatistic"));
    setFixedWidth(260);
    resize(260, 400);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(4, 4, 4, 0);
    DashboardPanelTitle title = addDashboardPanelTitle(this, layout);
    m_labelTitle = title.title;
    m_labelSelect = new OptionalLabel(this);
    m_labelSelect->setObjectName(QStringLiteral("labelSelect"));
    m_labelSelect->setFocusPolicy(Qt::ClickFocus);
    title.row->addWidget(m_labelSelect);
    addDashboardPanelLine(this, layout, true);

    auto *cards = new QWidget(this);
    cards->setObjectName(QStringLiteral("widget_1"));
    auto *cardsLayout = new QVBoxLayout(cards);
    cardsLayout->setObjectName(QStringLiteral("verticalLayout_10"));
    cardsLayout->setSpacing(6);
    cardsLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kCards; ++i) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        m_pictures[i] = personCardLabel(cards, "Pic", i + 1);
        m_pictures[i]->setFixedSize(75, 75);
        m_pictures[i]->setAlignment(Qt::AlignCenter);
        row->addWidget(m_pictures[i]);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        auto *top = new QVBoxLayout;
        m_names[i] = personCardLabel(cards, "Name", i + 1);
        m_counts[i] = personCardLabel(cards, "Num", i + 1);
        top->addWidget(m_names[i]);
        top->addWidget(m_counts[i]);
        texts->addLayout(top, 2);
        auto *bottom = new QHBoxLayout;
        m_times[i] = personCardLabel(cards, "Time", i + 1);
        m_channels[i] = personCardLabel(cards, "Dev", i + 1);
        bottom->addWidget(m_times[i], 2);
        bottom->addWidget(m_channels[i], 3);
        texts->addLayout(bottom, 1);
        for (QLabel *l : {m_names[i], m_counts[i], m_times[i], m_channels[i]})
            l->setIndent(4);
        row->addLayout(texts, 1);
        cardsLayout->addLayout(row);
    }
    layout->addWidget(cards, 1);
    auto *line2 = addDashboardPanelLine(this, layout, true);
    line2->setObjectName(QStringLiteral("line_2"));
    auto *switchRow = new QHBoxLayout;
    switchRow->setObjectName(QStringLiteral("horizontalLayout_10"));
    switchRow->setSpacing(0);
    switchRow->addStretch(1);
    m_switch = new LabelDynamicSwitch(this);
    m_switch->setObjectName(QStringLiteral("widgetDynamicSwitch"));
    m_switch->setMinimumWidth(250);
    m_switch->setFixedHeight(20);
    switchRow->addWidget(m_switch);
    switchRow->addStretch(1);
    layout->addLayout(switchRow);
}

QLabel *PersonSnapStatistic::cardLabel(const char *kind, int card) const
{
    return findChild<QLabel *>(QStringLiteral("label%1%2").arg(QLatin1String(kind)).arg(card));
}

void PersonSnapStatistic::initForm()
{
    // 1. the timers
    m_switchTimer = new QTimer(this);
    m_updateTimer = new QTimer(this);
    m_switchTimer->start(kSwitchMs);
    // 2. the choice box
    m_box = new DayStatisticDropDownBox(this);
    m_box->setFocusPolicy(Qt::ClickFocus);
    m_box->scrollArea()->installEventFilter(this);
    m_box->setItemTexts(QStringLiteral("TK_StrangerFrequency"),
                        QStringLiteral("TK_OvertemperatureSnap"));
    m_box->resize(150, 120);
    m_box->move(width() - 150, m_labelSelect->height());
    m_box->hide();
    // 3.
    retranslateTexts();
    // 4. the first stranger query
    queryStrangerSnapInfo();
    // 5. the connections
    m_connections << connect(m_switchTimer, &QTimer::timeout, this,
                             &PersonSnapStatistic::slotRefreshTimeOut)
                  << connect(m_updateTimer, &QTimer::timeout, this,
                             &PersonSnapStatistic::slotUpdateTimeOut)
                  << connect(ZrpClient::instance(), &ZrpClient::signalCompareNotifyReceived, this,
                             &PersonSnapStatistic::slotCompareNotifyReceived)
                  << connect(m_switch, &LabelDynamicSwitch::sig_buttonClicked, this,
                             &PersonSnapStatistic::slotDynamicSwitchClicked)
                  << connect(m_switch, &LabelDynamicSwitch::sig_switchDynamic, this,
                             &PersonSnapStatistic::slotDynamicStateChanged)
                  << connect(m_box, &DayStatisticDropDownBox::sig_checkBoxAutoSwitchClicked, this,
                             &PersonSnapStatistic::slotCheckBoxAutoSwitchClicked)
                  << connect(m_box, &DayStatisticDropDownBox::sig_radioButtonAlarmClicked, this,
                             &PersonSnapStatistic::slotRadioButtonAlarmClicked)
                  << connect(m_box, &DayStatisticDropDownBox::sig_radioButtonPersonCarClicked, this,
                             &PersonSnapStatistic::slotRadioButtonPersonCarClicked)
                  << connect(m_labelSelect, &OptionalLabel::sig_LabelClicked, this,
                             &PersonSnapStatistic::slotLabelSelectclicked);
    if (m_host)
        m_connections << connect(m_host, &DashboardHost::sigResizeWidget, this,
                                 &PersonSnapStatistic::slotResizeWidget);
    // 6. the opening state: auto-switch off, the over-temperature view
    m_box->setAutoSwitchChecked(false);
    m_box->setSecondChecked(true);
    if (!m_bStrangerView && !m_bAutoSwitch)
        return;
    // The box reports only changes; make sure of the opening state all the same.
    slotCheckBoxAutoSwitchClicked(false);
    slotRadioButtonPersonCarClicked();
}

void PersonSnapStatistic::retranslateTexts()
{
    m_labelSelect->setChoiceText(personText("TK_StrangerFrequency"));
    m_labelTitle->setText(personText("TK_PersonSnap"));
}

void PersonSnapStatistic::doBeforeClose()
{
    m_switchTimer->stop();
    m_updateTimer->stop();
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    m_missed.clear();
}

void PersonSnapStatistic::toast(const QString &text, int kind)
{
    emit sig_toast(text, kind);
}

QDateTime PersonSnapStatistic::now() const
{
    return m_sources.clock ? m_sources.clock() : QDateTime::currentDateTime();
}

// ---- views and switching -------------------------------------------------------------------

void PersonSnapStatistic::refreshView()
{
    if (m_bStrangerView) {
        m_labelSelect->setChoiceText(personText("TK_StrangerFrequency"));
        m_switch->setSwitchState(false);
        updateStrangerSnap();
    } else {
        m_labelSelect->setChoiceText(personText("TK_OvertemperatureSnap"));
        m_switch->setSwitchState(true);
        updateOvertemperatureSnap();
    }
    {
        // Setting the box's buttons would report the same view again.
        const QSignalBlocker block(m_box);
        m_box->setFirstChecked(m_bStrangerView);
        m_box->setSecondChecked(!m_bStrangerView);
    }
    if (m_bAutoSwitch)
        m_switchTimer->start(kSwitchMs);
}

void PersonSnapStatistic::slotRadioButtonAlarmClicked()
{
    m_bStrangerView = true;
    refreshView();
    m_box->hide();
}

void PersonSnapStatistic::slotRadioButtonPersonCarClicked()
{
    m_bStrangerView = false;
    refreshView();
    m_box->hide();
}

void PersonSnapStatistic::slotDynamicSwitchClicked(bool first)
{
    if (first)
        slotRadioButtonAlarmClicked();
    else
        slotRadioButtonPersonCarClicked();
}

void PersonSnapStatistic::slotRefreshTimeOut()
{
    m_bStrangerView = !m_bStrangerView;
    refreshView();
}

void PersonSnapStatistic::slotUpdateTimeOut()
{
    if (m_bStrangerView)
        updateStrangerSnap();
    else
        updateOvertemperatureSnap();
    if (m_bAutoSwitch)
        m_updateTimer->stop();
    else
        m_updateTimer->start(kSwitchMs);
}

void PersonSnapStatistic::slotCheckBoxAutoSwitchClicked(bool on)
{
    m_bAutoSwitch = on;
    if (on) {
        m_switchTimer->start(kSwitchMs);
        m_updateTimer->stop();
    } else {
        m_switchTimer->stop();
        m_updateTimer->start(kSwitchMs);
    }
    m_box->hide();
}

void PersonSnapStatistic::slotDynamicStateChanged(bool run)
{
    QTimer *active = m_bAutoSwitch ? m_switchTimer : m_updateTimer;
    if (run)
        active->start(kSwitchMs);
    else
        active->stop();
}

void PersonSnapStatistic::slotLabelSelectclicked(bool open)
{
    if (open)
        m_box->move(width() - 150, m_labelSelect->height());
    m_box->followLabel(m_labelSelect, open);
}

bool PersonSnapStatistic::eventFilter(QObject *watched, QEvent *event)
{
    if (m_box && m_box->hideOnFocusOut(watched, event))
        return true;
    return BaseWidget::eventFilter(watched, event);
}

void PersonSnapStatistic::slotResizeWidget()
{
    const bool room = m_host && m_host->containerHeight() >= kFourthCardHeight;
    const int last = kCards - 1;
    for (QLabel *l :
         {m_pictures[last], m_names[last], m_counts[last], m_times[last], m_channels[last]})
        l->setVisible(room);
}

// ---- cards --------------------------------------------------------------------------------

void PersonSnapStatistic::clearCards()
{
    for (int i = 0; i < kCards; ++i) {
        m_pictures[i]->clear();
        for (QLabel *l : {m_names[i], m_counts[i], m_times[i], m_channels[i]})
            l->clear();
    }
}

void PersonSnapStatistic::fillCard(int card, const QString &picture, const QString &name,
                                   const QString &count, const QString &time,
                                   const QString &channel)
{
    const QPixmap pixmap = personCardPicture(picture);
    if (pixmap.isNull())
        m_pictures[card]->setPixmap(
                QPixmap(QStringLiteral(":/images/default/ai/image_unload_face.png"))
                        .scaledToWidth(75, Qt::SmoothTransformation));
    else
        m_pictures[card]->setPixmap(pixmap);
    m_names[card]->setText(name);
    m_counts[card]->setText(count);
    m_times[card]->setText(time);
    m_channels[card]->setText(channel);
}

std::vector<TempGroupRecord> PersonSnapStatistic::orderStrangers(
        std::vector<TempGroupRecord> records)
{
    const auto later = [](const TempGroupRecord &a, const TempGroupRecord &b) {
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        return QDateTime::fromString(QString::fromStdString(a.get_last_occur_time()), format) >
                QDateTime::fromString(QString::fromStdString(b.get_last_occur_time()), format);
    };
    // Most seen first; among equal counts the later first, otherwise in the answer's order.
    std::stable_sort(records.begin(), records.end(),
                     [&later](const TempGroupRecord &a, const TempGroupRecord &b) {
                         if (a.get_occurs() != b.get_occurs())
                             return a.get_occurs() > b.get_occurs();
                         return later(a, b);
                     });
    return records;
}

void PersonSnapStatistic::updateStrangerSnap()
{
    clearCards();
    const std::vector<TempGroupRecord> ordered = orderStrangers(
            std::vector<TempGroupRecord>(m_readyStrangers.cbegin(), m_readyStrangers.cend()));
    for (int i = 0; i < kCards && i < int(ordered.size()); ++i) {
        const TempGroupRecord &r = ordered[size_t(i)];
        const QString name = r.get_name().empty() ? personText("TK_unregistered")
                                                  : QString::fromStdString(r.get_name());
        QString channel;
        if (!r.get_channel_uids().empty()) {
            if (const ParlexChannel *c =
                        ZrpClient::instance()->getChannelByUid(r.get_channel_uids().front()))
                channel = QString::fromStdString(c->get_channel_name());
        }
        QString picture;
        if (!r.get_pictures().empty() && !r.get_pictures().begin()->second.empty())
            picture = PictureCachePath::forServer(
                    QString::fromStdString(r.get_pictures().begin()->first),
                    QString::fromStdString(r.get_pictures().begin()->second.front()));
        fillCard(i, picture, name, QString::number(r.get_occurs()) + personText("TK_Times"),
                 QString::fromStdString(r.get_last_occur_time()).mid(11), channel);
    }
}

void PersonSnapStatistic::updateOvertemperatureSnap()
{
    clearCards();
    int card = 0;
    for (int i = m_overTemp.size() - 1; i >= 0 && card < kCards; --i, ++card) {
        const SnapComparesMessage &r = m_overTemp.at(i);
        const std::string &archiveName = r.person.get_archive().get_name();
        const QString name = archiveName.empty() ? personText("TK_unregistered")
                                                 : QString::fromStdString(archiveName);
        fillCard(card, QString::fromStdString(r.source.get_snap_detail_image_url()), name,
                 ZRPClientAIManager::temperatureToText(float(r.source.get_temperature()), true),
                 QString::fromStdString(r.source.get_capture_time()).mid(11),
                 ZrpClient::instance()->getChannelShowName(r.source.get_channel_uid()));
    }
}
