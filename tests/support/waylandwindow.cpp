// A plain window for the compositor tests, titled by its argument, shown until the process
// ends: an application as the compositor sees one. Lines on standard input change its state:
// "fullscreen" or "normal", for compositors that have no command of their own for it.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QSocketNotifier>
#include <unistd.h>

namespace {
class Window : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkCyan);
    }
};
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    Window window;
    window.setTitle(app.arguments().value(1));
    window.resize(320, 240);
    window.show();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t size = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // At its end the notifier would fire for ever.
        if (size <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buffer, size);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
            const QByteArray line = pending.left(end).trimmed();
            if (line == "fullscreen")
                window.showFullScreen();
            else if (line == "normal")
                window.showNormal();
        }
    });
    return app.exec();
}
