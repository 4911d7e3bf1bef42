#pragma once

#include <QString>

// The SDK's file converters between its voice recordings (WAV, 8,000 Hz mono 16-bit) and AMR-NB
// in the single-channel storage format ("#!AMR\n", then frames). Each answers the frames
// converted, 0 on failure with what went wrong in `message` (left empty when nothing was
// said). Any thread.

// Encodes the samples after the "data" chunk's header to the end of the file in 12.2 kbit/s
// frames of 32 bytes, one per 160 samples; a last partial frame is dropped. While the recording
// flag is set the file is taken to be still growing: at its end the converter waits one 20-ms
// frame on the shared clock and reads on, until a read that began with the flag clear finds
// the end.
int zeb_convertWavToAmr(const QString& wavPath, const QString& amrPath, QString* message);
// Decodes into a WAV file with a 48-byte header (a 20-byte "fmt " chunk). Every frame is taken
// at the first frame's type: the converter moves on to the next byte equal to the first
// frame's header byte and reads a frame of that size. A file of the magic alone decodes one
// silent frame. A first frame of a type without speech (8 to 15) fails with "Bad frame type".
int zeb_convertAmrToWav(const QString& amrPath, const QString& wavPath, QString* message);

// The process's one recording flag: set while the recorder writes the file a live conversion
// reads. Atomic: the recorder writes it on the main thread, the converter reads it on its own.
void zeb_setRecordingActive(bool active);
bool zeb_isRecordingActive();
