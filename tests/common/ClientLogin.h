#pragma once
// Logs the client's server link in to a test's platformd as its administrator, as the login
// window does, with no restart of the program when the link is lost later.

#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QString>

inline bool loginClientAsAdmin(const PlatformdFixture &pd)
{
    ZrpClient::setRestartHandler([] {});
    return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                        QString::fromStdString(pd.adminUser()),
                                        QString::fromStdString(pd.adminPassword()));
}
