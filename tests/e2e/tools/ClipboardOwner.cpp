// A program that owns the clipboard with the targets it is given, as another application would:
//   clipboard_owner TARGET=FILE ...   serve each target with the bytes of FILE until terminated
//   clipboard_owner --stuck           own the clipboard and never answer a request
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTimer>

#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc == 2 && QByteArray(argv[1]) == "--stuck") {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            return 1;
        }
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), window, CurrentTime);
        XSync(display, False);
        std::puts("owned");
        std::fflush(stdout);
        pause();
        return 0;
    }
    QApplication application(argc, argv);
    auto* mime = new QMimeData;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype split = argument.lastIndexOf(QLatin1Char('='));
        QFile file(argument.mid(split + 1));
        if (split <= 0 || !file.open(QIODevice::ReadOnly)) {
            return 2;
        }
        mime->setData(argument.left(split), file.readAll());
    }
    QApplication::clipboard()->setMimeData(mime);
    std::puts("owned");
    std::fflush(stdout);
    std::signal(SIGTERM, [](int) { _exit(0); });
    return application.exec();
}
