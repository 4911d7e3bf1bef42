#include "square/controller/SearchTeamAndPostComponent.h"

SearchTeamAndPostComponent::SearchTeamAndPostComponent(UIViewController* controller, const QRectF& frame)
    : SearchScopeAndPostComponent(controller, frame, Variant{QStringLiteral("搜索小组\\帖子"), false, std::nullopt})
{
}
