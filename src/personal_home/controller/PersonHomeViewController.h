#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include <cstdint>

class CircleAvatarView;
class UILabel;

// A user's home page, so far its header: the user's avatar and name, both loaded by the user id
// (the current user's own page shows the same). Main thread.
class PersonHomeViewController : public ZqBaseViewController {
public:
    explicit PersonHomeViewController(std::uint64_t uid);

    std::uint64_t uid() const { return m_uid; }
    CircleAvatarView* avatarView() const { return m_avatarView; }
    UILabel* nameLabel() const { return m_nameLabel; }

    void initNavigationHeader() override;
    void initContentView() override;

private:
    std::uint64_t m_uid;
    CircleAvatarView* m_avatarView = nullptr; // owned by the view
    UILabel* m_nameLabel = nullptr;           // owned by the view
};
