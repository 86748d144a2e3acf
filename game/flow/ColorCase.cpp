#include "game/flow/ColorCase.h"

#include "game/flow/ColorField.h"

namespace pc {

// An empty palette counts as a failure, because levels pick colours from it by index.
std::shared_ptr<ColorCase> ColorCase::Decode(RecordReader& reader) {
    auto palette = std::make_shared<ColorCase>();
    palette->colors = ColorListField(reader, "colors");
    if (reader.ok() && palette->colors.empty()) {
        reader.Problem("'colors' holds no colour");
    }
    return reader.ok() ? palette : nullptr;
}

} // namespace pc
