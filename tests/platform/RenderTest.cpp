/*
 * Checks how pictures are read from JSON into a library and how sprites and labels measure in a
 * scene. The library tests feed literal JSON to a fresh PictureLibrary and compare the stored
 * pictures, or the exact error text when the JSON is refused. The bounds tests share a fixture
 * that installs a library on the harness's engine and then loads an empty scene; they add objects
 * there and compare world rectangles worked out by hand. A sprite refers to its picture by name,
 * so its native size and pivot come from that installed library.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "support/Harness.h"

namespace {

using platform::Picture;
using platform::PictureLibrary;
using platform::PictureShape;
using platform::Rect;
using platform::SpriteRenderer;
using platform::Vec2;

// Compares corner by corner with a small tolerance, since bounds come from float arithmetic such
// as 1 - 0.8 × 2 / 2, which need not land exactly on 0.2.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-5f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-5f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-5f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-5f);
}

TEST(PictureLibrary, ReadsAuthoredPicturesWithDefaultsForWhatIsLeftOut) {
    PictureLibrary library;
    library.LoadJson(R"({"pictures": [
        {"name": "BlockTier1", "shape": "RoundedRectangle", "size": [0.8, 0.7],
         "color": [1, 0.5, 0.25, 1], "cornerRadius": 0.12},
        {"name": "Arrow", "shape": "Arrow", "pivot": [0.5, 0], "thickness": 0.1, "headLength": 0.3},
        {"name": "Pickup", "shape": "Ring", "thickness": 0.05}]})",
                     "pictures.json");
    // Names come back in alphabetical order, not in the file's order, which has BlockTier1 first.
    // The vectors are compared element by element, so the order counts.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Arrow", "BlockTier1", "Pickup"}));
    const Picture* block = library.Find("BlockTier1");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->shape, PictureShape::RoundedRectangle);
    EXPECT_EQ(block->size, (Vec2{0.8f, 0.7f}));
    EXPECT_EQ(block->color, (platform::Color{1, 0.5f, 0.25f, 1}));
    EXPECT_FLOAT_EQ(block->cornerRadius, 0.12f);
    // The block gives no pivot, so it gets the centre.
    EXPECT_EQ(block->pivot, (Vec2{0.5f, 0.5f}));
    const Picture* arrow = library.Find("Arrow");
    ASSERT_NE(arrow, nullptr);
    // The arrow gives no size, so it gets 1 by 1.
    EXPECT_EQ(arrow->size, (Vec2{1, 1}));
    EXPECT_EQ(arrow->pivot, (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(arrow->headLength, 0.3f);
    EXPECT_EQ(library.Find("Missing"), nullptr);
}

TEST(PictureLibrary, AFileOfOtherThingsKeepsItsOtherFieldsButNotUnknownPictureFields) {
    // A character's file brings its pictures beside its skeleton.
    PictureLibrary library;
    library.LoadJson(R"({"bones": [], "pictures": [{"name": "A", "shape": "Circle"}]})", "Character0.json");
    EXPECT_NE(library.Find("A"), nullptr);
    // One misspelt key inside a picture refuses the load, although the "bones" beside the list is
    // accepted.
    EXPECT_THROW(
        library.LoadJson(R"({"bones": [], "pictures": [{"name": "B", "shape": "Circle", "sise": [1, 1]}]})",
                         "Character0.json"),
        std::runtime_error);
    EXPECT_EQ(library.Find("B"), nullptr);
}

// Takes each listed shape to its name and back. The list is written out by hand, so a new shape is
// covered once it is added here.
TEST(PictureLibrary, EveryShapeNameReadsBack) {
    for (PictureShape shape :
         {PictureShape::Rectangle, PictureShape::RoundedRectangle, PictureShape::Circle, PictureShape::Ring,
          PictureShape::Triangle, PictureShape::Arrow, PictureShape::Line, PictureShape::Speaker,
          PictureShape::SpeakerMuted, PictureShape::Star, PictureShape::Glasses, PictureShape::Bow,
          PictureShape::Beard, PictureShape::Stick}) {
        PictureShape read = PictureShape::Rectangle;
        ASSERT_TRUE(platform::ParsePictureShape(platform::PictureShapeName(shape), read));
        EXPECT_EQ(read, shape);
    }
    PictureShape unused;
    // An unknown name is reported by the return value, not by an exception.
    EXPECT_FALSE(platform::ParsePictureShape("Blob", unused));
}

struct BadJsonCase {
    std::string name;
    std::string json;
    // The whole what() text: the file, the path of the field, then the reason. Indices in the path
    // count from zero, so pictures[1] is the second picture.
    std::string message;
};

class PictureLibraryFaults : public ::testing::TestWithParam<BadJsonCase> {};

// A load takes effect whole or not at all. In the unknownShape case picture A is valid and stands
// before the faulty B, yet the library must still hold just the picture it had. LoadPicturesFile
// is stricter than LoadJson: it also refuses unknown fields at the top level, as the
// unknownTopField case shows.
TEST_P(PictureLibraryFaults, NameTheFileAndFieldAndAddNothing) {
    PictureLibrary library;
    library.Add("Kept", Picture{});
    try {
        library.LoadPicturesFile(GetParam().json, "pictures.json");
        // FAIL() records the failure and returns from the test, so the check of the names below is
        // skipped in that case.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Kept"}));
}

INSTANTIATE_TEST_SUITE_P(
    Json, PictureLibraryFaults,
    ::testing::Values(
        BadJsonCase{"notJson", "{", "pictures.json: (document): not valid JSON"},
        BadJsonCase{"noList", "{}", "pictures.json: pictures: expected an array"},
        BadJsonCase{"noName", R"({"pictures": [{"shape": "Circle"}]})",
                    "pictures.json: pictures[0].name: expected a non-empty string"},
        BadJsonCase{"unknownShape",
                    R"({"pictures": [{"name": "A", "shape": "Circle"}, {"name": "B", "shape": "Blob"}]})",
                    "pictures.json: pictures[1].shape: unknown shape 'Blob'"},
        BadJsonCase{"shortSize", R"({"pictures": [{"name": "A", "shape": "Circle", "size": [1]}]})",
                    "pictures.json: pictures[0].size: expected an array of 2 numbers"},
        BadJsonCase{"negativeSize", R"({"pictures": [{"name": "A", "shape": "Circle", "size": [1, -1]}]})",
                    "pictures.json: pictures[0].size: a size cannot be negative"},
        BadJsonCase{"textColour", R"({"pictures": [{"name": "A", "shape": "Line", "color": "red"}]})",
                    "pictures.json: pictures[0].color: expected an array of 4 numbers"},
        BadJsonCase{"textThickness", R"({"pictures": [{"name": "A", "shape": "Ring", "thickness": "1"}]})",
                    "pictures.json: pictures[0].thickness: expected a number"},
        // The configuration files refuse what they do not read; so do the pictures.
        BadJsonCase{"misspeltField", R"({"pictures": [{"name": "A", "shape": "Ring", "cornerRadus": 1}]})",
                    "pictures.json: pictures[0].cornerRadus: unknown field"},
        BadJsonCase{"unknownTopField", R"({"pictures": [], "picture": []})",
                    "pictures.json: picture: unknown field"}),
    [](const ::testing::TestParamInfo<BadJsonCase>& info) { return info.param.name; });

class SpriteBounds : public ::testing::Test {
protected:
    SpriteBounds() {
        PictureLibrary& library = PictureLibrary::Install(h.GetEngine());
        Picture block;
        block.size = {0.8f, 0.8f};
        library.Add("Block", block);
        Picture arrow;
        arrow.shape = PictureShape::Arrow;
        arrow.size = {0.3f, 1.0f};
        // A pivot of (0.5, 0) is the middle of the lower edge, so an arrow extends upwards from
        // its position.
        arrow.pivot = {0.5f, 0.0f};
        library.Add("Arrow", arrow);
        h.Load("Sprites", [](platform::Scene&) {});
    }

    // Creates an object that carries one sprite; the picture's name serves as the object's name
    // too. The name may be one the library does not hold.
    SpriteRenderer& Make(const std::string& picture, Vec2 position, Vec2 scale,
                         platform::SceneObject* parent = nullptr) {
        auto& object = h.Scene().CreateObject(picture, parent);
        object.SetPosition(position);
        object.SetScale(scale);
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.picture = picture;
        return sprite;
    }

    testing_support::Harness h;
};

// The centre pivot spreads the size evenly: 0.8 × 2 = 1.6 wide around x 1 gives 0.2 to 1.8, and
// 0.8 × 0.5 = 0.4 tall around y 2 gives 1.8 to 2.2.
TEST_F(SpriteBounds, NativeSizeTimesScaleAroundThePosition) {
    SpriteRenderer& sprite = Make("Block", {1, 2}, {2, 0.5f});
    EXPECT_EQ(sprite.PictureSize(), (Vec2{0.8f, 0.8f}));
    // The drawn size leaves the object's scale out; the scale enters in Bounds.
    EXPECT_EQ(sprite.DrawnSize(), (Vec2{0.8f, 0.8f}));
    ExpectRectNear(sprite.Bounds(), {{0.2f, 1.8f}, {1.8f, 2.2f}});
}

TEST_F(SpriteBounds, ParentScaleAndRotationCount) {
    auto& parent = h.Scene().CreateObject("Parent");
    parent.SetScale({0.5f, 0.5f});
    parent.SetRotation(90.0f);
    SpriteRenderer& sprite = Make("Block", {0, 0}, {2, 1}, &parent);
    // 0.8 × 2 × 0.5 wide and 0.8 × 1 × 0.5 tall, turned a quarter: 0.4 wide, 0.8 tall.
    ExpectRectNear(sprite.Bounds(), {{-0.2f, -0.4f}, {0.2f, 0.4f}});
}

// With the pivot on the lower edge the 2.5 of height runs from y -4 up to -1.5, while the 0.3 of
// width splits into 0.15 on either side. The picture's native size stays 0.3 by 1.
TEST_F(SpriteBounds, StretchedModeDrawsTheSizeFromThePicturePivot) {
    SpriteRenderer& sprite = Make("Arrow", {0, -4}, {1, 1});
    sprite.drawMode = platform::SpriteDrawMode::Stretched;
    sprite.size = {0.3f, 2.5f};
    EXPECT_EQ(sprite.DrawnSize(), (Vec2{0.3f, 2.5f}));
    EXPECT_EQ(sprite.PictureSize(), (Vec2{0.3f, 1.0f}));
    ExpectRectNear(sprite.Bounds(), {{-0.15f, -4.0f}, {0.15f, -1.5f}});
}

// The rectangle shrinks to a point at the object's own position, not at the origin.
TEST_F(SpriteBounds, NoKnownPictureCoversNothing) {
    SpriteRenderer& sprite = Make("Unknown", {3, 3}, {1, 1});
    EXPECT_EQ(sprite.GetPicture(), nullptr);
    ExpectRectNear(sprite.Bounds(), {{3, 3}, {3, 3}});
}

TEST_F(SpriteBounds, ACopyOfATemplateKeepsWhatWasAuthored) {
    auto& original = h.Scene().CreateTemplate("Block");
    auto& sprite = original.AddComponent<SpriteRenderer>();
    sprite.picture = "Block";
    sprite.color = {1, 0, 0, 1};
    sprite.sortingOrder = 3;
    auto& label = original.AddComponent<platform::TextLabel>();
    label.text = "12";
    label.fontSize = 55.0f;
    auto& copy = h.Scene().Instantiate(original, {1, 1});
    const auto* copied = copy.GetComponent<SpriteRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->picture, "Block");
    EXPECT_EQ(copied->color, (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(copied->sortingOrder, 3);
    // The copy stands at (1, 1), the place given to Instantiate, and half of 0.8 on each side
    // gives 0.6 to 1.4.
    ExpectRectNear(copied->Bounds(), {{0.6f, 0.6f}, {1.4f, 1.4f}});
    ASSERT_NE(copy.GetComponent<platform::TextLabel>(), nullptr);
    EXPECT_EQ(copy.GetComponent<platform::TextLabel>()->text, "12");
}

TEST_F(SpriteBounds, TextHeightFollowsFontSizeAndScale) {
    auto& object = h.Scene().CreateObject("Number");
    object.SetScale({0.5f, 0.5f});
    auto& label = object.AddComponent<platform::TextLabel>();
    label.fontSize = 55.0f;
    // 55 × 0.01 × 0.5: a hundredth of a world unit per unit of font size, times the object's
    // scale.
    EXPECT_FLOAT_EQ(label.WorldHeight(), 0.275f);
}

// The tint multiplies channel by channel, alpha included. In each product one factor is 1, so
// exact comparison is sound.
TEST(Picture, ARendererColourTintsThePictureColour) {
    Picture picture;
    picture.color = {0.5f, 1.0f, 0.2f, 1.0f};
    EXPECT_EQ(picture.Tinted({1.0f, 0.5f, 1.0f, 0.5f}), (platform::Color{0.5f, 0.5f, 0.2f, 0.5f}));
}

}  // namespace
