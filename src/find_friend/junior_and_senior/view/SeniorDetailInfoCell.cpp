#include "find_friend/junior_and_senior/view/SeniorDetailInfoCell.h"

#include "find_friend/junior_and_senior/view/detail/WelcomeCellStyle.h"

#include "user/model/DetailUserInfoUrls.h"

#include "ui_framework/image/ImageLoader.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>

namespace {

// The 640-pixel avatar, and the person's own picture rather than a built-in one.
constexpr int kLargeAvatarSpec = 3;
constexpr std::uint32_t kNoSysAvatar = 0;

const QColor kCaptionColor(0xba, 0xba, 0xba);
const QColor kContentColor(0x13, 0x13, 0x13);

UILabel* makeLabel(const QRectF& frame, const QColor& color, NSTextAlignment alignment)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(welcome_cell::helvetica(13));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

SeniorDetailInfoCell::SeniorDetailInfoCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
    , m_avatar(new UIImageView(QRectF(57, 12, 176, 176)))
    , m_value(makeLabel(QRectF(), kContentColor, NSTextAlignment::Left))
    , m_divider(new UIImageView(UIImage::imageNamed(QStringLiteral("line.png"))))
    , m_caption(makeLabel(QRectF(8, 10, 40, 15), kCaptionColor, NSTextAlignment::Center))
    , m_declaration(makeLabel(QRectF(), kContentColor, NSTextAlignment::Left))
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    textLabel()->setBackgroundColor(Qt::transparent);
    textLabel()->setTextColor(kCaptionColor);
    textLabel()->setFont(welcome_cell::helvetica(13));
    m_divider->setFrame(QRectF(5, 39, 280, 1));
    m_caption->setText(QStringLiteral("签名"));
    m_declaration->setNumberOfLines(0);
    m_declaration->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    for (UIView* part : std::initializer_list<UIView*>{m_avatar, m_value, m_divider, m_caption, m_declaration})
        contentView()->addSubview(part);
}

SeniorDetailInfoCell::~SeniorDetailInfoCell()
{
    if (m_avatarLoad)
        m_avatarLoad->cancel();
}

qreal SeniorDetailInfoCell::heightForModel(const InfoCellModel& model)
{
    switch (model.infoCellType) {
    case InfoCellModel::Avatar:
        return kAvatarHeight;
    case InfoCellModel::Declaration:
        return welcome_cell::textSize(model.content, welcome_cell::helvetica(13), kContentWidth).height() + 20;
    default:
        return kTextHeight;
    }
}

void SeniorDetailInfoCell::showModel(const InfoCellModel& model, qreal tableWidth, std::uint64_t seniorUid)
{
    textLabel()->setText(model.title);
    const bool avatar = model.infoCellType == InfoCellModel::Avatar;
    const bool text = model.infoCellType == InfoCellModel::Text;
    const bool declaration = model.infoCellType == InfoCellModel::Declaration;
    m_avatar->setHidden(!avatar);
    m_value->setHidden(!text);
    m_divider->setHidden(!text);
    m_caption->setHidden(!declaration);
    m_declaration->setHidden(!declaration);
    const qreal contentX = tableWidth - kContentInset;
    if (avatar) {
        loadAvatar(seniorUid);
    } else if (m_avatarLoad) {
        std::exchange(m_avatarLoad, nullptr)->cancel();
        m_avatar->setImage(UIImage());
    }
    m_value->setText(text ? model.content : QString());
    m_value->setFrame(QRectF(contentX, 10, kContentWidth, 20));
    m_declaration->setText(declaration ? model.content : QString());
    m_declaration->setFrame(
        QRectF(QPointF(contentX, 10), welcome_cell::textSize(m_declaration->text(), m_declaration->font(), kContentWidth)));
}

void SeniorDetailInfoCell::loadAvatar(std::uint64_t uid)
{
    if (m_avatarLoad)
        m_avatarLoad->cancel();
    // The shared avatar placeholder until the picture comes, and for good when it cannot.
    m_avatar->setImage(UIImage::imageNamed(QStringLiteral("SystemAvatar/avatar_placeholder.png")));
    const QPointer<UIImageView> view(m_avatar);
    m_avatarLoad = ImageLoader::sharedManager().loadImageWithURL(
        DetailUserInfoUrls::getUserAvatarUrlWithUid(uid, kLargeAvatarSpec, kNoSysAvatar), {}, {},
        [view](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
            if (view && finished && !image.isNull())
                view->setImage(image);
        });
}
