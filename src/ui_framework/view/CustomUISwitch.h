#pragma once

#include "uikit/UIControl.h"
#include "uikit/UIImageView.h"

#include <chrono>

class CustomUISwitch;

// Told after the user changed a switch; optional.
class CustomUISwitchDelegate {
public:
    virtual ~CustomUISwitchDelegate() = default;
    virtual void valueChangedInView(CustomUISwitch* sender) { Q_UNUSED(sender); }
};

// An on/off switch drawn with pictures. It starts on and inert: taps act only after
// setEnabled(true) (the switch's own flag). A user tap flips it, animates the picture, and then
// tells the delegate; setOn() never does.
class CustomUISwitch : public UIControl {
public:
    static inline const QString kOpenImage = QStringLiteral("sliderButton_open.png");
    static inline const QString kCloseImage = QStringLiteral("sliderButton_close.png");
    static inline const QString kOpenDisabledImage = QStringLiteral("sliderButton_open_clicked.png");
    static inline const QString kCloseDisabledImage = QStringLiteral("sliderButton_close_clicked.png");

    static constexpr std::chrono::milliseconds kPictureAnimationDuration{200};

    explicit CustomUISwitch(const QRectF& frame = QRectF());

    bool isOn() const { return m_on; }
    void setOn(bool on);
    bool isEnabled() const { return m_switchEnabled; }
    void setEnabled(bool enabled) override;

    UIImageView* backgroundImage() const { return m_backgroundImage; }
    // The name of the picture shown now.
    const QString& imageName() const { return m_imageName; }
    CustomUISwitchDelegate* delegate() const { return m_delegate; }
    void setDelegate(CustomUISwitchDelegate* delegate) { m_delegate = delegate; } // not owned

    void layoutSubviews() override;

private:
    void setupUserInterface();
    void buttonPressed();
    void showImage(const QString& name);

    bool m_on = true;
    bool m_switchEnabled = false;
    QString m_imageName;
    UIImageView* m_backgroundImage = nullptr; // owned as a subview
    CustomUISwitchDelegate* m_delegate = nullptr;
};
