#pragma once

#include <string>

namespace pc {

class RectTransform;
class Text;

/// Adds to `rect` the white text the stand-in ad screens print, which lets touches through to
/// the widgets under it.
Text* AddOverlayText(RectTransform* rect, std::string text, float fontSize);

} // namespace pc
