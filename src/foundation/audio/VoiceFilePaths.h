#pragma once

#include "platform/Installable.h"

#include <QString>

// Where voice files live. The voice client of the message module, higher in the library graph,
// installs its own paths at start-up (its audio save folder); tests install theirs.
//
// This default keeps a key's files in the configuration's cache folder, under "audio". A key
// that is not a safe file name (isSafeFileKey) has no path: the empty text, which every reader
// and writer of voice files refuses. Any thread.
class VoiceFilePaths : public platform::Installable<VoiceFilePaths> {
public:
    virtual ~VoiceFilePaths() = default;

    // "<folder>/<key>.wav" and "<folder>/<key>.amr".
    virtual QString wavFilePathByKey(const QString& key);
    virtual QString amrFilePathByKey(const QString& key);
    // A new recording in the cache folder, named by the current time in microseconds; each call
    // names a new file.
    virtual QString newRecordWavFilePath();
    // The one fixed "record.amr" in the cache folder.
    virtual QString recordAmrFilePath();

protected:
    // The folder of the by-key files.
    virtual QString audioSaveDirectory();
};

// The installed paths, as free functions.
QString AudioWavFilePathByKey(const QString& key);
QString AudioAmrFilePathByKey(const QString& key);
QString AudioNewRecordWavFilePath();
QString AudioRecordAmrFilePath();
