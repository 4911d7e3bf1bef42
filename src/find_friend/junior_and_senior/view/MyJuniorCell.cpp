#include "find_friend/junior_and_senior/view/MyJuniorCell.h"

MyJuniorCell::MyJuniorCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : WelcomePersonCell(style, reuseIdentifier, QStringLiteral("myJuniorBrotherTag.png"), QStringLiteral("myJuniorSisterTag.png"))
{
}
