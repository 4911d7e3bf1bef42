#pragma once

#include "platform/Error.h"

namespace backpack_gift {

// Tells the user why a voice recording failed, by the recorder's error code: a toast for a
// missing microphone, a recorder that cannot start (its own description) and a clip shorter
// than a second, an alert for a refused microphone; any other code shows nothing. Main thread.
void showRecordingFailure(const platform::Error& error);

} // namespace backpack_gift
