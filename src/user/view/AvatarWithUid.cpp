#include "user/view/AvatarWithUid.h"

#include "user/view/detail/ViewState.h"

#include "user/model/DetailUserInfoUrls.h"

#include "user/core/UserInterface.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"

#include "platform/Log.h"

#include <QHash>
#include <QPointer>

namespace {

// Each call on a view starts a new generation; a profile lookup's answer counts only while its
// generation is the view's latest, so an earlier lookup neither lands late nor swallows a later
// one's answer.
using LookupGeneration = std::uint64_t;

struct ImageViewAvatarState {
    std::uint64_t uid = 0;
    LookupGeneration lookup = 0;
    std::shared_ptr<ImageLoadOperation> load;
};

struct ButtonAvatarState {
    std::uint64_t uidForImage = 0;
    std::uint64_t uidForBackgroundImage = 0;
    LookupGeneration imageLookup = 0;
    LookupGeneration backgroundLookup = 0;
    QHash<unsigned, std::shared_ptr<ImageLoadOperation>> imageLoads;
    QHash<unsigned, std::shared_ptr<ImageLoadOperation>> backgroundLoads;
};

UIImage placeholderOr(const UIImage& placeholder)
{
    return placeholder.isNull() ? UIImage::imageNamed(QStringLiteral("SystemAvatar/avatar_placeholder.png"))
                                : placeholder;
}

// Loads an address into a view (the empty address shows only the placeholder).
using LoadAddress = std::function<void(const QUrl& url)>;

// The steps every avatar view shares: a known built-in avatar or a profile in memory loads at
// once; otherwise the placeholder shows while the user module looks the person up, and the
// answer loads only while it is the view's latest call and the view still shows that uid.
// `lookup` is the view's generation (kept in its state, which lives as long as the view).
void loadAvatar(QObject* view, std::uint64_t uid, qint64 sysAvatar, LookupGeneration* lookup,
                std::function<std::uint64_t()> currentUid, const LoadAddress& load, bool logDropped)
{
    const LookupGeneration generation = ++*lookup;
    const std::shared_ptr<UserInterface> users = UserInterface::singleton();
    if (sysAvatar < 0) {
        const DetailUserInfoPtr known = users ? users->userInfoFromMemoryWithUid(uid) : nullptr;
        if (!known) {
            load(QUrl());
            if (!users)
                return;
            const QPointer<QObject> weakView(view);
            users->userInfoWithUid(uid, [weakView, uid, lookup, generation, currentUid, load, logDropped](
                                            const DetailUserInfoPtr& info, UserInfoCacheType,
                                            const std::optional<platform::Error>&) {
                if (!weakView || *lookup != generation)
                    return;
                const std::uint64_t shown = currentUid();
                if (info && info->qwUid == shown && shown != 0)
                    load(DetailUserInfoUrls::getAvatarUrlWithQwUid(uid, info->dwSysAvatar));
                else if (info && logDropped)
                    LOG_INFO("DetailUserInfo.uid:%lld....self.uid:%lld", static_cast<qint64>(info->qwUid),
                             static_cast<qint64>(shown));
            });
            return;
        }
        sysAvatar = known->dwSysAvatar;
    }
    load(DetailUserInfoUrls::getAvatarUrlWithQwUid(uid, static_cast<std::uint32_t>(sysAvatar)));
}

// A load through the shared image loader that hands the picture to `apply`.
std::shared_ptr<ImageLoadOperation> startLoad(QObject* view, const QUrl& url, ImageLoaderOptions options,
                                              std::function<void(const UIImage&)> apply,
                                              ImageLoader::CompletedBlock completed)
{
    if (url.isEmpty())
        return nullptr;
    const QPointer<QObject> weakView(view);
    return ImageLoader::sharedManager().loadImageWithURL(
        url, options, {},
        [weakView, apply = std::move(apply), completed = std::move(completed)](
            const UIImage& image, const platform::Error& error, ImageCacheType type, const QUrl& loaded, bool finished) {
            if (!weakView)
                return;
            if (!image.isNull())
                apply(image);
            if (completed)
                completed(image, error, type, loaded, finished);
        });
}

void cancel(std::shared_ptr<ImageLoadOperation>& load)
{
    if (load)
        load->cancel();
    load.reset();
}

void setButtonAvatar(UIButton* button, std::uint64_t uid, UIControlState state, qint64 sysAvatar,
                     const UIImage& placeholder, ImageLoader::CompletedBlock completed, ImageLoaderOptions options,
                     bool background)
{
    ButtonAvatarState& buttonState = user_detail::viewState<ButtonAvatarState>(button);
    (background ? buttonState.uidForBackgroundImage : buttonState.uidForImage) = uid;
    const UIImage shownPlaceholder = placeholderOr(placeholder);
    const QPointer<UIButton> weakButton(button);
    auto apply = [weakButton, state, background](const UIImage& image) {
        if (!weakButton)
            return;
        if (background)
            weakButton->setBackgroundImage(image, state);
        else
            weakButton->setImage(image, state);
    };
    const LoadAddress load = [weakButton, state, background, shownPlaceholder, apply, completed, options](const QUrl& url) {
        if (!weakButton)
            return;
        ButtonAvatarState& current = user_detail::viewState<ButtonAvatarState>(weakButton.data());
        auto& loads = background ? current.backgroundLoads : current.imageLoads;
        cancel(loads[state.toInt()]);
        apply(shownPlaceholder);
        loads[state.toInt()] = startLoad(weakButton.data(), url, options, apply, completed);
    };
    loadAvatar(button, uid, sysAvatar, background ? &buttonState.backgroundLookup : &buttonState.imageLookup,
               [weakButton, background]() -> std::uint64_t {
                   if (!weakButton)
                       return 0;
                   const ButtonAvatarState& current = user_detail::viewState<ButtonAvatarState>(weakButton.data());
                   return background ? current.uidForBackgroundImage : current.uidForImage;
               },
               load, background);
}

} // namespace

