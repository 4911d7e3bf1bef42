#pragma once

#include <QString>

class UIButton;

// The follow button of the rows that offer people to follow (found people, recommendations, my
// fans): "关注Ta" on the orange picture, or "已关注" on the grey one and disabled while the login
// user follows the person. Main thread.
namespace attention_button {

inline const QString kFollowTitle = QStringLiteral("关注Ta");
inline const QString kFollowedTitle = QStringLiteral("已关注");

void setFollowed(UIButton* button, bool followed);

} // namespace attention_button
