// The least a Qt 6 window can do: a 1 s timer that sets one label to the watched size.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <sys/stat.h>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        return 2;
    }
    const QByteArray path(argv[1]);
    QLabel label(QStringLiteral("0"));
    label.setWindowTitle(QStringLiteral("Qt floor"));
    label.resize(242, 122);
    QTimer timer;
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        struct stat entry {};
        const long long size = stat(path.constData(), &entry) == 0 ? entry.st_size : -1;
        label.setText(QString::number(size)); // The same text again draws nothing.
    });
    timer.start();
    label.show();
    return QApplication::exec();
}
