/*
 * Builds a case from its record, with camera index 5 when none is given, or null on failure.
 */
#include "game/flow/FeelStageCase.h"

namespace pc {

std::shared_ptr<FeelStageCase> FeelStageCase::Decode(RecordReader& reader) {
    auto feel = std::make_shared<FeelStageCase>();
    feel->caseId = reader.Field<int>("caseId");
    feel->vcamIndex = reader.Optional<int>("vcamIndex", 5);
    return reader.ok() ? feel : nullptr;
}

} // namespace pc
