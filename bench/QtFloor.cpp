// The least a Qt 6 window can do: a 1 s timer that sets one label to the watched size.
// With --with-edit it also holds one empty edit box, which is enough to make Qt load its
// font database before the window is mapped instead of after.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cstring>

#include <sys/stat.h>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool withEdit = argc == 3 && std::strcmp(argv[1], "--with-edit") == 0;
    if (argc != 2 && !withEdit) {
        return 2;
    }
    const QByteArray path(argv[argc - 1]);
    QLabel label(QStringLiteral("0"));
    label.setWindowTitle(QStringLiteral("Qt floor"));
    label.resize(242, 122);
    if (withEdit) {
        new QLineEdit(&label);
    }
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
