#pragma once

#include "ui_framework/image/ImageLoader.h"

#include "uikit/UIControl.h"
#include "uikit/UIImage.h"

#include <cstdint>

class CircleAvatarView;
class UIButton;
class UIImageView;

// Image views, round avatar views and buttons that show a person's avatar by uid: the
// placeholder at once, then the person's picture (or the built-in avatar the person chose).
// Each view remembers the uid it was last given and drops a late answer for another one.
// Main thread.
//
// `sysAvatar`: negative when the number is not known (it is looked up), 0 for the person's own
// picture, positive for that built-in avatar. A null placeholder means the shared avatar
// placeholder. Options default to retrying an address that failed before.
namespace avatar_with_uid {

inline constexpr qint64 kUnknownSysAvatar = -1;
inline const ImageLoaderOptions kDefaultOptions = ImageLoaderOption::RetryFailed;

} // namespace avatar_with_uid

void setAvatarWithUid(UIImageView* view, std::uint64_t uid, qint64 sysAvatar = avatar_with_uid::kUnknownSysAvatar,
                      const UIImage& placeholder = {}, ImageLoader::CompletedBlock completed = {},
                      ImageLoaderOptions options = avatar_with_uid::kDefaultOptions);
void setAvatarWithUid(CircleAvatarView* view, std::uint64_t uid, qint64 sysAvatar = avatar_with_uid::kUnknownSysAvatar,
                      const UIImage& placeholder = {}, ImageLoader::CompletedBlock completed = {},
                      ImageLoaderOptions options = avatar_with_uid::kDefaultOptions);
void setAvatarImageWithUid(UIButton* button, std::uint64_t uid, UIControlState state,
                           qint64 sysAvatar = avatar_with_uid::kUnknownSysAvatar, const UIImage& placeholder = {},
                           ImageLoader::CompletedBlock completed = {},
                           ImageLoaderOptions options = avatar_with_uid::kDefaultOptions);
void setAvatarBackgroundImageWithUid(UIButton* button, std::uint64_t uid, UIControlState state,
                                     qint64 sysAvatar = avatar_with_uid::kUnknownSysAvatar,
                                     const UIImage& placeholder = {}, ImageLoader::CompletedBlock completed = {},
                                     ImageLoaderOptions options = avatar_with_uid::kDefaultOptions);

// Forgets the uid and cancels the view's image load. On a button: the image loads of the
// normal and highlighted states; background loads go on.
void cancelCurrentUidImageLoad(UIImageView* view);
void cancelCurrentUidImageLoad(CircleAvatarView* view);
void cancelCurrentUidImageLoad(UIButton* button);

std::uint64_t avatarUid(UIImageView* view);
std::uint64_t avatarUid(CircleAvatarView* view);
std::uint64_t uidForImage(UIButton* button);
std::uint64_t uidForBackgroundImage(UIButton* button);
