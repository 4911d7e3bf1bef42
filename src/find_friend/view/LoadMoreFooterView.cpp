#include "find_friend/view/LoadMoreFooterView.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

#include <iterator>

namespace {

struct FooterLook {
    qreal labelX;
    const char* textKey;
    bool animating;
};

const FooterLook* lookOf(int state)
{
    static const FooterLook looks[] = {
        {40, "AppListViewController_lb_Loading", true},
        {60, "RankingListPhotoView_msg_no_data", false},
        {90, "RankingListPhotoView_msg_no_more_data", false},
    };
    return state >= 0 && state < int(std::size(looks)) ? &looks[state] : nullptr;
}

} // namespace

LoadMoreFooterView::LoadMoreFooterView() : UIView(QRectF(0, 0, 320, 45))
{
    m_label = new UILabel(QRectF(40, 16, 120, 13));
    m_label->setTextAlignment(NSTextAlignment::Right);
    m_label->setFont(UIFont::systemFontOfSize(13));
    m_label->setBackgroundColor(Qt::transparent);
    m_label->setTag(kLabelTag);
    addSubview(m_label);
    m_indicator = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    m_indicator->setFrame(QRectF(180, 0, 45, 45));
    m_indicator->setTag(kIndicatorTag);
    addSubview(m_indicator);
    setHidden(true);
}

void LoadMoreFooterView::loadMoreViewStateHandle(int state)
{
    setHidden(false);
    const FooterLook* look = lookOf(state);
    if (!look)
        return;
    QRectF frame = m_label->frame();
    frame.moveLeft(look->labelX);
    m_label->setFrame(frame);
    m_label->setText(platform::localizedString(QString::fromLatin1(look->textKey)));
    if (look->animating)
        m_indicator->startAnimating();
    else
        m_indicator->stopAnimating();
}
