#pragma once

// What the registration module installs into the login (LoginFirstRunSteps), each in its own
// slot so the organisation's guide check and the guide's screen stay as their owners set them:
// the security-mobile question and the bind-mobile prompt after a pass-account login, the
// identity check behind the login screen's verify link, and the welcome pages of the first
// start. Called by the registration interface object when the registry creates it.
namespace register_login_steps {

void install();

} // namespace register_login_steps
