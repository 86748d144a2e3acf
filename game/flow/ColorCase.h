#pragma once

#include <memory>
#include <vector>

#include "engine/assets/RecordReader.h"
#include "engine/base/Asset.h"
#include "engine/math/Color.h"

namespace pc {

/// The yarn palette ("ColorCase/ColorCase1"); levels name its colours by index.
class ColorCase : public Asset {
public:
    /// Null (with the reader's problem noted) when the record is unusable or has no colour.
    static std::shared_ptr<ColorCase> Decode(RecordReader& reader);

    std::vector<Color> colors;
};

} // namespace pc
