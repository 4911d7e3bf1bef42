#include "TextContrast.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include <QGraphicsEffect>
#include <QLineEdit>
#include <QPainter>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace uikittest {

namespace {

constexpr qreal kPixelRatio = 2;
// The least contrast ratio (as the web's accessibility guidelines measure it: 1 for the same
// luminance, 21 for black on white) at which a person still makes a text or an icon out. It
// stays below the guidelines' 3 for large text, which the platform's own placeholder grey on
// white (about 1.7) does not reach either; a text in its background's colour stays near 1.
constexpr qreal kReadableContrast = 1.5;
// An icon's shape stands out at a little less: a darker disc on a bar of its hue still shows
// where to tap, a white one on a white bar does not.
constexpr qreal kVisiblePictureContrast = 1.3;
// A text drawn with a shadow needs the guidelines' 3 for large text: the shadow doubles each
// stroke, and unless the text itself stands out plainly the text reads in its shadow's colour,
// smeared (white with a black shadow on a mid tan looks dark on tan).
constexpr qreal kReadableShadowedContrast = 3;
// A text reads when three quarters of the pixels it inks fully reach the contrast, so that each
// of its characters does, not only those that stick out of a picture under the rest. A picture
// reads when a fifth of them do: the marks on a pale tile, though the tile melts into the page,
// but not a white icon with a thin coloured line on a white bar.
constexpr qreal kReadableTextShare = 0.75;
constexpr qreal kReadablePictureShare = 0.2;
// Two colours this far apart (straight-line RGB distance) differ plainly in hue even where their
// lightness is alike: an orange disc on light grey is some 190 apart, a dull brown on red 90.
constexpr int kDistinctColourDistance = 120;
// A pixel the drawing inks fully shows the probe's colour within this distance (the rest of it
// is the anti-aliased edge) unless something lies over it: another view, or a see-through veil
// that dims it on purpose (a progress box, the veil behind an alert or a prize, a floating
// button, a transition's old picture).
constexpr int kUnobstructedProbe = 48;
// A drawing that inks no pixel by this much (of 255, in any channel) draws nothing to read.
constexpr int kLeastInk = 32;
// The pixels a drawing inks by at least this share of its strongest ink are the ones read: the
// rest are the anti-aliased edges of its strokes, which blend into what lies under them.
constexpr qreal kFullInk = 0.9;

struct Drawing {
    UIView* view; // not owned; where it shows and whether it shows
    QString what;
    // Paints only this drawing, placed as on the screen, into an image of `region`.
    std::function<void(QPainter& painter, const QRect& region)> paintAlone;
    // Takes the drawing off the screen (false) and puts it back (true), touching nothing else.
    std::function<void(bool shown)> show;
    bool picture = false; // a button's image or an emoji rather than a text
    bool shadowed = false; // a text drawn with a shadow
};

QWidget* display()
{
    return UIScreen::mainScreen()->displayWidget();
}

qreal linearChannel(int value)
{
    const qreal c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

qreal relativeLuminance(QRgb color)
{
    return 0.2126 * linearChannel(qRed(color)) + 0.7152 * linearChannel(qGreen(color)) + 0.0722 * linearChannel(qBlue(color));
}

int colourDistance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return int(std::sqrt(dr * dr + dg * dg + db * db));
}

int inkDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Where a rectangle of the view's bounds shows on the screen.
QRectF onScreen(const UIView* view, const QRectF& rect)
{
    const UIWindow* window = view->window();
    return view->convertRectToView(rect, nullptr).translated(window ? window->frame().topLeft() : QPointF());
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// The view's own drawing (its drawRect, without its background or subviews); nothing while it
// is hidden.
std::function<void(QPainter&, const QRect&)> paintsItsRect(UIView* view)
{
    return [view](QPainter& painter, const QRect& region) {
        if (view->isHidden())
            return;
        painter.save();
        painter.translate(onScreen(view, QRectF(0, 0, 1, 1)).topLeft() - QPointF(region.topLeft()));
        view->drawRect(painter, view->bounds());
        painter.restore();
    };
}

// A Qt widget's drawing with its children, without the window's background; nothing while it is
// hidden (Qt renders a hidden widget all the same).
std::function<void(QPainter&, const QRect&)> rendersWidget(QWidget* widget)
{
    return [widget](QPainter& painter, const QRect& region) {
        if (widget->isHidden())
            return;
        widget->render(&painter, widget->mapTo(display(), QPoint()) - region.topLeft(), QRegion(), QWidget::DrawChildren);
    };
}

// A label's text without its shadow: a shadow sets the text off, it is not read itself.
std::function<void(QPainter&, const QRect&)> paintsItsText(UILabel* label)
{
    return [label, text = paintsItsRect(label)](QPainter& painter, const QRect& region) {
        const QColor shadow = label->shadowColor();
        label->setShadowColor(QColor());
        text(painter, region);
        label->setShadowColor(shadow);
    };
}

// A text of emoji alone: the colour font draws each as a picture in its own colours (a yellow
// face with dark features), so it is read as a picture is, not as ink on a background.
bool isEmojiAlone(const QString& text)
{
    bool pictograph = false;
    for (const char32_t codePoint : text.toUcs4()) {
        if ((codePoint >= 0x1F000 && codePoint <= 0x1FAFF) || (codePoint >= 0x2600 && codePoint <= 0x27BF)
            || (codePoint >= 0x2B00 && codePoint <= 0x2BFF))
            pictograph = true;
        else if (codePoint != 0xFE0F && codePoint != 0x200D && !(codePoint >= 0xE0020 && codePoint <= 0xE007F))
            return false;
    }
    return pictograph;
}

void addLabel(UILabel* label, std::vector<Drawing>& drawings)
{
    if (label->text().isEmpty())
        return;
    const bool title = dynamic_cast<UIButton*>(label->superview()) != nullptr;
    drawings.push_back({label, (title ? u"the button title "_s : u"the label "_s) + quoted(label->text()), paintsItsText(label),
                        [label, text = label->text(), attributed = label->attributedText()](bool shown) {
                            if (!shown)
                                label->setText(QString());
                            else if (attributed)
                                label->setAttributedText(*attributed);
                            else
                                label->setText(text);
                        },
                        isEmojiAlone(label->text()), label->shadowColor().isValid() && label->shadowColor().alpha() > 0});
}

void addTextField(UITextField* field, std::vector<Drawing>& drawings)
{
    QString what;
    if (!field->text().isEmpty())
        what = field->isSecureTextEntry() ? u"the hidden text of a field"_s : u"the text "_s + quoted(field->text());
    else if (!field->placeholder().isEmpty())
        what = u"the placeholder "_s + quoted(field->placeholder());
    else
        return;
    // While editing, the field's editor draws its text.
    auto* editor = field->findChild<QLineEdit*>();
    drawings.push_back({field, what, editor && editor->isVisible() ? rendersWidget(editor) : paintsItsRect(field),
                        [field, color = field->textColor(), placeholder = field->attributedPlaceholder()](bool shown) {
                            field->setTextColor(shown ? color : QColor(Qt::transparent));
                            field->setAttributedPlaceholder(shown ? placeholder : NSAttributedString());
                        }});
}

void addTextView(UITextView* textView, std::vector<Drawing>& drawings)
{
    auto* editor = textView->findChild<QTextEdit*>();
    if (!editor || textView->text().isEmpty())
        return;
    drawings.push_back({textView, u"the text "_s + quoted(textView->text()), rendersWidget(editor),
                        [editor, palette = editor->palette()](bool shown) {
                            QPalette changed = palette;
                            changed.setColor(QPalette::Text, Qt::transparent);
                            editor->setPalette(shown ? palette : changed);
                        }});
}

void addButton(UIButton* button, std::vector<Drawing>& drawings)
{
    const QString of = button->currentTitle().isEmpty() ? QString() : u" of "_s + quoted(button->currentTitle());
    if (UIImageView* image = button->imageView(); image && !image->image().isNull())
        drawings.push_back(
            {image, u"the button image"_s + of, rendersWidget(image), [image](bool shown) { image->setHidden(!shown); }, true});
}

void collectDrawings(UIView* view, std::vector<Drawing>& drawings)
{
    if (view->isHidden())
        return;
    if (auto* label = dynamic_cast<UILabel*>(view))
        addLabel(label, drawings);
    else if (auto* field = dynamic_cast<UITextField*>(view))
        addTextField(field, drawings);
    else if (auto* textView = dynamic_cast<UITextView*>(view))
        addTextView(textView, drawings);
    else if (auto* button = dynamic_cast<UIButton*>(view))
        addButton(button, drawings);
    for (UIView* child : view->subviews())
        collectDrawings(child, drawings);
}

std::vector<Drawing> shownDrawings()
{
    std::vector<Drawing> drawings;
    UIApplication* application = UIApplication::sharedApplication();
    const QList<UIWindow*> ownWindows = application->windows();
    for (UIWindow* window : application->allWindows()) {
        if (window->isHidden())
            continue;
        if (!ownWindows.contains(window) && window->windowLevel() == UIWindowLevelStatusBar) {
            // The status bar draws its carrier, time and battery itself.
            for (UIView* bar : window->subviews())
                if (!bar->isHidden())
                    drawings.push_back(
                        {bar, u"the status bar"_s, paintsItsRect(bar), [bar](bool shown) { bar->setHidden(!shown); }});
            continue;
        }
        collectDrawings(window, drawings);
    }
    return drawings;
}

// Whether the view is drawn as laid out and whole, as it shows now: neither faded (on purpose, or
// while it fades in or out) nor turned or scaled.
bool drawnPlainly(UIView* view)
{
    if (!view->isVisible())
        return false;
    qreal opacity = 1;
    for (const UIView* v = view; v; v = v->superview()) {
        opacity *= v->layer()->presentationOpacity();
        if (!v->layer()->presentationTransform().isIdentity())
            return false;
    }
    return opacity >= 0.95;
}

// The part of the screen (in points) where the view's widget can draw: Qt clips each widget
// to its parents.
QRect visibleRegion(const UIView* view)
{
    QWidget* screen = display();
    QRect region = onScreen(view, view->bounds()).toAlignedRect();
    for (const QWidget* w = view; w; w = w->parentWidget()) {
        region &= QRect(w->mapTo(screen, QPoint()), w->size());
        if (w == screen)
            break;
    }
    return region;
}

QImage blankImage(const QRect& region, const QColor& fill)
{
    QImage image((QSizeF(region.size()) * kPixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kPixelRatio);
    image.fill(fill);
    return image;
}

// Paints its widget in one vivid colour wherever the widget paints, so that a render tells
// whether any of the widget shows on the screen.
class ProbeEffect final : public QGraphicsEffect {
public:
    static constexpr QRgb kInk = 0xffff00ff;

protected:
    void draw(QPainter* painter) override
    {
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (source.isNull())
            return;
        QImage tinted = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&tinted);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), QColor::fromRgba(kInk));
        tint.end();
        painter->drawImage(QPointF(offset), tinted);
    }
};

