#pragma once
// Whether the texts and buttons on the screen can be read against what is drawn under them.

#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

namespace uikittest {

struct UnreadableDrawing {
    QString what;      // "the label \"...\"", "the placeholder \"...\"", "the button image"...
    QRectF onScreen;   // where it shows, in screen points
    QColor drawn;      // the colour it leaves where it is inked fully but reads poorly
    QColor under;      // what the screen shows at that pixel without it
    // The contrast ratio that enough of its pixels reach against what lies under each (1:
    // nothing to tell them apart; 21: black on white).
    qreal contrast;
    qreal needed;      // the least it must reach: less for a picture, more for a shadowed text
};

// The contrast ratio of two colours as the web's accessibility guidelines measure it: 1 for the
// same luminance, 21 for black on white.
qreal contrastRatio(QRgb a, QRgb b);

// Every shown label (a button's title among them), text field's text or placeholder, text
// view's text, button image and the status bar whose drawing cannot be told from what lies
// under it on the screen: the pixels it inks are compared, one by one, with what the screen
// shows there without it (its own background and the views behind it), so text in its
// background's colour or a stretchable image drawn over a button's middle is found where the
// colours the views declare would look fine. Only the pixels where the drawing shows
// unobstructed are read: where another view hides it, a see-through veil dims it on purpose
// (a progress box, the veil behind an alert or a prize, a transition's old picture) or no
// window draws under it, there is nothing to read; whether one view should lie over another is
// a question of layout, not of colour. Nor is a view read while it shows faded, turned or
// scaled (as while it animates).
std::vector<UnreadableDrawing> unreadableDrawings();

// Adds a test failure naming the screen for each unreadable drawing.
void expectDrawingsReadable(const QString& screenName);

} // namespace uikittest
