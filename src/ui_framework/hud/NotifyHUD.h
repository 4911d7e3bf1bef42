#pragma once

#include "uikit/UIImage.h"
#include "uikit/UIView.h"

#include "platform/Timer.h"

#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class UIImageView;
class UILabel;

// A toast: a small dark rounded square with an icon and a short white text that appears over
// the window, stays about a second and removes itself 2.0 s after it was presented. Toasts are
// not queued: two presented together show together. Main thread only; every step runs on the
// shared clock.
class NotifyHUD : public UIView {
public:
    // One step of the fade: wait, then take the opacity (or, for the last step, go away).
    struct FadeStep {
        std::chrono::milliseconds wait;
        double opacity;
    };

    static constexpr double kDefaultWidth = 130;

    // The standard icons: check mark, cross, light bulb. Without a super view the toast goes
    // to the application's window (see createNotifyWithImage). `width` is the square's.
    static void presentCorrectNotify(const QString& text, UIView* superView = nullptr);
    static void presentCorrectNotify(const QString& text, uint width, UIView* superView = nullptr);
    static void presentErrorNotify(const QString& text, UIView* superView = nullptr);
    static void presentErrorNotify(const QString& text, uint width, UIView* superView = nullptr);
    static void presentHintNotify(const QString& text, UIView* superView = nullptr);
    static void presentHintNotify(const QString& text, uint width, UIView* superView = nullptr);
    static void presentNotifyWithImage(const UIImage& image, const QString& text, UIView* superView = nullptr);
    static void presentNotifyWithImage(const UIImage& image, const QString& text, uint width, UIView* superView = nullptr);
    static void presentNotifyWithImage(const UIImage& image, const QString& text, std::optional<double> displayWidth,
                                       UIView* superView);
    // Makes the toast and places it 20 points above the centre of `superView` (or of the
    // window chosen) without starting it; none when there is no window.
    static NotifyHUD* createNotifyWithImage(const UIImage& image, const QString& text,
                                            std::optional<double> displayWidth, UIView* superView);
    // A toast, not placed.
    static NotifyHUD* notifyHUDWithImage(const UIImage& image, const QString& text,
                                         std::optional<double> displayWidth = std::nullopt);
    static QRectF defaultFrame() { return customFrameWithWidth(kDefaultWidth); }
    static QRectF customFrameWithWidth(double width) { return QRectF(0, 0, width, 100); }
    // The standard fade: invisible 0.2 s, full from 0.5 s to 1.7 s, gone at 2.0 s.
    static const std::vector<FadeStep>& standardFadeSteps();

    NotifyHUD(const UIImage& image, const QString& text, std::optional<double> displayWidth = std::nullopt);
    ~NotifyHUD() override;

    // Runs the standard fade, then removes the toast from its super view (and deletes it).
    void presentMe();
    void presentMeWithFadeInFadeOutSteps(std::vector<FadeStep> steps);
    // Fades in to the destination opacity over `speed` seconds, stays `duration` seconds, fades
    // out, then calls `completion`. The toast must already be in its super view.
    void presentWithDuration(double duration, double speed, std::function<void()> completion);
    void fadeAfter(double duration, double speed, std::function<void()> completion);

    QString text() const { return m_text; }
    void setText(const QString& text);
    const UIImage& image() const { return m_image; }
    void setImage(const UIImage& image);
    double roundness() const { return m_roundness; }
    void setRoundness(double roundness);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    double currentOpacity() const { return m_currentOpacity; }
    // The icon and text show whenever the opacity is above 0; the square is black with it.
    virtual void setCurrentOpacity(double opacity);
    double destinationOpacity() const { return m_destinationOpacity; }
    void setDestinationOpacity(double opacity) { m_destinationOpacity = opacity; }
    bool isAnimating() const { return m_animating; }

    UIView* backgroundView() const { return m_backgroundView; }
    UIImageView* imageView() const { return m_imageView; }
    UILabel* textLabel() const { return m_textLabel; }

    // Sizes `label` to its text within the square's width, centred.
    void adjustTextLabel(UILabel* label);
    // The square ends 10 points below the text; the toast's own frame stays 100 high.
    void recalculateHeight();
    void layoutSubviews() override;

protected:
    // The icon at its own size, centred, 10 points from the top (nothing without an image).
    void placeIcon();
    // The text sized to fit `width`, at (left, top).
    void placeText(double top, double left, double width);

private:
    void onTimerFadeInFadeOut();

    UIView* m_backgroundView;  // owned as a subview
    UIImageView* m_imageView;  // owned as a subview
    UILabel* m_textLabel;      // owned as a subview
    UIImage m_image;
    QString m_text;
    double m_roundness = 10;
    QColor m_borderColor = Qt::transparent;
    double m_currentOpacity = 0;
    double m_destinationOpacity = 0.75;
    bool m_animating = false;
    std::vector<FadeStep> m_pendingSteps;
    platform::Timer m_fadeInFadeOutTimer;
};
