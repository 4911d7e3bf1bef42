#pragma once

#include "square/controller/detail/CreateGroupScreen.h"
#include "square/model/CommunityRecords.h"

// The screen on which a user applies for a new community: avatar, name, category, tags and
// introduction. The community service uploads the avatar (the placeholder when none was
// chosen) and files the request; the submitted page then covers the form. A name the server
// reports as taken ("校内团体名称已经存在") becomes the name tip. Main thread.
class CreateCommunityViewController : public CreateGroupScreen {
public:
    static inline const QString kEmptyNameText = QStringLiteral("团体名称不可为空！");
    static inline const QString kTakenNameText = QStringLiteral("校内团体名称已经存在");

    CreateCommunityViewController();

    void initData() override;

    const EditCommunityInfo& editCommunityInfo() const { return m_editCommunityInfo; }

protected:
    CreateCommunityScrollView* makeForm(const QRectF& frame) override;
    void sendRequest(const QString& name, const QString& intro, const UIImage& avatar, Done success,
                     Failed failure) override;

private:
    EditCommunityInfo m_editCommunityInfo;
};
