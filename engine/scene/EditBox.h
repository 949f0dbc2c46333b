// A one-line text input field: a stretchable (nine-slice) background, the text or its
// placeholder in an outline-font label, and a delegate told about editing. Typing reaches the
// box from the front-end through the focused box (getFocused / insertText / deleteBackward /
// sendReturn); a tap on the box focuses it (a touch that begins and ends on it, where it is
// when the touch ends, so dragging a list of boxes focuses none), a touch elsewhere ends
// editing.
#pragma once

#include <string>

#include "engine/assets/SpriteFrame.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace eng {

class EditBox;
class EventListenerTouchOneByOne;
class EventListenerKeyboard;

class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    // The return key while the box is focused.
    virtual void editBoxReturn(EditBox* box) = 0;
};

class EditBox : public Node {
  public:
    // NUMERIC and DECIMAL accept digits, sign and decimal point; PHONE_NUMBER also spaces,
    // parentheses, '*' and '#'. The others accept any text on one line.
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO };

    // background: an image file or a sprite-frame name, drawn nine-sliced over `size` (caps
    // of a third of the image). A missing background logs and leaves the box unfilled.
    static EditBox* create(const Size& size, const std::string& background);

    EditBox();
    bool initWithSizeAndBackground(const Size& size, const std::string& background);

    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& text);

    void setFont(const std::string& fontFile, float size);
    void setFontName(const std::string& fontFile) { setFont(fontFile, _fontSize); }
    void setFontSize(float size) { setFont(_fontFile, size); }
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color)); }
    void setFontColor(const Color4B& color);
    void setPlaceholderFont(const std::string& fontFile, float size);
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color)); }
    void setPlaceholderFontColor(const Color4B& color);

    // Characters (code points); 0 or less: no limit. Applies to typed text.
    void setMaxLength(int maxLength) { _maxLength = maxLength; }
    void setInputMode(InputMode mode) { _inputMode = mode; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }

    // Not owned; must outlive the box or be cleared.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }

    // ---- Input (front-end and tests) --------------------------------------------------
    static EditBox* getFocused();
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return getFocused() == this; }
    // Typed text: characters the input mode refuses and those past the maximum length are
    // dropped. Returns whether anything was added.
    bool insertText(const std::string& utf8);
    void deleteBackward();
    // Tells the delegate about the return key, then ends editing.
    void sendReturn();

    // The label showing the text or the placeholder.
    Label* getDisplayLabel() const { return _label; }
    bool isShowingPlaceholder() const { return _text.empty(); }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void onExit() override;
    const char* getDescription() const override { return "EditBox"; }

  protected:
    ~EditBox() override;

  private:
    bool accepts(char32_t c) const;
    void refreshLabel();

    std::string _text, _placeholder;
    std::string _fontFile, _placeholderFontFile;
    float _fontSize = 20, _placeholderFontSize = 20;
    Color4B _fontColor = Color4B::WHITE, _placeholderColor = Color4B::GRAY;
    int _maxLength = 0;
    InputMode _inputMode = InputMode::ANY;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* _delegate = nullptr;
    Label* _label = nullptr;  // child
    RefPtr<SpriteFrame> _background;
};

}  // namespace eng
