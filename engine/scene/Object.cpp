/*
 * Registers each object with the current context's registry while it lives; construction needs a
 * current context, whereas destruction and handle lookup also cope with none.
 */
#include "engine/scene/Object.h"

#include "engine/scene/Ref.h"
#include "engine/scene/SceneContext.h"

namespace pc {

Object::Object() : handle_(SceneContext::Current().objects().Register(this)) {}

Object::~Object() {
    if (SceneContext* context = SceneContext::TryCurrent()) {
        context->objects().Unregister(handle_);
    }
}

Object* ResolveHandle(ObjectHandle handle) {
    SceneContext* context = SceneContext::TryCurrent();
    return context ? context->objects().Resolve(handle) : nullptr;
}

} // namespace pc