QImage paintedAlone(const Drawing& drawing, const QRect& region)
{
    QImage image = blankImage(region, Qt::transparent);
    QPainter painter(&image);
    drawing.paintAlone(painter, region);
    return image;
}

// The screen's pixels in `region`, drawn as UIScreen::snapshot draws the whole.
QImage screenPixels(const QRect& region)
{
    QImage image = blankImage(region, Qt::black);
    QPainter painter(&image);
    display()->render(&painter, QPoint(), QRegion(region));
    return image;
}

// The pixels of `region` where no window draws (the screen's own black shows there): those
// that the windows alone leave as they find them, on black and on white.
QImage undrawnPixels(const QRect& region)
{
    QImage onBlack = blankImage(region, Qt::black);
    QImage onWhite = blankImage(region, Qt::white);
    for (QImage* image : {&onBlack, &onWhite}) {
        // The windows one by one, back to front, without the screen's own black.
        QPainter painter(image);
        for (QObject* child : display()->children()) {
            auto* window = qobject_cast<QWidget*>(child);
            if (!window || !window->isVisible() || !window->geometry().intersects(region))
                continue;
            const QRect part = region.translated(-window->pos()) & window->rect();
            window->render(&painter, window->pos() + part.topLeft() - region.topLeft(), QRegion(part), QWidget::DrawChildren);
        }
    }
    QImage undrawn(onBlack.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < onBlack.height(); ++y) {
        const auto* black = reinterpret_cast<const QRgb*>(onBlack.constScanLine(y));
        const auto* white = reinterpret_cast<const QRgb*>(onWhite.constScanLine(y));
        uchar* mark = undrawn.scanLine(y);
        for (int x = 0; x < onBlack.width(); ++x)
            mark[x] = black[x] != white[x] ? 1 : 0;
    }
    return undrawn;
}

