#pragma once

#include "user/core/DetailUserInfo.h"

#include <cstdint>
#include <functional>

class UILabel;

// A label that shows a person's name or signature by uid: the placeholder at once, the text
// when the user module knows the person. The label remembers the uid it was last given, so the
// late answer for a uid a reused cell no longer shows is dropped. Main thread.
//
// Text styles: 0 the display name, 1 the signature, anything else an empty text.
using UserTextCompletion = std::function<void(const DetailUserInfoPtr& info)>;

void setTextWithUid(UILabel* label, std::uint64_t uid, UserTextCompletion completed = {});
void setTextWithUid(UILabel* label, std::uint64_t uid, const QString& placeholder, UserTextCompletion completed = {});
// Forgets the uid and cancels the running lookup.
void cancelCurrentTextLoad(UILabel* label);
// Style 0: the uid in decimal; other styles: "".
QString placeholderString(UILabel* label, std::uint64_t uid);
QString textFromUserInfo(UILabel* label, const DetailUserInfo& info);
std::uint64_t uid(UILabel* label);
void setUid(UILabel* label, std::uint64_t uid);
qint64 textStyle(UILabel* label);
void setTextStyle(UILabel* label, qint64 style);
