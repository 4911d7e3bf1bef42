#pragma once

#include <QString>

// Where the file client keeps received files and which server it talks to. The IM module's
// interface object answers it from login on. Any thread.
class FileRequestNetDelegate {
public:
    virtual ~FileRequestNetDelegate() = default;

    virtual QString fileSaveDirectory() = 0;
    virtual QString fileServerDomain() = 0;
    // The file service's session; downloads send no cookie and never ask for it.
    virtual QString fileServerSid() = 0;
};
