#pragma once

#include <QByteArray>
#include <QString>

namespace backpack_flower {

// Files a flower message's downloaded voice: writes the AMR atomically under the voice key,
// converts it to the key's WAV and removes the AMR once the WAV is there. False when a step
// failed (a failed conversion keeps the AMR for a later try). Any thread.
bool storeDownloadedVoice(const QString& voiceNameKey, const QByteArray& amr);

} // namespace backpack_flower
