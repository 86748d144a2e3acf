#include "common/EngineTest.h"
#include "engine/ui/CanvasGroup.h"

namespace pc::test {
namespace {

class LookupPlainProbe : public Component {};
class LookupFinalProbe final : public Component {};

using GetComponentTest = EngineTest;

// A final class is matched by its exact type: the engine's own and one local to this file are
// found, each as itself only.
TEST_F(GetComponentTest, AFinalComponentIsFoundByItsTypeAndNoOther) {
    GameObject* object = GameObject::Create("Holder");
    auto* plain = object->AddComponent<LookupPlainProbe>();
    EXPECT_EQ(object->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(object->GetComponent<LookupFinalProbe>(), nullptr);

    auto* group = object->AddComponent<CanvasGroup>();
    auto* local = object->AddComponent<LookupFinalProbe>();
    EXPECT_EQ(object->GetComponent<CanvasGroup>(), group);
    EXPECT_EQ(object->GetComponent<LookupFinalProbe>(), local);
    EXPECT_EQ(object->GetComponent<LookupPlainProbe>(), plain);
    EXPECT_EQ(object->GetComponents<LookupFinalProbe>(), std::vector<LookupFinalProbe*>{local});
}

} // namespace
} // namespace pc::test
