#pragma once

#include "find_friend/junior_and_senior/view/detail/WelcomeEntryCell.h"

class UIImageView;

// The entry row of the tutor's juniors, "新生请求" beside a fixed picture, with a red point
// while requests wait unread. Main thread.
class NewStudentApplyCell : public WelcomeEntryCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("NewStudentApplyCell");

    NewStudentApplyCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;

    // Shows the red point for a count above 0, hides it otherwise.
    void setApplyRequestCount(qint64 count);

    qint64 applyRequestCount() const { return m_applyRequestCount; }
    UIImageView* redPointImageView() const { return m_redPointImageView; }

private:
    qint64 m_applyRequestCount = 0;
    UIImageView* m_redPointImageView = nullptr; // owned by the content view
};
