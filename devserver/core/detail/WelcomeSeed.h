#pragma once

#include "devserver/core/detail/WelcomeModel.h"

namespace devserver::detail {

// The freshman welcome as the backend starts: the first 25 students not of the current intake
// (in seed order) signed up as tutors; 张磊 coaching 3 juniors with 12 requests waiting; 周子轩
// coached by 张磊 and 王刚. Seed members the directory lacks (another seed) are left out.
namespace WelcomeSeed {

constexpr int kTutors = 25;
constexpr quint64 kBusyTutor = 100001;   // 张磊
constexpr quint64 kSecondTutor = 100002; // 王刚
constexpr quint64 kTwoSeniorsJunior = 100032; // 周子轩
constexpr quint64 kCoached[] = {100032, 100034, 100035};
constexpr quint64 kFirstRequester = 100036; // and the 11 after
constexpr int kRequests = 12;

void seed(WelcomeModel& model, const Directory& directory);

} // namespace WelcomeSeed

} // namespace devserver::detail
