/*
 * Finds the current context and shuts its parts down in order, with the flush last so that
 * destroys queued by the earlier steps are still carried out.
 */
#include "engine/scene/SceneContext.h"

#include "engine/base/CurrentInstance.h"

namespace pc {

SceneContext& SceneContext::Current() {
    return CurrentInstance<SceneContext>::Get();
}

SceneContext* SceneContext::TryCurrent() {
    return CurrentInstance<SceneContext>::TryGet();
}

void SceneContext::DestroyAll() {
    scenes_.UnloadAll();
    routines_.Clear();
    lifecycle_.FlushDestroys();
}

} // namespace pc
