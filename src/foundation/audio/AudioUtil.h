#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The application's voice-file toolbox: the recording settings, recording paths, WAV durations,
// the WAV <-> AMR-NB conversions by path and by voice key, and filing a finished recording as a
// voice message named by the MD5 digest of its bytes. Keys find their files through the
// installed voice paths (VoiceFilePaths). Stateless; any thread.
class AudioUtil {
public:
    AudioUtil() = delete;

    // Linear PCM, 8,000 Hz, one channel, 16 bits, medium quality (recorder_settings keys).
    static QVariantMap recordSetting();
    // A new recording path at each call; the fixed AMR recording path.
    static QString recordFilePath();
    static QString amrFilePath();

    // Milliseconds, rounded down; 0 when the file can't be read or its format has no byte rate.
    static qint64 wavDuration(const QString& wavPath);
    static qint64 wavDurationByKey(const QString& key);

    static bool convertWav(const QString& wavPath, const QString& amrPath);
    // The key's AMR file to the key's WAV file.
    static bool convertToWavByKey(const QString& key);
    // The shared recorder's current (or last) recording to the fixed AMR recording path.
    static bool convertToAmr();

    // Converts the recording, then stores the AMR and WAV files under the recording's key and
    // removes the recording and its temporary AMR file. The key, or nothing when a step failed
    // (the recording then stays where it was).
    static std::optional<QString> makeAudioMessage(const QString& wavPath);
};
