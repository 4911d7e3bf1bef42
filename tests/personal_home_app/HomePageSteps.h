#pragma once
// Steps of the home-page tests: scrolling a relation list or a home page as a person would.

#include <QtGlobal>

#include <chrono>

class PeoplePageListViewController;
class PersonHomeViewController;
class UITableViewCell;
class UIView;

namespace personal_home_app {

// The person's row of a relation list (follows, fans) once it takes a finger: the wheel over the
// list turns a notch at a time until the row is in sight, so the list's loading row asks for the
// later pages as a person's scrolling would. None when the whole list has come and its end is in
// sight without the person, or when a page takes longer than `patience`.
UITableViewCell* personRowInSight(PeoplePageListViewController* list, quint64 uid, std::chrono::milliseconds patience);

// Turns the wheel over the home page's list, a notch at a time (towards the end, or with `up`
// towards the top), until the view of the page takes a finger; answers whether it does.
bool wheelIntoSight(PersonHomeViewController* page, UIView* view, bool up = false);

} // namespace personal_home_app
