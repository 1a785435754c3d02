#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>

// One check box of the timeline's check column: it stands for the record row of a channel
// uid and toggles on click only while its owner set its state to 1.
class RecordPixmapItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
public:
    static const QString &checkedImage();
    static const QString &uncheckedImage();
    static constexpr int ImageSize = 13;

    explicit RecordPixmapItem(QGraphicsItem *parent = nullptr);

    void resetItem();
    void toggleCheck();
    void setCheckedOn();
    void setCheckImage(const QString &path, int size);
    void setRecordUid(const QString &uid) { m_strUid = uid; }
    QString getRecordUid() const { return m_strUid; }
    void setActiveState(int state) { m_nState = state; }
    int activeState() const { return m_nState; }
    bool isCheckedOn() const { return m_bChecked; }
    /// Forget the check state only (the shown image stays).
    void setCheckedFlag(bool checked) { m_bChecked = checked; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void selectRecordUid(QString uid, bool checked);

private:
    bool m_bChecked = false;
    int m_nState = 0;
    QString m_strUid;
};
