#include "app/ProgramRenderer.h"

#include <fstream>
#include <iterator>

#include "common/EngineTest.h"
#include "common/ProgramRun.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace pc::test {
namespace {

class ProgramRendererTest : public EngineTest {
protected:
    ProgramRendererTest() {
        auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->isMain = true;
        camera->transform()->SetPosition({0, 0, -2});
        auto* quad = GameObject::Create("quad")->AddComponent<MeshRenderer>();
        material = Material::Create("Unlit");
        quad->SetMaterial(material);
    }

    /// The colour at the middle of a screenshot taken now.
    std::array<uint8_t, 3> MiddleOfShot() {
        std::string path = dir / "shot.png";
        EXPECT_TRUE(renderer.WriteScreenshot(path));
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        PngDecoded shot = Png::Decode(bytes);
        if (!shot.ok()) {
            ADD_FAILURE() << shot.error;
            return {};
        }
        size_t middle =
            (static_cast<size_t>(shot.image.height / 2) * shot.image.width + shot.image.width / 2) *
            4;
        return {shot.image.rgba[middle], shot.image.rgba[middle + 1], shot.image.rgba[middle + 2]};
    }

    TempDir dir;
    std::shared_ptr<Material> material;
    ProgramRenderer renderer{engine};
};

// Without a window nothing is projected or drawn between frames, yet a screenshot shows the
// world as it stands; a window's frame is made at every frame.
TEST_F(ProgramRendererTest, TheFrameIsMadeForAScreenshotOrAWindowOnly) {
    material->SetColor(Color(1, 0, 0, 1));
    Frames(2);
    EXPECT_TRUE(renderer.frame().items.empty());
    EXPECT_EQ(MiddleOfShot(), (std::array<uint8_t, 3>{255, 0, 0}));

    material->SetColor(Color(0, 0, 1, 1));
    Frames(1);
    EXPECT_EQ(MiddleOfShot(), (std::array<uint8_t, 3>{0, 0, 255}));

    renderer.FillEveryFrame();
    Frames(1);
    EXPECT_FALSE(renderer.frame().items.empty());
}

} // namespace
} // namespace pc::test
