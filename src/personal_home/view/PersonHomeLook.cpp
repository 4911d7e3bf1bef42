#include "personal_home/view/PersonHomeLook.h"

#include "uikit/UIControl.h"
#include "uikit/UILabel.h"

namespace home_look {

UILabel* titleLabelOf(UIControl* row)
{
    if (!row || row->subviews().isEmpty())
        return nullptr;
    return dynamic_cast<UILabel*>(row->subviews().first());
}

QStringList titlesOf(const QList<UIControl*>& rows)
{
    QStringList titles;
    for (UIControl* row : rows)
        if (const UILabel* title = titleLabelOf(row))
            titles << title->text();
    return titles;
}

} // namespace home_look
