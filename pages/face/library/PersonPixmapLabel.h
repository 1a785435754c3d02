#pragma once

#include <QLabel>
#include <QString>

class QPushButton;

// One face picture slot of the person dialog: the picture shown, its local file and, once it
// is on the platform, its remote name. A slot with a picture shows a delete button while the
// pointer is over it; a click on an empty slot asks for a picture file.
class PersonPixmapLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PersonPixmapLabel(int index, QWidget *parent = nullptr);

    int index() const { return m_nIndex; }
    QString picturePath() const { return m_strPicPath; }
    void setPicturePath(const QString &path) { m_strPicPath = path; }
    QString remoteName() const { return m_strRemoteName; }
    void setRemoteName(const QString &name) { m_strRemoteName = name; }
    bool isEmptySlot() const { return m_strPicPath.isEmpty(); }
    void setShowState(bool addSlot);
    QPushButton *deleteButton() const { return m_pDelete; }

signals:
    void delPixmap(int index);
    void choicePath();

public slots:
    void slot_delPixmap();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPushButton *m_pDelete = nullptr;
    int m_nIndex = 0;
    QString m_strPicPath;
    QString m_strRemoteName;
};
