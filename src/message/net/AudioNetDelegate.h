#pragma once

#include <QString>

// Where the voice client keeps its files, which server it talks to and with which session.
// The IM module's interface object answers it from login on. Any thread.
class AudioNetDelegate {
public:
    virtual ~AudioNetDelegate() = default;

    virtual QString audioSaveDirectory() = 0;
    virtual QString audioServerDomain() = 0;
    // Sent as the "PHPSESSID" cookie of the upload steps.
    virtual QString audioServerSid() = 0;
};
