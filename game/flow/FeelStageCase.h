#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/assets/RecordReader.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace pc {

/// One display object of the feel stage.
class FeelStageCase : public Asset {
public:
    /// Null (with the reader's problem noted) when the record is unusable.
    static std::shared_ptr<FeelStageCase> Decode(RecordReader& reader);

    int caseId = 0;
    /// The virtual camera that frames the object.
    int vcamIndex = 5;
    /// The object the rug is shown on; set by the scene that places it, empty in a record.
    Ref<Transform> exhibitItem;
};

} // namespace pc
