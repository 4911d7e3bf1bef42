#include "square/view/CommunityPostCell.h"

#include "square/view/PostListBottomSubCell.h"

void CommunityPostCell::initSubViews()
{
    PostListBaseCell::initSubViews();
    bottomSubCell()->setStyle(PostListBottomSubCell::Plain);
}
