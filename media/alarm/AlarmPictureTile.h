#pragma once

#include <QWidget>

class QLabel;

// A picture with two text lines under it: the picture tile of the alarm dialogs until the
// face pages register theirs (AlarmDialogHooks). A missing or unreadable picture shows the
// placeholder text.
class AlarmPictureTile : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmPictureTile(QWidget *parent = nullptr);

    void setPicture(const QString &path);
    void setSecondLabelText(const QString &text);
    void setThirdLabelText(const QString &text);
    void clearPicture();

    bool hasPicture() const { return m_bHasPicture; }
    QString secondLabelText() const;
    QString thirdLabelText() const;

private:
    QLabel *m_pPicture = nullptr;
    QLabel *m_pSecond = nullptr;
    QLabel *m_pThird = nullptr;
    bool m_bHasPicture = false;
};
