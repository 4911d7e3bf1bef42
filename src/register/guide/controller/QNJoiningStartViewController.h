#pragma once

#include "register/guide/controller/QNGuidingBaseViewController.h"
#include "register/guide/net/QNGuidingNetRequest.h"

#include "register/core/QNSchoolMatesModel.h"

#include <functional>
#include <memory>

class ImageLoadOperation;
class UIImageView;
class UILabel;

// The guide's first screen: a welcome with the student's name, a picture and "开始", which
// presents the avatar step. While she reads it the page prepares the guide: it reads her home
// and high-school codes from the class service, prefetches the avatar step's picture and loads
// the suggestions into the guide's shared data, so the avatar step can usually go on at once.
// Releasing the page cancels its running request; background results reach it only while it
// lives.
class QNJoiningStartViewController : public QNGuidingBaseViewController {
public:
    using FinishGuide = std::function<void(UIViewController*)>;

    static inline const QString kGreeting = QStringLiteral("你好 , 欢迎加入汀帆");
    static inline const QString kPictureType = QStringLiteral("iOS_large");

    // Without a block the guide's end only closes the avatar step.
    explicit QNJoiningStartViewController(FinishGuide finishGuide = {});
    ~QNJoiningStartViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool isContainTopNavBar() const override { return false; }
    void createContentView() override;

    void doPerformStartAction();
    void getStudentInfo();
    void requestUrlForPicture();
    void requestUrlForGuidingInfo();

    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* greetingLabel() const { return m_greetingLabel; }
    UIButton* startButton() const { return m_startButton; }
    QString homeCode() const { return m_homeCode; }
    QString hignSchoolCode() const { return m_hignSchoolCode; }

    // Places the name and the greeting as one line centred across the screen, the name as wide
    // as its text.
    void centreGreetingLine();

private:
    void studentInfoArrived(const QString& homeCode, const QString& schoolCode);
    void handleGuidingInfo(bool success, const QVariant& result);

    FinishGuide m_finishGuide;
    UILabel* m_nameLabel = nullptr;     // owned by the scroll view
    UILabel* m_greetingLabel = nullptr; // owned by the scroll view
    UIImageView* m_imgView = nullptr;   // owned by the scroll view
    UIButton* m_startButton = nullptr;  // owned by the scroll view
    QList<QNSchoolMatesModel> m_infoDatas;
    QString m_homeCode;
    QString m_hignSchoolCode;
    QNGuidingNetRequest::OperationPtr m_afNetOperation;
    std::shared_ptr<ImageLoadOperation> m_picturePrefetch;
    // Alive as long as the page: background work hands its result back only while it lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