void setAvatarWithUid(UIImageView* view, std::uint64_t uid, qint64 sysAvatar, const UIImage& placeholder,
                      ImageLoader::CompletedBlock completed, ImageLoaderOptions options)
{
    ImageViewAvatarState& state = user_detail::viewState<ImageViewAvatarState>(view);
    state.uid = uid;
    const UIImage shownPlaceholder = placeholderOr(placeholder);
    const QPointer<UIImageView> weakView(view);
    const LoadAddress load = [weakView, shownPlaceholder, completed, options](const QUrl& url) {
        if (!weakView)
            return;
        ImageViewAvatarState& current = user_detail::viewState<ImageViewAvatarState>(weakView.data());
        cancel(current.load);
        weakView->setImage(shownPlaceholder);
        current.load = startLoad(
            weakView.data(), url, options,
            [weakView](const UIImage& image) {
                if (weakView)
                    weakView->setImage(image);
            },
            completed);
    };
    loadAvatar(view, uid, sysAvatar, &state.lookup,
               [weakView]() -> std::uint64_t {
                   return weakView ? user_detail::viewState<ImageViewAvatarState>(weakView.data()).uid : 0;
               },
               load, true);
}

void setAvatarWithUid(CircleAvatarView* view, std::uint64_t uid, qint64 sysAvatar, const UIImage& placeholder,
                      ImageLoader::CompletedBlock completed, ImageLoaderOptions options)
{
    ImageViewAvatarState& state = user_detail::viewState<ImageViewAvatarState>(view);
    state.uid = uid;
    const UIImage shownPlaceholder = placeholderOr(placeholder);
    const QPointer<CircleAvatarView> weakView(view);
    const LoadAddress load = [weakView, shownPlaceholder, completed, options](const QUrl& url) {
        if (weakView)
            weakView->setRemoteImageWithURL(url, shownPlaceholder, options, {}, completed);
    };
    loadAvatar(view, uid, sysAvatar, &state.lookup,
               [weakView]() -> std::uint64_t {
                   return weakView ? user_detail::viewState<ImageViewAvatarState>(weakView.data()).uid : 0;
               },
               load, false);
}

void setAvatarImageWithUid(UIButton* button, std::uint64_t uid, UIControlState state, qint64 sysAvatar,
                           const UIImage& placeholder, ImageLoader::CompletedBlock completed, ImageLoaderOptions options)
{
    setButtonAvatar(button, uid, state, sysAvatar, placeholder, std::move(completed), options, false);
}

void setAvatarBackgroundImageWithUid(UIButton* button, std::uint64_t uid, UIControlState state, qint64 sysAvatar,
                                     const UIImage& placeholder, ImageLoader::CompletedBlock completed,
                                     ImageLoaderOptions options)
{
    setButtonAvatar(button, uid, state, sysAvatar, placeholder, std::move(completed), options, true);
}

void cancelCurrentUidImageLoad(UIImageView* view)
{
    ImageViewAvatarState& state = user_detail::viewState<ImageViewAvatarState>(view);
    state.uid = 0;
    cancel(state.load);
}

void cancelCurrentUidImageLoad(CircleAvatarView* view)
{
    user_detail::viewState<ImageViewAvatarState>(view).uid = 0;
    view->cancelCurrentImageLoad();
}

void cancelCurrentUidImageLoad(UIButton* button)
{
    ButtonAvatarState& state = user_detail::viewState<ButtonAvatarState>(button);
    state.uidForImage = 0;
    cancel(state.imageLoads[UIControlState(UIControlStateFlag::Normal).toInt()]);
    cancel(state.imageLoads[UIControlState(UIControlStateFlag::Highlighted).toInt()]);
}

std::uint64_t avatarUid(UIImageView* view)
{
    return user_detail::viewState<ImageViewAvatarState>(view).uid;
}

std::uint64_t avatarUid(CircleAvatarView* view)
{
    return user_detail::viewState<ImageViewAvatarState>(view).uid;
}

std::uint64_t uidForImage(UIButton* button)
{
    return user_detail::viewState<ButtonAvatarState>(button).uidForImage;
}

std::uint64_t uidForBackgroundImage(UIButton* button)
{
    return user_detail::viewState<ButtonAvatarState>(button).uidForBackgroundImage;
}
