#pragma once

#include "square/view/LifeSquareBaseCell.h"

class UILabel;

// The delegates of the three title rows' more buttons.
class HotPostMoreButtonClickDelegate {
public:
    virtual ~HotPostMoreButtonClickDelegate() = default;
    virtual void HotPostMoreButtonClick() {}
};

class HotCommunityMoreButtonDelegate {
public:
    virtual ~HotCommunityMoreButtonDelegate() = default;
    virtual void HotCommunityMoreButtonClick() {}
};

class HotTeamMoreButtonClickDelegate {
public:
    virtual ~HotTeamMoreButtonClickDelegate() = default;
    virtual void onHotTeamMoreButtonClick() {}
};

// The 66-point title row over a hot section of the square home: a coloured title strip with the
// section's name and a more button, above the top of the section's white card. The three
// sections differ in their strip's picture, their name and where the name and button sit (the
// team section's are mirrored). No selection highlight. Main thread.
class LifeSquareTitlebarCell : public LifeSquareBaseCell {
public:
    static constexpr qreal kRowHeight = 66;

    void initSubViews() override;
    // The more button's touch-up-inside.
    virtual void onMoreBtnClick() = 0;

    UILabel* titleLabel() const { return m_titleLabel; }

protected:
    struct Look {
        qreal cardX;
        QString stripImage;
        QRectF titleFrame;
        QString titleKey;
        qreal buttonX;
    };
    LifeSquareTitlebarCell(const QString& reuseIdentifier, Look look);

private:
    Look m_look;
    UILabel* m_titleLabel = nullptr; // owned by the content view
};

class LifeSquareHotPostTitlebarCell : public LifeSquareTitlebarCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("LifeSquareHotPostTitlebarCell");
    LifeSquareHotPostTitlebarCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void onMoreBtnClick() override;
    HotPostMoreButtonClickDelegate* delegate() const { return m_delegate; }
    void setDelegate(HotPostMoreButtonClickDelegate* delegate) { m_delegate = delegate; }

private:
    HotPostMoreButtonClickDelegate* m_delegate = nullptr; // not owned: the section's handler
};

class LifeSquareHotCommTitlebarCell : public LifeSquareTitlebarCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("LifeSquareHotCommunityTitlebarCell");
    LifeSquareHotCommTitlebarCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void onMoreBtnClick() override;
    HotCommunityMoreButtonDelegate* delegate() const { return m_delegate; }
    void setDelegate(HotCommunityMoreButtonDelegate* delegate) { m_delegate = delegate; }

private:
    HotCommunityMoreButtonDelegate* m_delegate = nullptr; // not owned: the section's handler
};

class LifeSquareHotTeamTitlebarCell : public LifeSquareTitlebarCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("LifeSquareHotTeamTitlebarCell");
    LifeSquareHotTeamTitlebarCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void onMoreBtnClick() override;
    HotTeamMoreButtonClickDelegate* delegate() const { return m_delegate; }
    void setDelegate(HotTeamMoreButtonClickDelegate* delegate) { m_delegate = delegate; }

private:
    HotTeamMoreButtonClickDelegate* m_delegate = nullptr; // not owned: the section's handler
};
