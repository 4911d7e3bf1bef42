#pragma once

#include "richtext/input/InputMainPanel.h"

#include <memory>
#include <vector>

class UIButton;

// What the more-function board reports to its tool bar.
class InputMoreFunctionDelegate {
public:
    virtual ~InputMoreFunctionDelegate() = default;
    // 1 take photo, 2 send picture, 4 mention.
    virtual void onClickMoreFunctionButtonWithType(unsigned type) = 0;
};

// One item of the board: a button with an icon over its title.
class InputMoreFunctionNode {
public:
    virtual ~InputMoreFunctionNode() = default;
    InputMoreFunctionNode(const InputMoreFunctionNode&) = delete;
    InputMoreFunctionNode& operator=(const InputMoreFunctionNode&) = delete;

    InputMoreFunctionDelegate* delegate() const { return m_delegate; }
    void setDelegate(InputMoreFunctionDelegate* delegate) { m_delegate = delegate; }
    UIButton* moreFunctionNodeButton() const { return m_moreFunctionNodeButton; }
    unsigned moreFunctionType() const { return m_moreFunctionType; }

    void onClickMoreFunctionNodeButton(UIButton* button);

protected:
    // Builds the item of the type with its icon (drawn at 50 x 50) and title.
    InputMoreFunctionNode(unsigned type, const QString& image, const QString& title);

private:
    void setMoreFunctionNodeButtonEdgeInsets(qreal imageWidth);

    InputMoreFunctionDelegate* m_delegate = nullptr; // not owned
    UIButton* m_moreFunctionNodeButton = nullptr;    // owned by the board once added
    unsigned m_moreFunctionType = 0;
};

class InputMoreFunctionTakePhotoNode : public InputMoreFunctionNode {
public:
    InputMoreFunctionTakePhotoNode();
};

class InputMoreFunctionSelectPhotoNode : public InputMoreFunctionNode {
public:
    InputMoreFunctionSelectPhotoNode();
};

class InputMoreFunctionAtFriendNode : public InputMoreFunctionNode {
public:
    InputMoreFunctionAtFriendNode();
};

// The board of further functions: items chosen by type bits (1 take photo, 2 send picture,
// 4 mention), four to a row.
class InputMoreFunctionMainPanel : public InputMainPanel {
public:
    enum TypeBit : unsigned { TakePhoto = 1, SelectPhoto = 2, AtFriend = 4 };

    InputMoreFunctionMainPanel(const QRectF& frame, unsigned type);

    InputMoreFunctionDelegate* delegate() const { return m_delegate; }
    void setDelegate(InputMoreFunctionDelegate* delegate);
    unsigned moreFunctionType() const { return m_moreFunctionType; }
    const std::vector<std::unique_ptr<InputMoreFunctionNode>>& moreFunctionArray() const { return m_moreFunctionArray; }
    // The first item of the type, or none.
    InputMoreFunctionNode* getMoreFunctionNodeWithType(unsigned type) const;

private:
    InputMoreFunctionDelegate* m_delegate = nullptr; // not owned
    unsigned m_moreFunctionType = 0;
    std::vector<std::unique_ptr<InputMoreFunctionNode>> m_moreFunctionArray;
};
