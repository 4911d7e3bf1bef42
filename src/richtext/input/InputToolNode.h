#pragma once

#include <QPointer>

class InputMainPanel;
class UIButton;
class UIImageView;

// One control of a tool bar and, for a button that opens a board, that board. A node is not a
// view: the tool bar adds its control to itself and places it. The node keeps its board for
// the tool bar's life (the input panel only holds the board that shows).
class InputToolNode {
public:
    InputToolNode() = default;
    virtual ~InputToolNode();
    InputToolNode(const InputToolNode&) = delete;
    InputToolNode& operator=(const InputToolNode&) = delete;

    InputMainPanel* mainPanel() const { return m_mainPanel; }
    // Owned: deleted with the node unless it shows in a panel then (the panel deletes it).
    void setMainPanel(InputMainPanel* board) { m_mainPanel = board; }

private:
    QPointer<InputMainPanel> m_mainPanel;
};

// A plain button node with images; its button keeps a flexible top margin.
class InputToolButtonNode : public InputToolNode {
public:
    UIButton* button() const { return m_button; }

protected:
    // Creates the button with its image, and the highlighted image when given.
    void initButton(const QString& image, const QString& highlighted = {});

private:
    UIButton* m_button = nullptr; // owned by the tool bar once added
};

class InputToolAudioNode : public InputToolButtonNode {
public:
    InputToolAudioNode();
    UIButton* audioButton() const { return button(); }
};

class InputToolKeyboardNode : public InputToolButtonNode {
public:
    InputToolKeyboardNode();
    UIButton* keyboardButton() const { return button(); }
};

class InputToolSmileyNode : public InputToolButtonNode {
public:
    InputToolSmileyNode();
    UIButton* smileyButton() const { return button(); }
};

class InputToolMoreFunctionNode : public InputToolButtonNode {
public:
    InputToolMoreFunctionNode();
    UIButton* moreFunctionButton() const { return button(); }
};

class InputToolPictureNode : public InputToolButtonNode {
public:
    InputToolPictureNode();
    UIButton* pictureButton() const { return button(); }
};

class InputToolCameraNode : public InputToolButtonNode {
public:
    InputToolCameraNode();
    UIButton* cameraButton() const { return button(); }
};

class InputToolAtFriendNode : public InputToolButtonNode {
public:
    InputToolAtFriendNode();
    UIButton* atFriendButton() const { return button(); }
};

// The hold-to-talk button.
class InputToolRecordNode : public InputToolNode {
public:
    InputToolRecordNode();
    UIButton* recordButton() const { return m_recordButton; }

private:
    UIButton* m_recordButton; // owned by the tool bar once added
};

// The stretchable frame around the text field.
class InputToolTextViewBackgroundNode : public InputToolNode {
public:
    InputToolTextViewBackgroundNode();
    UIImageView* textViewBackground() const { return m_textViewBackground; }

private:
    UIImageView* m_textViewBackground; // owned by the tool bar once added
};
