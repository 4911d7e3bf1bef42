#pragma once

#include "photowall/core/YbQXPeopleAvatar.h"

#include "platform/Installable.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class HTTPRequestOperation;

// The relation service's advice whom to follow on the first run, as the advised-follow wall
// asks for it. The application shell, which reaches the friends module's requests, installs it
// at start-up; until then nobody is advised. Main thread.
class AdvisedFollows : public platform::Installable<AdvisedFollows> {
public:
    // The text to show when it failed (empty on success), whether it succeeded, and the people.
    using Completion = std::function<void(const QString& errorText, bool success, const QList<YbQXPeopleAvatarPtr>& people)>;

    virtual ~AdvisedFollows() = default;
    // Asks for the advised people; the completion runs on the main queue unless the returned
    // request is cancelled first. Here it runs at once with nobody and no request.
    virtual std::shared_ptr<HTTPRequestOperation> requestInitAdvisedFollows(Completion completion)
    {
        completion(QString(), true, {});
        return nullptr;
    }
};
