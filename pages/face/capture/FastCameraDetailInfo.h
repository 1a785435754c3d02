#pragma once

#include "widgets/dialog/KtDialog.h"

class QFrame;
class QLabel;
class QPushButton;

// How the three cameras of the quick face capture are meant to be mounted: three notes and a
// top and a side view.
class FastCameraDetailInfo : public KtDialog
{
    Q_OBJECT
public:
    explicit FastCameraDetailInfo(QWidget *parent = nullptr);

    // The thin sunken separator line ("line") of the capture dialogs.
    static QFrame *separatorLine(QWidget *parent);
    QLabel *titleLabel() const { return labelTitle; }

public slots:
    void on_pushButtonClose_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;

private:
    QLabel *labelTitle = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *labelInstallationInfo = nullptr;
    QLabel *labelInfoA = nullptr;
    QLabel *labelInfoB = nullptr;
    QLabel *labelInfoC = nullptr;
    QLabel *labelInstallationPic = nullptr;
    QLabel *labelVerticalView = nullptr;
    QLabel *labelSideView = nullptr;
    QWidget *line = nullptr;
};
