#pragma once

#include <QString>

// Converting between voice recordings (WAV, 16-bit PCM at 8,000 Hz) and stored voice files
// (AMR-NB in the single-channel storage format: "#!AMR\n", then 12.2 kbit/s frames of 32 bytes,
// one per 160 samples). Both answer 0 on success and 1 on failure, and write what went wrong to
// the process's standard error stream. Stateless; any thread.

// Encodes the WAV file's first channel; a last partial frame of samples is dropped. A file of
// more channels or another sample rate converts with a warning; one that is not 16-bit integer
// PCM is refused.
int AudioWavToAmrFile(const QString& wavPath, const QString& amrPath);
// Decodes frame by frame into a mono 16-bit 8,000 Hz WAV file, up to the first frame of no data
// (types 12 to 15) or the last whole frame.
int AudioAmrToWavFile(const QString& amrPath, const QString& wavPath);
