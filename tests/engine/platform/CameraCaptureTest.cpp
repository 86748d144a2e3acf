#include "engine/platform/CameraCapture.h"
#include "common/EngineTest.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace pc::test {
namespace {

class CameraCaptureTest : public EngineTest {};

// An orthographic camera five units tall looking at a one-unit red quad: on a 160-pixel-high
// target the quad is 32 pixels square in the middle, over clear pixels.
TEST_F(CameraCaptureTest, DrawsTheCamerasViewIntoTheTarget) {
    Camera* camera = GameObject::Create("photo camera")->AddComponent<Camera>();
    camera->orthographic = true;
    camera->lens.orthographicSize = 2.5f;
    camera->transform()->SetPosition({0, 0, -5});
    auto* quad = GameObject::Create("quad")->AddComponent<MeshRenderer>();
    auto material = Material::Create("Unlit");
    auto texture = Texture2D::Create(4, 4);
    texture->Fill(Color(1, 0, 0));
    texture->Apply();
    material->SetMainTexture(texture);
    quad->SetMaterial(material);

    auto target = RenderTexture::Create(90, 160);
    ASSERT_TRUE(CameraCapture::RenderToTexture(*camera, *target));
    const Texture2D& pixels = *target->texture();
    EXPECT_EQ(pixels.GetPixel(45, 80), Color(1, 0, 0));
    EXPECT_EQ(pixels.GetPixel(45, 80 + 14), Color(1, 0, 0)) << "the quad is 32 pixels tall";
    EXPECT_EQ(pixels.GetPixel(45, 80 + 18), Color::clear());
    EXPECT_EQ(pixels.GetPixel(2, 2), Color::clear());
    EXPECT_TRUE(texture->dirtyRect()) << "the screen's renderer still has to upload it";
}

} // namespace
} // namespace pc::test
