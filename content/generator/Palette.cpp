#include "content/generator/Palette.h"

namespace pc::content {

// Tuned so that any two yarns stay apart in lightness or hue under the common red-green colour
// deficiencies as well as to normal sight (CIELAB distance 12 or more in all three views).
const std::array<Rgb, kYarnCount>& YarnColours() {
    static const std::array<Rgb, kYarnCount> colours{{
        {255, 250, 240}, {52, 50, 62},    {194, 29, 64},   {251, 114, 95},  {248, 148, 45},
        {255, 209, 54},  {253, 232, 150}, {168, 214, 86},  {69, 179, 103},  {25, 94, 53},
        {136, 179, 140}, {36, 145, 140},  {153, 217, 255}, {48, 112, 192},  {40, 54, 112},
        {188, 159, 227}, {113, 68, 156},  {229, 165, 192}, {232, 76, 142},  {241, 187, 181},
        {85, 53, 25},    {188, 121, 53},  {232, 201, 158}, {136, 147, 177}, {207, 225, 231},
        {154, 53, 95},
    }};
    return colours;
}

} // namespace pc::content
