// The link to the device's own web interface: probe of the device's web port and its verdict.

#include "app/settings/AppConfigHelper.h"
#include "app/style/QssFormatHelper.h"
#include "pages/devconfig/DevConfigNodes.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/DeviceWebLink.h"
#include "pages/devconfig/FormDevConfigWidget.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/helpers/BrowserLauncher.h"

#include <QBrush>
#include <QDebug>
#include <QFont>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

using namespace dev_config_nodes;

void FormDevConfigWidget::initWebLink()
{
    m_pLinkWebWidget->hide();
    m_pWebAddressEdit->hide();
    m_pWebAddressCopy->hide();
    m_bWebLinkShown = false;
    m_strWebLinkUrl.clear();
    QFont font = m_pLinkWebLabel->font();
    font.setItalic(true);
    font.setUnderline(true);
    m_pLinkWebLabel->setFont(font);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::red));
    m_pLinkWebLabel->setPalette(palette);
    // Links are opened by openWebLink, which checks them first.
    m_pLinkWebLabel->setOpenExternalLinks(false);
    m_pLinkWebLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_pLinkWebLabel->clear();
    m_pJudgeTimer->stop();
    m_pProbeTimer->start();
}

ParlexDevice *FormDevConfigWidget::probeDevice(bool *channelItem) const
{
    *channelItem = isChannelItem(m_objCurrentNode);
    return deviceOf(m_objCurrentNode);
}

void FormDevConfigWidget::initUrlSlot()
{
    if (!isVisible())
        return;
    // One socket serves every probe: the previous one ends here.
    m_pProbeSocket->abort();
    m_pJudgeTimer->stop();
    m_probeAnswer.clear();
    m_bProbeAnswered = false;
    bool channelItem = false;
    const ParlexDevice *device = probeDevice(&channelItem);
    if (!device)
        return;
    m_nProbeDeviceType = device->get_device_type_id();
    ParlexGetDeviceInfoRequestMessage request;
    request.setCmd("get_device_info");
    request.setUID(device->get_device_uid());
    request.setDeviceUID(device->get_device_uid());
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.device_id = device->get_id();
    ParlexGetDeviceInfoResponseMessage response;
    int port = 80;
    const bool ok = requestDeviceInfo(request, response);
    if (ok && response.http_port > 0 && response.http_port <= 65535)
        port = response.http_port;
    m_objBaseParam.web_port = port;
    const QHostAddress address(QString::fromLocal8Bit(m_objBaseParam.ip_address.c_str()));
    if (address.isNull())
        return;
    m_pProbeSocket->connectToHost(address, quint16(port), QIODevice::ReadWrite);
}

void FormDevConfigWidget::networkConnectSuccessSlot()
{
    bool channelItem = false;
    const ParlexDevice *device = probeDevice(&channelItem);
    if (!device)
        return;
    const DeviceWebLink::Form form =
            DeviceWebLink::formFor(device->get_device_type_id(), channelItem);
    const int language =
            DeviceWebLink::languageParam(AppConfigHelper::instance()->getLoginConfig().LanguageID);
    const QString host = QStringLiteral("%1:%2")
                                 .arg(QString::fromLocal8Bit(m_objBaseParam.ip_address.c_str()))
                                 .arg(m_objBaseParam.web_port);
    // No credentials: the operator logs in to the device in the browser.
    m_pProbeSocket->write(DeviceWebLink::loginRequest(form, host, language));
    m_pProbeSocket->flush();
    if (form == DeviceWebLink::Form::Classic) {
        m_bProbeAnswered = false;
        m_pJudgeTimer->start();
    }
}

void FormDevConfigWidget::readNetworkDataSlot()
{
    m_bProbeAnswered = true;
    // Never more than a page's worth of answer is kept.
    m_probeAnswer += m_pProbeSocket->readAll();
    if (m_probeAnswer.size() > 64 * 1024)
        m_probeAnswer.truncate(64 * 1024);
    bool channelItem = false;
    if (!probeDevice(&channelItem) || m_bWebLinkShown)
        return;
    const bool closed = m_pProbeSocket->state() != QAbstractSocket::ConnectedState;
    const DeviceWebLink::Judgement j = DeviceWebLink::judge(
            m_probeAnswer, closed || m_probeAnswer.size() >= 64 * 1024, m_nProbeDeviceType,
            QString::fromLocal8Bit(m_objBaseParam.ip_address.c_str()), m_objBaseParam.web_port);
    switch (j.verdict) {
    case DeviceWebLink::Verdict::Pending:
        return;
    case DeviceWebLink::Verdict::None:
        m_pJudgeTimer->stop();
        m_pProbeSocket->abort();
        return;
    case DeviceWebLink::Verdict::Plain:
        showWebLink(j.url, false);
        return;
    case DeviceWebLink::Verdict::Themed:
        showWebLink(j.url, true);
        return;
    }
}

void FormDevConfigWidget::readNetworkDataJudgeSlot()
{
    if (!m_bProbeAnswered && !m_bWebLinkShown)
        showWebLink(
                DeviceWebLink::baseUrl(QString::fromLocal8Bit(m_objBaseParam.ip_address.c_str()),
                                       m_objBaseParam.web_port),
                false);
    m_bProbeAnswered = false;
}

void FormDevConfigWidget::showWebLink(const QString &url, bool themed)
{
    if (!DeviceWebLink::isOnDevice(url, QString::fromLocal8Bit(m_objBaseParam.ip_address.c_str()),
                                   0))
        return;
    const QString colour = themed
            ? QssFormatHelper::instance()->getValue(QStringLiteral("$word_color_2"))
            : QStringLiteral("white");
    m_pLinkWebLabel->setText(DeviceWebLink::linkHtml(
            url, devConfigTr("TK_LinkWeb"), colour.isEmpty() ? QStringLiteral("white") : colour));
    m_pJudgeTimer->stop();
    m_pProbeSocket->abort();
    m_strWebLinkUrl = url;
    m_bWebLinkShown = true;
    if (!m_bEditing)
        m_pLinkWebWidget->show();
}

void FormDevConfigWidget::openWebLink(const QString &url)
{
    if (urlOpener()) {
        if (!urlOpener()(url))
            showWebAddress(url);
        return;
    }
    if (!m_pBrowser) {
        m_pBrowser = new BrowserLauncher(this);
        connect(m_pBrowser, &BrowserLauncher::failed, this, [this](const QString &failed) {
            // Only for the link still shown.
            if (failed == m_strWebLinkUrl && m_bWebLinkShown)
                showWebAddress(failed);
        });
    }
    m_pBrowser->open(url);
}

void FormDevConfigWidget::showWebAddress(const QString &url)
{
    // No browser took the address (none installed, none answering, no desktop session): it
    // stays beside the link, to copy into a browser by hand.
    qWarning() << "FormDevConfigWidget::openWebLink no browser opened" << url;
    m_pWebAddressEdit->setText(url);
    m_pWebAddressEdit->setCursorPosition(0);
    m_pWebAddressEdit->setToolTip(devConfigTr("TK_WebInterfaceNoBrowser").arg(url));
    m_pWebAddressCopy->setText(devConfigTr("TK_Copy"));
    m_pWebAddressEdit->show();
    m_pWebAddressCopy->show();
}
