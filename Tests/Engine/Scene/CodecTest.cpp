/*
 * Checks how authored JSON becomes typed values, and the exact messages for input that does not
 * fit. The fixture wraps Codec<T>::Read in two helpers, one that returns the value and one that
 * returns the text of the failure. The last test leaves JSON aside and looks up registered
 * classes, their fields and their methods through ClassInfo.
 */
#include "Engine/Base/Json.h"
#include "Tests/Engine/Scene/TemplateTestParts.h"

namespace Axle::TemplateTesting {
namespace {

using testing::ElementsAre;

class CodecTest : public ContentTest {
protected:
    // The codec writes into an existing field, so whatever the JSON leaves out keeps the value
    // passed in here.
    template <class T>
    static T Read(std::string_view json, T field = {}) {
        Codec<T>::Read(field, Json::ParseAuthored(json), {});
        return field;
    }

    /// The line that reading fails with.
    template <class T>
    static std::string FailureOf(std::string_view json) {
        try {
            Read<T>(json);
        } catch (const std::exception& error) {
            return error.what();
        }
        // An empty text means the read succeeded, so a test that expects a message fails on the
        // comparison.
        return {};
    }
};

TEST_F(CodecTest, VectorsTakeOneNumberForAllAndMayLeaveZOut) {
    EXPECT_EQ(Read<Vec2>("[1, 2]"), Vec2(1.0f, 2.0f));
    EXPECT_EQ(Read<Vec3>("2"), Vec3(2.0f));
    // Only x and y are given, and z keeps the 7 it had before.
    EXPECT_EQ(Read<Vec3>("[1, 2]", Vec3(0.0f, 0.0f, 7.0f)), Vec3(1.0f, 2.0f, 7.0f));
    EXPECT_EQ(Read<Vec4>("[1, 2, 3, 4]"), Vec4(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(FailureOf<Vec3>("[1]"), "expected 2 to 3 numbers");
    // The 1 in front is the index of the faulty element, counted from 0.
    EXPECT_EQ(FailureOf<Vec2>("[1, \"2\"]"), "1: expected a number, found text");
}

TEST_F(CodecTest, RotationsColoursAndRectangles) {
    // A single number turns about z; three are Euler angles in degrees. Both are compared with a
    // tolerance because they pass through a quaternion.
    EXPECT_NEAR(ToEuler(Read<Quat>("45")).z, 45.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(ToEuler(Read<Quat>("[10, 20, 30]")), Vec3(10.0f, 20.0f, 30.0f)), 0.0f, 1e-3f);
    EXPECT_EQ(Read<Colour>("\"#ff000080\"").r, 1.0f);
    // The last two hex digits are the alpha, and 80 in hex is 128, so the result is about 0.502.
    EXPECT_NEAR(Read<Colour>("\"#ff000080\"").a, 128.0f / 255.0f, 1e-6f);
    // With three numbers the colour is opaque; a fourth sets the alpha, even to 0.
    EXPECT_EQ(Read<Colour>("[0, 0.5, 1]"), (Colour{0.0f, 0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(Read<Colour>("[0, 0, 0, 0]"), k_clear);
    EXPECT_EQ(FailureOf<Colour>("\"#ff00\""), "\"#ff00\" is no colour");
    EXPECT_EQ(Read<Rect>("[1, 2, 3, 4]"), (Rect{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(FailureOf<Rect>("[1, 2, 3]"), "expected 4 numbers");
}

TEST_F(CodecTest, LayerMasksByNameEverythingOrExcept) {
    const int pickups = *Layers::Find("Pickups");
    // Default is layer 0 and so bit 0, the 1u here; Pickups adds the bit of its own index.
    EXPECT_EQ(Read<LayerMask>(R"(["Default", "Pickups"])").bits, 1u | 1u << pickups);
    EXPECT_EQ(Read<LayerMask>(R"("Everything")"), LayerMask::Everything());
    // Every bit is set except the one for Default.
    EXPECT_EQ(Read<LayerMask>(R"({"except": ["Default"]})").bits, ~1u);
    EXPECT_EQ(FailureOf<LayerMask>(R"(["Attic"])"), "there is no layer \"Attic\"");
    EXPECT_EQ(FailureOf<LayerMask>(R"({"only": []})"),
              "a mask is a list of layers, \"Everything\" or {\"except\": [layers]}");
}

TEST_F(CodecTest, RecordsReadAsMapsOrListsInDeclaredOrder) {
    // The map names only high, so low stays at 1. A list goes by the declared order instead, low
    // and then high.
    const Range byName = Read<Range>(R"({"high": 2})", Range{1.0f, 0.0f});
    EXPECT_EQ(byName.low, 1.0f);
    EXPECT_EQ(byName.high, 2.0f);
    const Range byOrder = Read<Range>("[3, 4]");
    EXPECT_EQ(byOrder.low, 3.0f);
    EXPECT_EQ(byOrder.high, 4.0f);
    EXPECT_EQ(FailureOf<Range>(R"({"hihg": 2})"), "hihg: no such field");
    EXPECT_EQ(FailureOf<Range>("[1, 2, 3]"), "3 values for 2 fields");
    // The path leads to the second record and its field: the empty first one is accepted, and true
    // does not pass for the number 1.
    EXPECT_EQ(FailureOf<std::vector<Range>>(R"([{}, {"low": true}])"), "1/low: expected a number, found bool");
}

TEST_F(CodecTest, PlainValuesKeepTheirKindsAndRanges) {
    EXPECT_EQ(Read<std::uint8_t>("255"), 255);
    // 255 is the largest value of 8 bits; 256 is refused and not wrapped round to 0.
    EXPECT_EQ(FailureOf<std::uint8_t>("256"), "the number is out of range");
    // JSON has no number for infinity, so it is written as text.
    EXPECT_EQ(Read<float>(R"("Infinity")"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Read<Mode>(R"("Fast")"), Mode::Fast);
    EXPECT_EQ(Read<std::optional<int>>("null"), std::nullopt);
    EXPECT_EQ(Read<std::optional<int>>("4"), 4);
    EXPECT_EQ(Read<Value>(R"({"a": [1]})")["a"], Value(ValueList{Value(1)}));
}

TEST_F(CodecTest, RegisteredClassesAreFoundByNameWithTheirBasesFieldsFirst) {
    EXPECT_EQ(ClassInfo<Component>::Find("Spinner"), ClassInfo<Component>::Find(typeid(Spinner)));
    // The name may carry its namespace or not, but it has to be whole: Spin does not find Spinner.
    EXPECT_EQ(ClassInfo<Component>::Find("TemplateTesting.Spinner"), ClassInfo<Component>::Find(typeid(Spinner)));
    EXPECT_FALSE(ClassInfo<Component>::Find("Spin"));
    EXPECT_EQ(ClassInfo<Asset>::Find("GlossyPalette")->baseType, &typeid(Palette));

    GlossyPalette palette;
    std::vector<std::string_view> names;
    for (const Field& field : ClassInfo<Asset>::FieldsOf(palette)) {
        names.push_back(field.name);
    }
    // ElementsAre compares the order too, and a record written as a list depends on that order.
    EXPECT_THAT(names, ElementsAre("main", "gloss", "layers", "shine"));

    const Ref<Spinner> spinner = Make<Spinner>();
    const auto* setSpeed = ClassInfo<Component>::FindMethod(*spinner, "SetSpeed");
    ASSERT_TRUE(setSpeed);
    EXPECT_TRUE(setSpeed->takesArgument);
    // The method takes a Value, and the whole number 3 arrives in the float field as 3.0.
    setSpeed->call(*spinner, Value(3));
    EXPECT_EQ(spinner->m_speed, 3.0f);
    EXPECT_TRUE(ClassInfo<Component>::FindMethod(*spinner, "SetEnabled")) << "a base's method";
    // The search goes up to the base classes, but a name that none of them registers gives null.
    EXPECT_FALSE(ClassInfo<Component>::FindMethod(*spinner, "Spin"));
}

} // namespace
} // namespace Axle::TemplateTesting
