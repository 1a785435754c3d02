#pragma once

#include "media/window/VideoSubWin.h"

// The live window of the quick face capture (window type 30): no context menu, painted like a
// plain widget, and a snapshot of it is kept (its path) and reported instead of shown.
class FastCameraVideoWidget : public VideoSubWin
{
    Q_OBJECT
public:
    static constexpr int WindowType = 30;

    explicit FastCameraVideoWidget(QWidget *parent = nullptr);

    QString getSnapshotPath() const { return m_strSnapshotPath; }
    // Forgets the last snapshot: the next round hands on only what it takes itself.
    void clearSnapshotPath() { m_strSnapshotPath.clear(); }

    void retranslateTexts() override { }
    void showSnapshotPath(const char *path) override;

signals:
    void oneKeyscreenShotsSuccess();

protected:
    void paintEvent(QPaintEvent *event) override;
    QMenu *getMenu() override { return nullptr; }

private:
    QString m_strSnapshotPath;
};
