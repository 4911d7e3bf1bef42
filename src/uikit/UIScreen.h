#pragma once

#include <QRectF>
#include <QSizeF>

class QWidget;

// The phone's screen: 320 x 568 points at two pixels per point. Everything the application
// shows is drawn into one top-level widget of that size (displayWidget()), in which the
// windows stack; a test sends its input there and grabs its pixels from there.
class UIScreen {
public:
    static UIScreen* mainScreen();

    QRectF bounds() const { return QRectF(0, 0, 320, 568); }
    // Pixels per point of the device (images named "@2x" load at this ratio).
    qreal scale() const { return 2.0; }
    // The screen's pixel size (its current mode).
    QSizeF currentModeSize() const { return bounds().size() * scale(); }
    // The bounds less the status bar while it shows.
    QRectF applicationFrame() const;

    QWidget* displayWidget();

    // The screen as it is shown now (pending layouts done), at the display's pixel ratio, or
    // at `pixelRatio` pixels per point when given (2 for the device's own sharpness).
    QImage snapshot(qreal pixelRatio = 0);

private:
    UIScreen() = default;
    static void releaseDisplay();
    QWidget* m_display = nullptr; // owned; deleted when the application object goes
};
