#include "user/view/UILabel_UserInterface.h"

#include "user/view/detail/ViewState.h"

#include "user/cache/UserInfoOperation.h"

#include "uikit/UILabel.h"

#include "platform/Log.h"

#include <QPointer>

namespace {

struct LabelTextState {
    std::uint64_t uid = 0;
    qint64 textStyle = 0;
    std::shared_ptr<UserInfoOperation> operation;
};

LabelTextState& stateOf(UILabel* label)
{
    return user_detail::viewState<LabelTextState>(label);
}

} // namespace

void setTextWithUid(UILabel* label, std::uint64_t uid, UserTextCompletion completed)
{
    setTextWithUid(label, uid, placeholderString(label, uid), std::move(completed));
}

void setTextWithUid(UILabel* label, std::uint64_t uid, const QString& placeholder, UserTextCompletion completed)
{
    cancelCurrentTextLoad(label);
    label->setText(placeholder);
    LabelTextState& state = stateOf(label);
    state.uid = uid;
    const QPointer<UILabel> weakLabel(label);
    auto operation = UserInfoOperation::initWithUid(
        uid, [weakLabel, completed = std::move(completed)](const std::shared_ptr<UserInfoOperation>&,
                                                            const DetailUserInfoPtr& info) {
            UILabel* shown = weakLabel.data();
            if (!shown)
                return;
            const std::uint64_t current = stateOf(shown).uid;
            if (info && info->qwUid == current && current != 0) {
                shown->setText(textFromUserInfo(shown, *info));
                shown->setNeedsLayout();
            } else if (info) {
                LOG_INFO("DetailUserInfo.uid:%lld....self.uid:%lld", static_cast<qint64>(info->qwUid),
                         static_cast<qint64>(current));
            }
            if (completed)
                completed(info);
        });
    state.operation = operation;
    operation->start();
}

void cancelCurrentTextLoad(UILabel* label)
{
    LabelTextState& state = stateOf(label);
    state.uid = 0;
    if (state.operation)
        state.operation->cancel();
    state.operation.reset();
}

QString placeholderString(UILabel* label, std::uint64_t uid)
{
    return textStyle(label) == 0 ? QString::number(static_cast<qint64>(uid)) : QStringLiteral("");
}

QString textFromUserInfo(UILabel* label, const DetailUserInfo& info)
{
    switch (textStyle(label)) {
    case 0:
        return info.name();
    case 1:
        return info.strSignature;
    default:
        return QStringLiteral("");
    }
}

std::uint64_t uid(UILabel* label)
{
    return stateOf(label).uid;
}

void setUid(UILabel* label, std::uint64_t uid)
{
    stateOf(label).uid = uid;
}

qint64 textStyle(UILabel* label)
{
    return stateOf(label).textStyle;
}

void setTextStyle(UILabel* label, qint64 style)
{
    stateOf(label).textStyle = style;
}
