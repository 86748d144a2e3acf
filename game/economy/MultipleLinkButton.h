#pragma once

#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/UnderlineProperty.h"

namespace pc {

class Button;
class Text;
class UiImage;
struct TextLayout;

/// Turns the text of its object into a link: every line is underlined in the text's colour, a
/// click runs ClickEvent, and the underlines dim while the text is held. The underlines are
/// rebuilt whenever the text's character count changes.
class MultipleLinkButton : public Component {
public:
    const std::function<void()>& ClickEvent() const { return _clickEvent; }
    void SetClickEvent(std::function<void()> clickEvent) { _clickEvent = std::move(clickEvent); }

    /// One record per line of the text, in line order.
    std::vector<UnderlineProperty> GetUnderlinePropertys() const;
    /// Replaces the underlines (the text's child objects) with one per record.
    void CreateUnderLines(const std::vector<UnderlineProperty>& list);
    /// The width of the line that starts at character `idx`: from its cursor to the last
    /// character's cursor before the next line (or to the end cursor on the last line).
    static float GetWidth(int idx, const std::vector<glm::vec2>& cursors);
    /// The pivot an underline takes for the text's alignment.
    static glm::vec2 GetTextAnchorPivot(TextAnchor anchor);

    const std::vector<Ref<UiImage>>& lines() const { return _lines; }

    /// Each underline's alpha while the text is held, as a share of its own.
    static constexpr float kPressedAlpha = 0.7f;

protected:
    void Start() override;
    void Update() override;

private:
    TextLayout Layout() const;
    /// Multiplies the alpha of every underline's pixels.
    void ScaleAlpha(float factor);

    Ref<Text> _text;
    Ref<Button> _button;
    int _curCharacterCount = 0;
    std::vector<Ref<UiImage>> _lines;
    std::function<void()> _clickEvent;
    bool _isInitUnderline = false;
    bool _dimmed = false;
};

} // namespace pc
