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

} // namespace welcome_entry
