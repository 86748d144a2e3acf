/*
 * Checks how the store turns files in a content folder, and templates registered in code, into
 * typed assets. The fixture points the engine's store at a temporary folder, registers decoders
 * for two record types and writes a tiny picture. The tests then add the files they need and ask
 * for them by path without the extension. A request that cannot be met yields null, and the log
 * tells whether that counts as an error.
 */
#include <fstream>

#include "common/EngineTest.h"
#include "common/ProgramRun.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Wav.h"
#include "engine/image/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Template.h"

namespace pc::test {
namespace {

// Has one field of each kind the reader is tested on: required, optional with a fallback, and a
// texture named by its path.
struct Swatch : Asset {
    std::string label;
    int size = 0;
    std::shared_ptr<Texture2D> picture;
};

// A second record type, for asking for a record as something it is not.
struct Palette : Asset {
    int colours = 0;
};

class ResourceStoreTest : public EngineTest {
protected:
    void SetUp() override {
        store().SetContentFolder(dir.path());
        store().RegisterRecord<Swatch>("Swatch", [](RecordReader& reader) {
            auto swatch = std::make_shared<Swatch>();
            swatch->label = reader.Field<std::string>("label");
            // The fallback is for an absent field only; a size of the wrong type still fails the
            // record.
            swatch->size = reader.Optional<int>("size", 4);
            swatch->picture = reader.Texture("picture");
            return swatch;
        });
        store().RegisterRecord<Palette>("Palette", [](RecordReader& reader) {
            auto palette = std::make_shared<Palette>();
            palette->colours = reader.Field<int>("colours");
            return palette;
        });
        // One row of two pixels, opaque red and then blue with alpha 128. Differing pixels reveal
        // a swapped order, and the partial alpha shows that it survives decoding.
        Image image{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
        Write("Art/dot.png", Png::Encode(image));
    }

    ResourceStore& store() { return engine.resources(); }

    void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        // Opening a file for writing does not create its folders, so they are made first.
        std::filesystem::create_directories(std::filesystem::path(dir / path).parent_path());
        std::ofstream(dir / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& path, const std::string& text) {
        Write(path, std::vector<uint8_t>(text.begin(), text.end()));
    }

    TempDir dir;
};

// The same path serves as a texture or a sprite, depending on the type asked for. The static
// Resources call finds the content set on this engine's store.
TEST_F(ResourceStoreTest, LoadsTexturesAndSpritesFromPng) {
    auto texture = store().Load<Texture2D>("Art/dot");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->name(), "dot");
    EXPECT_EQ(texture->GetPixel(1, 0), Color::FromBytes(0, 0, 255, 128));

