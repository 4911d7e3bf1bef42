#pragma once

class UIViewController;

// The freshman welcome's screens that its entry and next-screen operations hand over, each new
// and made with its plain creation operation; the caller owns it. Main thread.
namespace welcome_entry {

UIViewController* makeFindMySeniorScreen();
UIViewController* makeMySeniorsScreen();
UIViewController* makeMyJuniorsScreen();
UIViewController* makeSeniorSignUpScreen();

// The entry for a user: a junior of this year's intake at the seniors to apply to, whatever the
// tutor flag; a tutor at the juniors list; anyone else at the sign-up form.
UIViewController* makeEntryScreen(bool isThisYearsJunior, bool isTutor);

// The tutor's requests, opened from the chat list's row of the juniors' applications: the
// applications are acknowledged and marked read as it opens ("JuniorsRequestHadRead" follows).
UIViewController* makeJuniorRequestsScreen();
// Installs makeJuniorRequestsScreen() as the screen of those applications' messages. At start-up.
void installJuniorRequestsScreen();

} // namespace welcome_entry
