#include "foundation/audio/AudioDevices.h"

platform::Result<std::unique_ptr<AudioCapture>> AudioDevices::startCapture(const PcmFormat& /*format*/,
                                                                           Samples /*samples*/, Failure /*failed*/)
{
    return platform::Error::make(QStringLiteral("AudioDevicesErrorDomain"), -1, QStringLiteral("No audio input"));
}

std::unique_ptr<AudioPlayback> AudioDevices::makePlayback(const QString& /*path*/, AudioPlayback::Events /*events*/)
{
    return nullptr;
}
