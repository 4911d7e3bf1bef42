#include "backpack/HomeFlowerMessageInstall.h"

#include "backpack/core/FlowerInfo.h"
#include "backpack/core/FlowerMessage.h"
#include "backpack/flower/FlowerMessageView.h"
#include "backpack/flower/FlowerMessageViewDelegate.h"

#include "personal_home/FlowerMessageArea.h"

#include <memory>

namespace backpack {

namespace {

// The view is its own delegate, so the empty tap's action lives exactly as long as the view.
class HomePageFlowerMessageView final : public FlowerMessageView, private FlowerMessageViewDelegate {
public:
    HomePageFlowerMessageView(const QRectF& frame, std::uint64_t owner, std::function<void()> emptyTapped)
        : FlowerMessageView(frame, owner, kHomePage)
        , m_emptyTapped(std::move(emptyTapped))
    {
        setTextColor(Qt::white);
        setDelegate(this);
    }

private:
    void gotoFlowerMessageSetViewController() override
    {
        if (m_emptyTapped)
            m_emptyTapped();
    }

    std::function<void()> m_emptyTapped;
};

class HomeFlowerMessage final : public FlowerMessageArea {
public:
    UIView* createHomePageMessageView(const QRectF& frame, std::uint64_t owner, std::function<void()> emptyTapped) override
    {
        return new HomePageFlowerMessageView(frame, owner, std::move(emptyTapped));
    }
    void showFlowerInfo(UIView* view, const FlowerInfo& info) override
    {
        if (auto* messageView = dynamic_cast<FlowerMessageView*>(view))
            messageView->setFlowerMessage(std::make_shared<const FlowerMessage>(FlowerMessage::instanceFromFlowerInfo(info)));
    }
};

} // namespace

void installHomeFlowerMessage()
{
    FlowerMessageArea::install(std::make_shared<HomeFlowerMessage>());
}

} // namespace backpack
