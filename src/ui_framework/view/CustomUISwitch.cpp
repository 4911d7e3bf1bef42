#include "ui_framework/view/CustomUISwitch.h"

#include "platform/DispatchQueue.h"

#include <QPointer>

CustomUISwitch::CustomUISwitch(const QRectF& frame) : UIControl(frame)
{
    setBackgroundColor(Qt::transparent);
    setupUserInterface();
}

void CustomUISwitch::setupUserInterface()
{
    m_backgroundImage = new UIImageView(bounds());
    m_backgroundImage->setBackgroundColor(Qt::transparent);
    m_backgroundImage->setContentMode(UIViewContentMode::ScaleAspectFill);
    addSubview(m_backgroundImage);
    showImage(kOpenImage);
    addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { buttonPressed(); });
}

void CustomUISwitch::showImage(const QString& name)
{
    m_imageName = name;
    m_backgroundImage->setImage(UIImage::imageNamed(name));
}

void CustomUISwitch::layoutSubviews()
{
    m_backgroundImage->setFrame(QRectF(QPointF(0, 0), bounds().size()));
}

void CustomUISwitch::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    showImage(on ? kOpenImage : kCloseImage);
}

void CustomUISwitch::setEnabled(bool enabled)
{
    m_switchEnabled = enabled;
    if (enabled)
        showImage(m_on ? kOpenImage : kCloseImage);
    else
        showImage(m_on ? kOpenDisabledImage : kCloseDisabledImage);
}

void CustomUISwitch::buttonPressed()
{
    if (!m_switchEnabled)
        return;
    m_on = !m_on;
    showImage(m_on ? kOpenImage : kCloseImage);
    // The picture change is a 0.2 s animation; the delegate hears of the change when it has
    // run, on the shared clock.
    QPointer<CustomUISwitch> guard(this);
    platform::DispatchQueue::main()->after(kPictureAnimationDuration, [guard] {
        if (guard && guard->m_delegate)
            guard->m_delegate->valueChangedInView(guard);
    });
}
