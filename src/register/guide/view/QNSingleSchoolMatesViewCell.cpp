#include "register/guide/view/QNSingleSchoolMatesViewCell.h"

#include "register/guide/view/QNAutoGenerateTool.h"

#include "user/view/AvatarWithUid.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kNameBandHeight = 18;
constexpr qreal kMarkSide = 80;

} // namespace

QNSingleSchoolMatesViewCell::QNSingleSchoolMatesViewCell(const QRectF& frame)
    : UIImageView(frame)
{
    setUserInteractionEnabled(true);
    setContentMode(UIViewContentMode::ScaleAspectFill);
    setClipsToBounds(true);
    QNAutoGenerateTool::createTapGestureInstanceTarget(this, [this] { goSelectView(); });

    auto* band = new UIView(QRectF(0, frame.height() - kNameBandHeight, frame.width(), kNameBandHeight));
    band->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.4));
    addSubview(band);
    m_nameLabel = QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(3, 0, frame.width() - 3, kNameBandHeight), {}, 11,
                                                                  Qt::white, NSTextAlignment::Center);
    m_nameLabel->setNumberOfLines(2);
    band->addSubview(m_nameLabel);

    m_iconImgView = QNAutoGenerateTool::createSpecifyImgViewWithFrame(
        QRectF(0, 0, kMarkSide, kMarkSide), UIImage::imageNamed(QStringLiteral("guide_photo_selected.png")), {},
        std::nullopt, false);
    m_iconImgView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_iconImgView->setHidden(true);
    addSubview(m_iconImgView);
}

void QNSingleSchoolMatesViewCell::setModel(const QNSchoolMatesModel& model)
{
    const bool newPerson = !m_hasModel || model.uid != m_model.uid;
    m_model = model;
    m_hasModel = true;
    m_nameLabel->setText(QStringLiteral("%1-%2").arg(model.getTypeString(), model.name));
    if (newPerson)
        setAvatarWithUid(this, model.uid);
    m_iconImgView->setHidden(!model.isSelected);
}

void QNSingleSchoolMatesViewCell::goSelectView()
{
    if (m_onTap)
        m_onTap(m_index);
}
