#pragma once

#include <QString>

#include <cstdint>

// The keys of a recorder's settings dictionary, by the platform's names, and the one format the
// recorder writes (linear PCM, the four-character code 'lpcm').
namespace recorder_settings {

inline const QString kFormatIDKey = QStringLiteral("AVFormatIDKey");
inline const QString kSampleRateKey = QStringLiteral("AVSampleRateKey");
inline const QString kNumberOfChannelsKey = QStringLiteral("AVNumberOfChannelsKey");
inline const QString kEncoderAudioQualityKey = QStringLiteral("AVEncoderAudioQualityKey");
inline const QString kLinearPCMBitDepthKey = QStringLiteral("AVLinearPCMBitDepthKey");

inline constexpr std::uint32_t kFormatLinearPCM = 0x6C70636D; // 'lpcm'
inline constexpr int kQualityMedium = 64;

} // namespace recorder_settings
