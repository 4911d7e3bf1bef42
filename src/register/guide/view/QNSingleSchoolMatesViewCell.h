#pragma once

#include "register/core/QNSchoolMatesModel.h"

#include "uikit/UIImageView.h"

#include <functional>

class UILabel;

// One tile of the schoolmates grid: the person's avatar filling the square, a dark band along
// its bottom with "同乡-name" or "同学-name", and the selection mark over it while the person is
// chosen. A tap reports the tile's index; the grid flips the person's choice in its list and
// shows the tile again.
class QNSingleSchoolMatesViewCell : public UIImageView {
public:
    explicit QNSingleSchoolMatesViewCell(const QRectF& frame);

    const QNSchoolMatesModel& model() const { return m_model; }
    // Shows the person; the avatar loads again only for another uid.
    void setModel(const QNSchoolMatesModel& model);
    qint32 index() const { return m_index; }
    void setIndex(qint32 index) { m_index = index; }
    // Told the tile's index on a tap.
    void setOnTap(std::function<void(qint32)> onTap) { m_onTap = std::move(onTap); }

    UILabel* nameLabel() const { return m_nameLabel; }
    UIImageView* iconImgView() const { return m_iconImgView; }

private:
    void goSelectView();

    UILabel* m_nameLabel = nullptr;       // owned by the band
    UIImageView* m_iconImgView = nullptr; // owned by the tile
    QNSchoolMatesModel m_model;
    bool m_hasModel = false;
    qint32 m_index = -1;
    std::function<void(qint32)> m_onTap;
};
