#pragma once

#include "GeneratedUniversity.h"

#include <QString>

#include <functional>
#include <memory>

class UserInterface;
class ZqEncryptoDatabaseQueue;

namespace orgbench {

// A generated university with its seeded teacher (200001 of unit 1001) signed in as the current
// user, the university's organisation interface registered as the application registers it (it
// installs the refresh and the tree loader), the teacher's keyed databases set up in
// `folder`/cache, the user module that `makeUsers` makes on them registered and the organisation request manager
// made. Null when a step fails.
std::unique_ptr<benchsupport::GeneratedUniversity> startAsSeededTeacher(const QString& folder, int students, int staff,
                                                                        const std::function<std::shared_ptr<UserInterface>()>& makeUsers);

// The current user's database queue.
std::shared_ptr<ZqEncryptoDatabaseQueue> userQueue();

// One forced organisation refresh on a background thread while the main thread serves the
// profiles it hands to the user module.
void refreshOnce();

// Undoes startAsSeededTeacher's request manager and databases.
void tearDown();

} // namespace orgbench
