#pragma once

#include "uikit/UIView.h"

#include <functional>
#include <optional>

class UIButton;
class UILabel;

// The introduction row of a community or team header: "简介" and the text, right-aligned in up
// to 12 lines of a 174-point column. A tap hands the drawn text to the owner's block. Main
// thread.
class CommunityAndTeamIntroGotoCell : public UIView {
public:
    static constexpr double kTextWidth = 174;
    static constexpr int kMostLines = 12;
    static constexpr double kTextFontSize = 14;

    explicit CommunityAndTeamIntroGotoCell(const QRectF& frame);

    void setIntroShowLabelHeight(double height);
    double introShowLabelHeight() const { return m_introShowLabelHeight; }
    void drawIntroGotoCellWithIntro(const QString& intro);
    void onclickbackButton();

    std::function<void(const QString&)> jumpToChangeIntro;

    // The height of `intro` in the row's text font, wrapped by characters within the column.
    static double introTextHeight(const QString& intro);

    UIButton* backButton() const { return m_backButton; }
    UILabel* introLabel() const { return m_introLabel; }
    UILabel* introShowLabel() const { return m_introShowLabel; }
    const std::optional<QString>& intro() const { return m_intro; }

private:
    UIButton* m_backButton = nullptr;     // owned as a subview
    UILabel* m_introLabel = nullptr;      // owned by the button
    UILabel* m_introShowLabel = nullptr;  // owned by the button
    double m_introShowLabelHeight = 0;
    std::optional<QString> m_intro;
};
