// A plain window for the compositor tests, titled by its argument, shown until the process
// ends: an application as the compositor sees one.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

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
    return app.exec();
}
