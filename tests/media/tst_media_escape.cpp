// Escape in the media layer's dialogs: the fisheye and panorama tools, the PTZ pop-up and its
// preset keyboard close; the alarm video window stays open (Escape only leaves its grid's full
// screen there).
#include "tests/common/EscapeChecks.h"

#include "media/alarm/FormAlarmVideoWidget.h"
#include "media/fisheye/FisheyeToolWidget.h"
#include "media/fisheye/PanoramaToolWidget.h"
#include "media/ptz/KeyboardWidget.h"
#include "media/ptz/PTZPopupWidget.h"

#include <QtTest>

namespace {

const QVector<EscapeChecks::Case> &mediaCases()
{
    static const QVector<EscapeChecks::Case> cases = {
            {"FisheyeToolWidget", EscapeChecks::centred<FisheyeToolWidget>},
            {"PanoramaToolWidget", EscapeChecks::centred<PanoramaToolWidget>},
            {"PTZPopupWidget", EscapeChecks::centred<PTZPopupWidget>},
            {"KeyboardWidget", EscapeChecks::centred<KeyboardWidget>},
            {"FormAlarmVideoWidget",
             [](QWidget *owner) -> QWidget * {
                 auto *d = new FormAlarmVideoWidget(owner);
                 d->setShowMode(1);
                 d->showInCenter();
                 return d;
             },
             false},
    };
    return cases;
}

} // namespace

class TestMediaEscape : public QObject
{
    Q_OBJECT
private slots:
    void everyMediaDialog_data() { EscapeChecks::addRows(mediaCases()); }
    void everyMediaDialog() { EscapeChecks::check(mediaCases()); }
};

QTEST_MAIN(TestMediaEscape)
#include "tst_media_escape.moc"
