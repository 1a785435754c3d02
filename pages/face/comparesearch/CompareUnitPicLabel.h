#pragma once

#include "app/ui/BaseWidget.h"

class QAction;
class QLabel;

// One picture of a comparison card with two text lines under it; its context menu saves the
// picture file.
class CompareUnitPicLabel : public BaseWidget
{
    Q_OBJECT
public:
    explicit CompareUnitPicLabel(QWidget *parent = nullptr);

    // Shows the picture scaled to the label; a file that does not load leaves it as it was.
    void setPicture(const QString &path);
    // The lines under the picture show names from the platform: plain text, as they are.
    void setSecondLabelText(const QString &text);
    void setThirdLabelText(const QString &text);
    // The third line as markup of the client's own (a coloured temperature).
    void setThirdLabelMarkup(const QString &html);
    QString secondLabelText() const;
    QString thirdLabelText() const;
    QString picturePath() const { return m_strPicPath; }

public slots:
    void slotSavePic();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QLabel *picBase = nullptr;
    QLabel *secondLabel = nullptr;
    QLabel *thirdLabel = nullptr;
    QAction *m_pSaveAction = nullptr;
    QString m_strPicPath;
};