// How well the drawing reads; nothing when it draws nothing where it can show. `copies` are the
// drawings of the same text or picture over the same place, this one among them: what shows
// without them all is what lies under it.
std::optional<UnreadableDrawing> readDrawing(const Drawing& drawing, const QRect& region,
                                             const std::vector<const Drawing*>& copies)
{
    const QImage inked = paintedAlone(drawing, region);
    const QImage screenWith = screenPixels(region);
    for (const Drawing* copy : copies)
        copy->show(false);
    const QImage bare = paintedAlone(drawing, region);
    const QImage screenWithout = screenPixels(region);
    // Where the application draws nothing under the drawing (a test's window that leaves the
    // status bar's strip bare), there is nothing it is read against.
    const QImage undrawnWithout = undrawnPixels(region);
    for (const Drawing* copy : copies)
        copy->show(true);
    // Where the drawing's view shows at all: painted in one vivid colour, it changes the screen
    // where it shows and leaves it as it is where another view lies over it. A view with an
    // effect of its own cannot take the probe: it shows wherever it changes the screen.
    std::optional<QImage> probed;
    if (!drawing.view->graphicsEffect()) {
        drawing.view->setGraphicsEffect(new ProbeEffect);
        probed = screenPixels(region);
        drawing.view->setGraphicsEffect(nullptr);
    }

    // The pixels the drawing inks fully, found on its own so that a view over it cannot hide them.
    struct Pixel {
        qreal contrast;
        int ink;
        QRgb drawn;
        QRgb under;
    };
    const auto row = [](const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); };
    int strongest = 0;
    for (int y = 0; y < inked.height(); ++y)
        for (int x = 0; x < inked.width(); ++x)
            strongest = std::max(strongest, inkDifference(row(inked, y)[x], row(bare, y)[x]));
    if (strongest < kLeastInk)
        return std::nullopt;
    std::vector<Pixel> pixels;
    for (int y = 0; y < inked.height(); ++y) {
        for (int x = 0; x < inked.width(); ++x) {
            const int ink = inkDifference(row(inked, y)[x], row(bare, y)[x]);
            if (ink < kFullInk * strongest || undrawnWithout.constScanLine(y)[x] != 0)
                continue;
            // What another view hides or veils is not there to be read (whether it should lie
            // over the drawing is a question of layout, not of colour).
            if (probed ? colourDistance(row(*probed, y)[x], ProbeEffect::kInk) > kUnobstructedProbe
                       : row(screenWith, y)[x] == row(screenWithout, y)[x])
                continue;
            const QRgb drawn = row(screenWith, y)[x];
            const QRgb under = row(screenWithout, y)[x];
            qreal contrast = contrastRatio(drawn, under);
            // A picture also stands out by its hue: an orange disc on a light grey page.
            if (drawing.picture && colourDistance(drawn, under) >= kDistinctColourDistance)
                contrast = std::max(contrast, kVisiblePictureContrast);
            pixels.push_back({contrast, ink, drawn, under});
        }
    }
    if (pixels.empty())
        return std::nullopt;
    const qreal needed = drawing.picture    ? kVisiblePictureContrast
                         : drawing.shadowed ? kReadableShadowedContrast
                                            : kReadableContrast;
    // The contrast that the share of those pixels reaches, and the colours where it is inked
    // most among those that fall short of it.
    const qreal share = drawing.picture ? kReadablePictureShare : kReadableTextShare;
    const auto reaching = std::max<qsizetype>(qsizetype(std::ceil(qreal(pixels.size()) * share)), 1);
    const auto nth = pixels.begin() + (reaching - 1);
    std::nth_element(pixels.begin(), nth, pixels.end(), [](const Pixel& a, const Pixel& b) { return a.contrast > b.contrast; });
    const auto shown = std::max_element(nth, pixels.end(), [](const Pixel& a, const Pixel& b) { return a.ink < b.ink; });
    return UnreadableDrawing{drawing.what, QRectF(region), QColor(shown->drawn), QColor(shown->under), nth->contrast, needed};
}

} // namespace

