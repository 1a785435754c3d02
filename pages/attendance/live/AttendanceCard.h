#pragma once

#include "app/ui/BaseWidget.h"
#include "serverlink/thermal/SnapComparesMessage.h"

#include <QString>

class QLabel;

// One card of the live attendance list: the snapshot, the person's name (or the stranger
// text), the time of day, the camera and the person's group. 100 ms after it is built the
// card reports itself once (attendanceSuccess) so the page can greet the person.
class AttendanceCard : public BaseWidget
{
    Q_OBJECT
public:
    AttendanceCard(const SnapComparesMessage &info, QWidget *parent, int width, int height);

    bool setPicUrl(const QString &path);

    // The group text of a group and its parent (translated names): the group's name when the
    // two are the same, else "parent/group".
    static QString groupText(const QString &group, const QString &parent);

    QLabel *imageLabel() const { return labelImage; }
    QLabel *nameLabel() const { return labelName; }
    QLabel *timeLabel() const { return labelTime; }
    QLabel *cameraLabel() const { return labelIP; }
    QLabel *groupLabel() const { return labelGroup; }
    bool isPending() const { return m_bPending; }
    // The card will not report itself (a recognition shown long after it was made).
    void keepQuiet() { m_bPending = false; }
    QSize givenSize() const { return QSize(m_nWidth, m_nHeight); }

signals:
    void attendanceSuccess(QString name, QString time, int type);

public slots:
    void slotSendAttendance();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupForm();

    QLabel *labelImage = nullptr;
    QLabel *labelName = nullptr;
    QLabel *labelTime = nullptr;
    QLabel *labelIP = nullptr;
    QLabel *labelGroup = nullptr;
    SnapComparesMessage m_objInfo;
    QString m_strName;
    QString m_strTime;
    bool m_bPending = false;
    int m_nType = 1;
    int m_nWidth = 280;
    int m_nHeight = 130;
};
