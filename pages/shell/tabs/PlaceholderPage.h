#pragma once

#include "app/ui/BaseWidget.h"

class QLabel;

// Stands in for a page whose library is not part of this build: the page's title and
// "not available in this build yet".
class PlaceholderPage : public BaseWidget
{
    Q_OBJECT

public:
    PlaceholderPage(int functionId, int previewId, QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    QString titleText() const;
    QString messageText() const;

private:
    int m_nPageId;
    int m_nPreviewId;
    QLabel *m_pLabelTitle = nullptr;
    QLabel *m_pLabelMessage = nullptr;
};