qreal contrastRatio(QRgb a, QRgb b)
{
    const qreal la = relativeLuminance(a);
    const qreal lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<UnreadableDrawing> unreadableDrawings()
{
    UIApplication::sharedApplication()->layoutAllWindows();
    const std::vector<Drawing> drawings = shownDrawings();
    std::vector<UnreadableDrawing> unreadable;
    for (const Drawing& drawing : drawings) {
        if (!drawnPlainly(drawing.view))
            continue;
        const QRect region = visibleRegion(drawing.view);
        if (region.isEmpty())
            continue;
        // A screen left under its own copy shows its texts twice in one place; they read as one.
        std::vector<const Drawing*> copies;
        for (const Drawing& other : drawings)
            if (other.what == drawing.what && drawnPlainly(other.view) && visibleRegion(other.view).intersects(region))
                copies.push_back(&other);
        const std::optional<UnreadableDrawing> reading = readDrawing(drawing, region, copies);
        if (reading && reading->contrast < reading->needed)
            unreadable.push_back(*reading);
    }
    return unreadable;
}

void expectDrawingsReadable(const QString& screenName)
{
    for (const UnreadableDrawing& drawing : unreadableDrawings()) {
        const QRectF& at = drawing.onScreen;
        const QString place = u"%1: %2 at (%3, %4, %5 x %6)"_s.arg(screenName, drawing.what)
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(at.width())
                                  .arg(at.height());
        ADD_FAILURE() << place.toStdString() << " shows " << drawing.drawn.name().toStdString() << " over "
                      << drawing.under.name().toStdString() << ": too much of it reaches a contrast of only " << drawing.contrast
                      << ":1 of the " << drawing.needed << ":1 it needs";
    }
}

} // namespace uikittest
