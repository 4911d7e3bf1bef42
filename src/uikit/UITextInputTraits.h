#pragma once

enum class UIReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };
enum class UIKeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress, DecimalPad };
enum class UITextAutocapitalizationType { None, Words, Sentences, AllCharacters };
enum class UITextAutocorrectionType { Default, No, Yes };
enum class UIKeyboardAppearance { Default, Dark, Light };

// What a text input asks of the keyboard. The simulated keyboard shows the return key's
// title; the other traits are kept for the screens that read them back.
class UITextInputTraits {
public:
    virtual ~UITextInputTraits() = default;

    UIReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(UIReturnKeyType type) { m_returnKeyType = type; }
    UIKeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(UIKeyboardType type) { m_keyboardType = type; }
    UITextAutocapitalizationType autocapitalizationType() const { return m_autocapitalization; }
    void setAutocapitalizationType(UITextAutocapitalizationType type) { m_autocapitalization = type; }
    UITextAutocorrectionType autocorrectionType() const { return m_autocorrection; }
    void setAutocorrectionType(UITextAutocorrectionType type) { m_autocorrection = type; }
    UIKeyboardAppearance keyboardAppearance() const { return m_appearance; }
    void setKeyboardAppearance(UIKeyboardAppearance appearance) { m_appearance = appearance; }
    bool enablesReturnKeyAutomatically() const { return m_enablesReturnKeyAutomatically; }
    void setEnablesReturnKeyAutomatically(bool enables) { m_enablesReturnKeyAutomatically = enables; }
    bool isSecureTextEntry() const { return m_secureTextEntry; }
    virtual void setSecureTextEntry(bool secure) { m_secureTextEntry = secure; }

private:
    UIReturnKeyType m_returnKeyType = UIReturnKeyType::Default;
    UIKeyboardType m_keyboardType = UIKeyboardType::Default;
    UITextAutocapitalizationType m_autocapitalization = UITextAutocapitalizationType::Sentences;
    UITextAutocorrectionType m_autocorrection = UITextAutocorrectionType::Default;
    UIKeyboardAppearance m_appearance = UIKeyboardAppearance::Default;
    bool m_enablesReturnKeyAutomatically = false;
    bool m_secureTextEntry = false;
};
