#pragma once

#include <QWidget>

// A caption painted as a white text path with a black outline.
class CustomFontStyles : public QWidget
{
    Q_OBJECT
public:
    explicit CustomFontStyles(QWidget *parent = nullptr);

    void setGradientText(int x, int y, int pointSize, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_nX = 0;
    int m_nY = 0;
    int m_nPointSize = 10;
    QString m_strText;
};
