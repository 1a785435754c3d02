// Time to format the built-in style (and a style eight times its size) with the
// variable preprocessor; run: build/tests/app/style/bench_qss
#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString style = BaseHelper::loadStyleText(QStringLiteral(":qss/defaultstyle"));
    QString big = style;
    for (int i = 0; i < 7; ++i)
        big += style;
    for (const QString *text : {&style, static_cast<const QString *>(&big)}) {
        QElapsedTimer timer;
        timer.start();
        const int rounds = 5;
        int length = 0;
        for (int i = 0; i < rounds; ++i)
            length = QssFormatHelper::instance()->formatStyleSheet(*text).size();
        std::printf("style of %d characters -> %d characters: %.1f ms per format\n",
                    int(text->size()), length, double(timer.elapsed()) / rounds);
    }
    return 0;
}
