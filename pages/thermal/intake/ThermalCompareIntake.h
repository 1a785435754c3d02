#pragma once

#include "serverlink/intake/CompareDownloadIntake.h"

#include <QString>
#include <QVector>

#include <string>

// The intake of the screening page: filters the comparison notifications of temperature
// devices, splits each into one result per matched person, fetches the snapshot and the
// person's picture of each result from its analysis server and hands a result on
// (resultReady) once both pictures are on disk; a picture that does not load is shown as the
// unloaded-face picture, so that the result still reaches the lists.
class ThermalCompareIntake : public CompareDownloadIntake
{
    Q_OBJECT
public:
    explicit ThermalCompareIntake(QObject *parent = nullptr);

    // Whether the page takes the notification: one of a temperature device (type 14) with
    // notification kind 0.
    static bool accepts(const ParlexCompareNotifyMessage &notify);
    // The results of one notification: none unless it is accepted; strangers (person id
    // -99999) only when shown.
    static QVector<SnapComparesMessage> splitNotify(const ParlexCompareNotifyMessage &notify,
                                                    bool showStranger);
    // Whether the device behind the channel belongs to the organization or one of its
    // sub-organizations (its organization's group code contains the chosen one's).
    static bool isInOrganization(const std::string &channelUid, int orgaId);

    // Starts the download of one result; false when it was dropped (no analysis server
    // connection, refused by the queue). The receiver of the completions is `receiver`
    // (this intake when null), which hands them to processTransEvent.
    bool compareNotifyReceived(SnapComparesMessage result, QObject *receiver = nullptr);

    static QString unloadedFacePicture();

protected:
    bool checkPictures(SnapComparesMessage &result) const override;
};
