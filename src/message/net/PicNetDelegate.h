#pragma once

#include <QString>

// Where the picture client keeps its files, which server it talks to and with which session.
// The IM module's interface object answers it from login on. Any thread.
class PicNetDelegate {
public:
    virtual ~PicNetDelegate() = default;

    virtual QString pictureSaveDirectory() = 0;
    virtual QString thumbPictureSaveDirectory() = 0;
    virtual QString pictureServerDomain() = 0;
    // Sent as the "PHPSESSID" cookie of an upload.
    virtual QString pictureServerSid() = 0;
};
