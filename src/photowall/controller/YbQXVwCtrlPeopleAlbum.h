#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include <QString>

#include <cstdint>
#include <memory>

class ImageLoadOperation;
class UIImageView;
class UILabel;

// A user's personal album: the user's name and, under it, the user's photo-wall picture,
// loaded when the screen is made. Main thread.
class YbQXVwCtrlPeopleAlbum : public ZqBaseViewController {
public:
    YbQXVwCtrlPeopleAlbum(std::uint64_t uid, const QString& userName);
    ~YbQXVwCtrlPeopleAlbum() override;

    std::uint64_t uid() const { return m_uid; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UIImageView* pictureView() const { return m_pictureView; }
    // Whether the picture came.
    bool hasPicture() const { return m_hasPicture; }

    void initNavigationHeader() override;
    void initContentView() override;

private:
    std::uint64_t m_uid;
    QString m_userName;
    UILabel* m_nameLabel = nullptr;       // owned by the view
    UIImageView* m_pictureView = nullptr; // owned by the view
    std::shared_ptr<ImageLoadOperation> m_load;
    bool m_hasPicture = false;
};
