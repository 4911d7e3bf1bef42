#pragma once

#include <QString>

#include <optional>

// A recording the user is about to send, placed under its key: the MD5 of the WAV's bytes (32
// lower-case hexadecimal digits), the AMR converted from it at the key's AMR path, and the WAV
// moved to the key's WAV path (AudioRequestNet).
struct RecordedVoice {
    QString key;
    qint64 durationMs = 0;
    // The AMR file's size; nothing when it cannot be read.
    std::optional<quint64> amrSize;

    // Nothing when the WAV cannot be read, converted ("AudioUtil convertToAmr err") or moved
    // ("AudioUtil moveItemAtPath err").
    static std::optional<RecordedVoice> place(const QString& wavPath);
};
