#pragma once

// What the attendance test programs share: the English texts with a recorder of the tips shown,
// the manager's requests sent to a fake, and a platformd logged in to as its administrator.

#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/table/KtPageToolView.h"

#include <memory>
#include <QComboBox>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// The resources and English texts; every tip shown goes to `tips` as "<type>:<text>".
inline void startAttendanceTips(QStringList &tips)
{
    ktInitResources();
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    WidgetKitHooks::setTipsPresenter(
            [&tips](QWidget *, const QString &text, int type) {
                tips << QStringLiteral("%1:%2").arg(type).arg(text);
            },
            [](QWidget *) {});
}

// True when a recorded tip holds the English text of `key`.
inline bool attendanceTipped(const QStringList &tips, const char *key)
{
    const QString text = attendanceTr(key);
    for (const QString &t : tips)
        if (t.contains(text))
            return true;
    return false;
}

// The manager's requests go to `fake` (called as fake(request, response)); user log lines are
// dropped.
template<class Fake>
inline void sendAttendanceRequestsTo(Fake &fake)
{
    ZRPClientAttendanceManager::setSender(
            [&fake](ParlexRequestMessage &q, ParlexResponseMessage &r) { return fake(q, r); });
    ZRPClientAttendanceManager::setUserLogSink([](int, const QString &) {});
}

// The last message of type T among those a fake was sent, or null.
template<class T>
inline const T *lastSentOf(const QList<std::shared_ptr<ParlexMessage>> &sent)
{
    for (int i = sent.size() - 1; i >= 0; --i)
        if (auto *m = dynamic_cast<const T *>(sent.at(i).get()))
            return m;
    return nullptr;
}

// Starts platformd with `options` and logs in as its administrator; user log lines are dropped.
// False, with `error` set, when the server does not start or the login fails.
inline bool startAttendancePlatform(PlatformdFixture &pd, const PlatformdFixture::Options &options,
                                    QString &error)
{
    if (!pd.start(options)) {
        error = pd.errorString();
        return false;
    }
    ZrpClient::setRestartHandler([] {});
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword()))) {
        error = QStringLiteral("login to platformd as its administrator failed");
        return false;
    }
    ZRPClientAttendanceManager::setUserLogSink([](int, const QString &) {});
    return true;
}

// What a pager shows: "<page>/<pages> of <total>", "0/0" without pages.
inline QString attendancePagerText(const KtPageToolView *pager)
{
    const auto *pages = pager->findChild<QComboBox *>(QStringLiteral("comboBoxCurPage"));
    return QStringLiteral("%1/%2 of %3")
            .arg(pager->getCurrentPageIndex() + 1)
            .arg(pages ? pages->count() : -1)
            .arg(pager->getTotalCount());
}
