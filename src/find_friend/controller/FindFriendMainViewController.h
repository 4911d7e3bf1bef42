#pragma once

#include "find_friend/controller/SelectInfoChoice.h"
#include "find_friend/controller/SelectInfoPopViewController.h"
#include "find_friend/core/FindFriendRequestPram.h"
#include "find_friend/core/FindFriendResultModel.h"

#include "register/core/QNSectionDataModel.h"
#include "register/core/RegionPickerRows.h"
#include "register/core/SchoolModel.h"
#include "register/guide/controller/QNGuidingBaseViewController.h"
#include "register/guide/controller/QNSelectRegionViewController.h"
#include "register/guide/view/QNInputTextFieldView.h"

#include "foundation/network/HTTPRequestOperation.h"

#include "uikit/UIGestureRecognizer.h"

#include <QPointer>
#include <QVariantList>

#include <memory>
#include <optional>

// "按条件查找好友": a search for people by sex, home town, grade, college and high school, at
// least one of them given. The home town comes from the region picker, grade and college from
// pop-up lists (their rows and check states kept, so each opening shows the last choice), the
// high school from typing with the matching schools below the field; a typed name counts only
// when it names a known school. Found people open the results screen, which pages on; the
// conditions stay on the form for the way back. Main thread.
class FindFriendMainViewController : public QNGuidingBaseViewController,
                                     public InputTextFieldViewDelegate,
                                     public QNSelectRegionViewDelegate,
                                     public SelectInfoViewDelegate,
                                     public UIGestureRecognizerDelegate {
public:
    static inline const QString kTitle = QStringLiteral("按条件查找好友");
    static inline const QString kNoConditionText = QStringLiteral("请至少选择一个条件!");
    static inline const QString kUnknownSchoolText = QStringLiteral("请从列表中选取学校~");
    static inline const QString kNobodyText = QStringLiteral("未搜索到对应的好友");
    static constexpr qint32 kHometownIndex = 2;
    static constexpr qint32 kGradeIndex = 3;
    static constexpr qint32 kAcademyIndex = 4;
    static constexpr qint32 kPageSize = 20;

    ~FindFriendMainViewController() override;

    void viewDidLoad() override;
    QString topCenterTitleName() const override { return kTitle; }
    void createContentView() override;

    void withIndex(UITextField*, qint32 index) override;
    QList<SchoolModel> inputTextFieldView(UITextField* field) override;
    void didSelectRow(UITextField*, qint32 row, const SchoolModel& school) override;
    void didNotSelectedRow(UITextField* field, qint32 row) override;
    void selectCityViewWithNode(const QNNodePtr& node) override;
    void selectInfoWithData(const QVariant& data, qint64 type) override;
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch) override;

    void findFriendBtnAction();
    void goResignGes();
    void selectHometown();
    void selectClass();
    void selectAcademy();
    FindFriendRequestPram handleRequestCondition() const;
    bool judgingSelectedOneMoreCondition() const;
    void handleNetRequestWithPrama(const FindFriendRequestPram& param);

    QNInputTextFieldView* sexView() const { return m_sexView; }
    QNInputTextFieldView* hometownView() const { return m_hometownView; }
    QNInputTextFieldView* classView() const { return m_classView; }
    QNInputTextFieldView* academyView() const { return m_academyView; }
    QNInputTextFieldView* highschoolView() const { return m_highschoolView; }
    UIButton* searchButton() const { return m_searchButton; }
    // The picker or list while it shows over this screen.
    UIViewController* shownPicker() const
    {
        return m_shownPicker && m_shownPicker->parentViewController() == this ? m_shownPicker.data() : nullptr;
    }

private:
    FindFriendMainViewController() = default;
    friend class ZqBaseViewController;

    // Lays a picker over the bar and the form as a child.
    void present(UIViewController* picker);
    SelectInfoPopViewController* makeList(const std::shared_ptr<SelectInfoChoice>& choice, qreal top,
                                          const QString& title, qint64 type, const QVariantList& entries);
    void searchAnswered(bool success, const QString& error, const QList<FindFriendResultModel>& people,
                        qsizetype pageCount, const FindFriendRequestPram& param);

    QList<QNSectionDataModel> m_provinceDatas;
    std::shared_ptr<RegionPickerRows> m_regionRows;
    const std::shared_ptr<SelectInfoChoice> m_classChoice = std::make_shared<SelectInfoChoice>();
    const std::shared_ptr<SelectInfoChoice> m_academyChoice = std::make_shared<SelectInfoChoice>();
    // Read once in the background.
    std::optional<QVariantList> m_academyDatas;
    QString m_selectedGradeData;
    SchoolModel m_selectedAcademyModel;
    std::optional<SchoolModel> m_selectedHighschoolModel;
    QNNodePtr m_selectedNode;
    bool m_selectedFromList = false;
    bool m_overlayMade = false;
    HTTPRequestOperation::Ptr m_afNetOperation;
    // The last picker laid over this screen; one that left is deleted soon after.
    QPointer<UIViewController> m_shownPicker;
    QNInputTextFieldView* m_sexView = nullptr;         // owned by the scroll view
    QNInputTextFieldView* m_hometownView = nullptr;    // owned by the scroll view
    QNInputTextFieldView* m_classView = nullptr;       // owned by the scroll view
    QNInputTextFieldView* m_academyView = nullptr;     // owned by the scroll view
    QNInputTextFieldView* m_highschoolView = nullptr;  // owned by the scroll view
    UIButton* m_searchButton = nullptr;                // owned by the scroll view
};
