#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

class UIImageView;
class UILabel;
class UIView;

// The page the creation forms show once a community or team request went for approval: a
// picture, a line and the message naming what was asked for. The caller loads the view (by
// reading the header), sets the header, then calls setIsCommunity(). Main thread.
class CommunityJionCommitSuccessViewController : public ZqBaseViewController {
public:
    void initContentView() override;

    bool isCommunity() const { return m_isCommunity; }
    // Writes the message at once: "团体" for a community, "小组" for a team.
    void setIsCommunity(bool isCommunity);

    UILabel* messageLabel() const { return m_messageLabel; }

private:
    bool m_isCommunity = true;
    UIImageView* m_imageView = nullptr; // owned by the page view
    UIView* m_lineImageView = nullptr;  // owned by the page view
    UILabel* m_messageLabel = nullptr;  // owned by the page view
};
