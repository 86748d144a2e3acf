/*
 * Appends each entry with the current frame count, so the list stays in call order.
 */
#include "sdk/SdkJournal.h"

#include "engine/scene/Time.h"

namespace pc {

void SdkJournal::Record(std::string service, std::string call) {
    calls_.push_back({Time::frameCount(), std::move(service), std::move(call)});
}

} // namespace pc
