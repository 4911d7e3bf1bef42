#pragma once

#include "platform/Installable.h"

#include <QString>

// The device's proximity sensor: whether something (an ear) is close to the screen. Monitoring
// stays off on a device without a sensor; while it is on, each change is posted as
// kStateDidChangeNotification on the default notification centre. Tests install a fake that
// moves the phone to the ear and away. Main thread only.
//
// This default is a device without a sensor (a desktop has none).
class ProximitySensor : public platform::Installable<ProximitySensor> {
public:
    static inline const QString kStateDidChangeNotification =
        QStringLiteral("UIDeviceProximityStateDidChangeNotification");

    virtual ~ProximitySensor() = default;

    virtual void setMonitoringEnabled(bool /*enabled*/) {}
    virtual bool isMonitoringEnabled() const { return false; }
    // True while something is close.
    virtual bool proximityState() const { return false; }
};
