#pragma once

#include "square/view/detail/CommunityIntroPlacement.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/NSAttributedString.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ImageLoadOperation;
class UIImageView;
class UILabel;
struct CommunityDetailInfo;
struct TagInfo;

// The row of a found community, shared by the combined search's rows and the community result
// screens' rows: avatar, name, a one-line introduction, the member count behind a small icon,
// and "#tag#" when a tag equals a hot word. Every hot word found in the name or the
// introduction shows red, and the introduction is placed so that the match stays in sight
// (community_intro). The two rows differ only in the values of their Look. Main thread.
class SearchCommunityBaseCell : public ZqBaseTableViewCell {
public:
    static inline const QColor kMatchColor{0xef, 0x5b, 0x5d};

    ~SearchCommunityBaseCell() override;

    void initSubViews() override;
    void layoutSubviews() override;

    // Fills the row and marks the hot words.
    void drawCellWithCommunityInfo(const std::shared_ptr<CommunityDetailInfo>& community, const QStringList& hotWordArray);
    void nameMatchWithName(const QString& name, const QStringList& hotwordArray);
    void introMatchWithIntro(const QString& intro, const QStringList& hotWordArray);
    // Places the match `matchString` found at `location` in the introduction's place.
    void setMatchStringWithLocation(qsizetype location, const QString& matchString, const QString& sourceString,
                                    const NSAttributedString& sourceAttrString);
    // Sets inLabel to "#word#" for the first hot word (in list order) that equals a tag's name.
    bool tagMatchWithTags(const QList<std::shared_ptr<TagInfo>>& tags, const QStringList& hotwords);
    // The text's width on one line in the introduction's font.
    qreal getLabelWidthWithText(const QString& text) const;

    UIImageView* avatarImageView() const { return m_avatarImageView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* introLabel() const { return m_introLabel; }
    UILabel* beforeLabel() const { return m_beforeLabel; }
    UILabel* middleLabel() const { return m_middleLabel; }
    UILabel* afterLabel() const { return m_afterLabel; }
    UIImageView* smallImageView() const { return m_smallImageView; }
    UILabel* followCountLabel() const { return m_followCountLabel; }
    UILabel* inLabel() const { return m_inLabel; }
    UIImageView* lineImageView() const { return m_lineImageView; }
    qreal introLabelWidth() const { return m_introLabelWidth; }

protected:
    // What differs between the two rows.
    struct Look {
        QString iconImage;
        qreal iconSize = 0;
        qreal nameY = 0;
        qreal introGap = 0;       // below the name
        qreal introRightRoom = 0; // the introduction is W minus this wide
        qreal introHeight = 0;
        qreal countY = 0;
        qreal inFontSize = 0;
        bool inInCountsPlace = false; // else below the member count
        bool hideCountWithHotWords = false;
    };

    SearchCommunityBaseCell(UITableViewCellStyle style, const QString& reuseIdentifier, Look look);

    void loadAvatar(const QString& address);

private:
    QRectF introFrame(qreal contentWidth) const;
    NSAttributedString colouredCopy(const UILabel* label, const QString& text, const QStringList& hotWords) const;
    void showWhole(const NSAttributedString& text, NSTextAlignment alignment, NSLineBreakMode cut);
    void apply(const community_intro::Placement& placement, const QString& intro, const NSAttributedString& coloured);

    Look m_look;
    qreal m_introLabelWidth = 0;
    // All owned by the content view.
    UIImageView* m_avatarImageView = nullptr;
    UILabel* m_nameLabel = nullptr;
    UILabel* m_introLabel = nullptr;
    UILabel* m_beforeLabel = nullptr;
    UILabel* m_middleLabel = nullptr;
    UILabel* m_afterLabel = nullptr;
    UIImageView* m_smallImageView = nullptr;
    UILabel* m_followCountLabel = nullptr;
    UILabel* m_inLabel = nullptr;
    UIImageView* m_lineImageView = nullptr;
    std::shared_ptr<ImageLoadOperation> m_avatarLoad;
};
