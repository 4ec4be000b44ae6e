#pragma once

#include <QRasterWindow>
#include <QStringList>

// The tooltip of the XEmbed icon, which a system tray never gives its icons: the session's
// state with its countdown and what holds it, as the StatusNotifierItem's tooltip says them,
// in the desktop's tooltip colours and font. Drawn with QPainter, so that the idle program still
// maps no widget or QML library.
class TrayToolTip final : public QRasterWindow {
    Q_OBJECT

public:
    TrayToolTip();

    // The lines shown, empty ones left out; the window takes their size.
    void setLines(const QStringList& lines);
    QStringList lines() const { return m_lines; }
    // Shows it beside the icon at `anchor`, on the side where the screen has room.
    void showAt(const QRect& anchor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_lines;
};
