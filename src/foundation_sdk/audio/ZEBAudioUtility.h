#pragma once

#include "platform/Error.h"

#include <QString>

inline const QString kZEBAudioUtilityErrorDomain = QStringLiteral("zeb.foundation.ZEBAudioUtilityErrorDomain");

// The SDK's voice conversions and the length of a recording. Any thread.
class ZEBAudioUtility {
public:
    // False when nothing was converted. With `error` given, the output file is deleted first and
    // the error (code -1) carries the converter's message, or an empty text when it said none.
    static bool convertWavFile(const QString& wavPath, const QString& amrPath, platform::Error* error = nullptr);
    static bool convertAmrFile(const QString& amrPath, const QString& wavPath, platform::Error* error = nullptr);
    // Seconds of samples in a WAV file as its header gives them; 0 when it cannot be read.
    static double wavDurationWithFilePath(const QString& wavPath);
};