    auto sprite = Resources::Load<Sprite>("Art/dot");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->width(), 2);
}

// The 22050 samples last 0.5 s in PcmData's default format, or 44100 a second. Asking for the base
// type Asset accepts whatever kind of file is there, while asking for a texture gives null.
TEST_F(ResourceStoreTest, LoadsSoundClipsFromWav) {
    PcmData pcm;
    pcm.samples.assign(22050, 0.25f);
    Write("Sound/click.wav", WriteWav(pcm));
    auto clip = store().Load<AudioClip>("Sound/click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_NEAR(clip->length(), 0.5, 1e-6);
    EXPECT_TRUE(std::dynamic_pointer_cast<AudioClip>(store().Load<Asset>("Sound/click")));
    EXPECT_FALSE(store().Load<Texture2D>("Sound/click"));
}

TEST_F(ResourceStoreTest, DecodesTypedRecordsWithTheirTextures) {
    Write("Cases/Red.json", R"({"type": "Swatch", "label": "red", "picture": "Art/dot"})");
    auto swatch = store().Load<Swatch>("Cases/Red");
    ASSERT_TRUE(swatch);
    EXPECT_EQ(swatch->label, "red");
    EXPECT_EQ(swatch->size, 4) << "an optional field takes its fallback";
    ASSERT_TRUE(swatch->picture);

    EXPECT_FALSE(store().Load<Palette>("Cases/Red")) << "a record of another type yields nothing";
    EXPECT_FALSE(store().Load<Texture2D>("Cases/Red"));
    EXPECT_TRUE(std::dynamic_pointer_cast<Swatch>(store().Load<Asset>("Cases/Red")));
}

/// A light read of a swatch record: its label alone, no texture.
struct SwatchLabel : Asset {
    std::string label;
};

// Two asset types are registered under one record name, and the requested C++ type picks the
// decoder. This lets a caller read part of a record without loading what the rest refers to.
TEST_F(ResourceStoreTest, ALightReadDecodesTheSameRecordsWithItsOwnDecoder) {
    int lightReads = 0;
    store().RegisterRecord<SwatchLabel>("Swatch", [&lightReads](RecordReader& reader) {
        ++lightReads;
        auto label = std::make_shared<SwatchLabel>();
        label->label = reader.Field<std::string>("label");
        return label;
    });
    // No such picture exists, which matters only to the decoder that asks for it.
    Write("Cases/Blue.json", R"({"type": "Swatch", "label": "blue", "picture": "Art/none"})");

    auto light = store().Load<SwatchLabel>("Cases/Blue");
    ASSERT_TRUE(light) << "the light read does not need the missing picture";
    EXPECT_EQ(light->label, "blue");
    EXPECT_FALSE(store().Load<Swatch>("Cases/Blue")) << "the whole read still needs it";
    EXPECT_FALSE(store().Load<SwatchLabel>("Cases/Red")) << "nothing there";
    Write("Cases/Few.json", R"({"type": "Palette", "colours": 3})");
    EXPECT_FALSE(store().Load<SwatchLabel>("Cases/Few")) << "a record of another type";

    Write("Cases/Red.json", R"({"type": "Swatch", "label": "red", "picture": "Art/dot"})");
    EXPECT_TRUE(std::dynamic_pointer_cast<Swatch>(store().Load<Asset>("Cases/Red")))
        << "an untyped request decodes with the type registered first";
    // Only the first light request reached this decoder. The missing file, the Palette record and
    // the untyped request did not.
    EXPECT_EQ(lightReads, 1);
}

// The file's text and a part of the message that its failure must log.
struct BadRecord {
    const char* json;
    const char* logged;
};

class ResourceStoreBadRecordTest : public ResourceStoreTest,
                                   public ::testing::WithParamInterface<BadRecord> {};

// The log has to name both the reason and the record's path, so that the file can be found from
// the message alone.
TEST_P(ResourceStoreBadRecordTest, YieldsNothingAndSaysWhy) {
    Write("Cases/Bad.json", GetParam().json);
    EXPECT_FALSE(store().Load<Swatch>("Cases/Bad"));
    EXPECT_TRUE(Log::Contains(GetParam().logged, LogLevel::Error)) << GetParam().json;
    EXPECT_TRUE(Log::Contains("Cases/Bad", LogLevel::Error));
}

// Covers a missing field, a field of the wrong type, a texture that is not there, a bad optional
// field, a record without a type, text that breaks off, and valid JSON that is not an object.
INSTANTIATE_TEST_SUITE_P(
    Records, ResourceStoreBadRecordTest,
    ::testing::Values(
        BadRecord{R"({"type": "Swatch", "picture": "Art/dot"})", "'label' is missing"},
        BadRecord{R"({"type": "Swatch", "label": 3, "picture": "Art/dot"})",
                  "'label' has the wrong type"},
        BadRecord{R"({"type": "Swatch", "label": "x", "picture": "Art/none"})",
                  "texture 'Art/none'"},
        BadRecord{R"({"type": "Swatch", "label": "x", "size": "big", "picture": "Art/dot"})",
                  "'size' has the wrong type"},
        BadRecord{R"({"label": "x"})", "no \"type\""},
        BadRecord{R"({"type": "Swatch", "label": )", "not a JSON object"},
        BadRecord{R"([1, 2])", "not a JSON object"}));

TEST_F(ResourceStoreTest, MissingDamagedAndUnsafePathsYieldNothing) {
    EXPECT_FALSE(store().Load<Texture2D>("Art/missing"));
    EXPECT_TRUE(Log::Lines().empty()) << "a path that holds nothing is not an error here";

    // The file starts with the PNG signature but has no valid data after it. Unlike a missing
    // file, a damaged one is logged as an error.
    Write("Art/broken.png", std::string("\x89PNG\r\n\x1a\n garbage"));
    EXPECT_FALSE(store().Load<Texture2D>("Art/broken"));
    EXPECT_TRUE(Log::Contains("Texture 'Art/broken' is damaged", LogLevel::Error));

    // Paths are judged by their form, not by where they end up: Art/../Art/dot would lead to a
    // picture that exists, and still yields nothing.
    for (const char* path : {"../etc/passwd", "/Art/dot", "Art/../Art/dot", "Art//dot", ""}) {
        EXPECT_FALSE(store().Load<Texture2D>(path)) << path;
    }
    // A name longer than the file system allows cannot be there either.
    const std::string tooLong = "Art/" + std::string(300, 'x');
    EXPECT_FALSE(store().Load<Texture2D>(tooLong));
    EXPECT_FALSE(store().Load<Asset>(tooLong));
}

// Two requests for the unregistered type leave one line in the log, about the first path. The
// Swatch load after them still works and adds no line.
TEST_F(ResourceStoreTest, ARequestForATypeNobodyRegisteredNamesItOnce) {
    struct Unregistered : Asset {};
    Write("Cases/Red.json", R"({"type": "Swatch", "label": "red", "picture": "Art/dot"})");
    EXPECT_FALSE(store().Load<Unregistered>("Cases/Red"));
    EXPECT_FALSE(store().Load<Unregistered>("Cases/Blue"));
    EXPECT_TRUE(store().Load<Swatch>("Cases/Red"));
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
    // The type's full name contains the test class that GoogleTest generates, so the message is
    // checked in two parts around it.
    EXPECT_NE(Log::Lines()[0].text.find("Resource 'Cases/Red' was asked for as "
                                        "pc::test::(anonymous namespace)::ResourceStoreTest_"),
              std::string::npos)
        << Log::Lines()[0].text;
    EXPECT_NE(Log::Lines()[0].text.find("::Unregistered, a record type nobody registered"),
              std::string::npos)
        << Log::Lines()[0].text;
}

// Templates share one set of paths with the files. They load like any other resource but yield
// null when asked for as a texture.
TEST_F(ResourceStoreTest, TemplatesLoadByPathAndAreListedWithTheFiles) {
    engine.templates().Register("UI/Panel/Gallery", Template("Gallery", [](GameObject&) {}));
    auto gallery = Resources::Load<Template>("UI/Panel/Gallery");
    ASSERT_TRUE(gallery);
    EXPECT_EQ(Instantiate(*gallery)->name(), "Gallery");
    EXPECT_FALSE(store().Load<Texture2D>("UI/Panel/Gallery"));

    // This record lacks its required label and is listed all the same, since listing does not
    // depend on whether a record decodes. The paths come back sorted and without extensions.
    Write("Cases/Red.json", R"({"type": "Swatch"})");
    EXPECT_EQ(store().ListContent(),
              (std::vector<std::string>{"Art/dot", "Cases/Red", "UI/Panel/Gallery"}));
}

} // namespace
} // namespace pc::test
