#pragma once

#include "widgets/table/KtOperatorType.h"

#include <QWidget>

class QPushButton;

// The row of icon buttons in the last column of a paged-table row; only the buttons
// named by the row's operator mask are visible.
class KtTableColumnOperator : public QWidget
{
    Q_OBJECT
public:
    KtTableColumnOperator(QWidget *parent, int operatorType);

    void setRowNum(int row) { m_nRowNum = row; }
    int rowNum() const { return m_nRowNum; }
    void setDataId(const QString &id) { m_strDataId = id; }
    QString dataId() const { return m_strDataId; }
    int operatorType() const { return m_nOperatorType; }
    void setOperatorType(int mask);

    // Buttons in layout order with their bits.
    QList<QPushButton *> buttons() const { return m_objButtons; }

signals:
    void operatorButtonClicked(KtOperatorType operatorType, int rowNum, QString dataId);

private slots:
    void on_pushButtonView_clicked();
    void on_pushButtonEdit_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonConfig_clicked();
    void on_pushButtonPlayback_clicked();
    void on_pushButtonPlayreal_clicked();
    void on_pushButtonDownload_clicked();
    void on_pushButtonReviewImages_clicked();
    void on_pushButtonAddLicensePlateLib_clicked();
    void on_pushButtonReviewLicensePlateLib_clicked();
    void on_pushButtonAdd_clicked();

private:
    void report(KtOperatorType type);

    QList<QPushButton *> m_objButtons;
    int m_nRowNum = -1;
    QString m_strDataId;
    int m_nOperatorType;
};
